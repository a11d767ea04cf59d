#include "reports/print_lines.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/printer/printer.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/prompts.h"

namespace reports {

namespace {
constexpr std::int16_t kScreenRuleWidth = 79;
}  // namespace

platform::IoResult PrintText(std::string_view text) {
    if (ToPrinter()) return platform::PrinterWrite(text);
    platform::Write(text);
    return 0;
}

namespace {

// Whether a byte of text is below the blank, eight bytes at a time: every
// booking line of a printout passes here, and hardly one holds such a byte.
// A word minus a blank in every byte borrows into a byte's top bit, where
// the byte's own top bit is clear, only when some byte is below the blank.
bool HoldsControl(std::string_view text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020, kTopBits = 0x8080808080808080;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (((word - kBlanks) & ~word & kTopBits) != 0) return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < ' ') return true;
    return false;
}

// Each control byte of a stored text becomes a blank, as it prints.
void BlankControls(char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) < ' ') text[i] = ' ';
}

platform::IoResult PrintStored(std::string_view text, bool lineEnd) {
    if (!ToPrinter()) {
        platform::WriteGlyphs(text);
        if (lineEnd) platform::Write(kLineEnd);
        return 0;
    }
    if (HoldsControl(text)) {
        static Text clean;
        clean.assign(text);
        BlankControls(clean.data(), clean.size());
        text = clean;
    }
    // One write for the line and its end.
    return lineEnd ? platform::PrinterWriteLn(text) : platform::PrinterWrite(text);
}

}  // namespace

platform::IoResult PrintStoredLine(std::string_view text) { return PrintStored(text, true); }

void FinishMadeLine(Text& text, std::size_t begin) {
    if (!ToPrinter()) return;
    if (HoldsControl(std::string_view(text).substr(begin)))
        BlankControls(text.data() + begin, text.size() - begin);
    text += kLineEnd;
}

void PrintMadeLines(std::string_view lines) {
    if (ToPrinter())
        platform::PrinterWrite(lines);
    else
        PrintStoredLine(lines);
}

platform::IoResult PrintStored(std::string_view text) { return PrintStored(text, false); }

platform::IoResult PassOnPrinted() { return ToPrinter() ? platform::PrinterFlush() : 0; }

Text Money(double value, std::int16_t width) { return store::RealToText(value, width, 2); }

void AppendMoney(Text& line, double value, std::int16_t width) {
    store::AppendRealText(line, value, width, 2);
}

std::string_view MarginText() {
    return ToPrinter() ? std::string_view("       ") : std::string_view();
}

Text PrintMargin() { return Text(MarginText()); }

void PrintRule(std::int16_t width, char ch) {
    std::int16_t length = ToPrinter() ? width : kScreenRuleWidth;
    PrintText(PrintMargin() + store::Replicate(length, ch) + Text(kLineEnd));
}

void NamePrintJob(std::string_view report) {
    Text company = store::MasterField(store::kCompanyName);
    while (!company.empty() && company.back() == ' ') company.pop_back();
    platform::DescribePrintJob({platform::Cp437ToUtf8(report),
                                platform::Cp437ToUtf8(ReportPeriod.FirstDay) + "–" +
                                    platform::Cp437ToUtf8(ReportPeriod.LastDay) +
                                    std::to_string(store::Year),
                                platform::Cp437ToUtf8(company)});
}

void RequestNewSheet(std::string_view request) {
    // Like the rest of the pause, it ignores a failure.
    platform::PrinterSheetEnd();
    platform::Write(request);
}

void TablePause() {
    bool printer = ToPrinter();
    if (printer) {
        PrintText("\r\n\r\n\r\n");
        RequestNewSheet(
            "Falls erforderlich, für die nächste Tabelle bitte ein neues Blatt\r\n"
            "einlegen und anschließend eine beliebige Taste betätigen. "_cp);
    }
    platform::DiscardKeys();
    ui::WaitForAnyKey();
    if (printer)
        platform::ClrScr();
    else
        platform::Write("\r\n\r\n\r\n");
}

}  // namespace reports
