#include "platform/printer/escp_interpreter.h"

#include "platform/printer/escp_commands.h"

namespace platform {

namespace {

constexpr char kEsc = 0x1B;

// Cell widths in 1/360 inch.
constexpr int kPica = 36;    // 10 cpi
constexpr int kElite = 30;   // 12 cpi
constexpr int kMicron = 24;  // 15 cpi

void ResetStyle(EscpPrinter& p) {
    p.pitch = kPica;
    p.condensed = false;
    p.doubleWidth = false;
    p.style = 0;
}

// Condensed print narrows 10 and 12 cpi to about 17 and 20 cpi; 15 cpi
// stays as it is.
int CellWidth(const EscpPrinter& p) {
    int width = p.pitch;
    if (p.condensed && p.pitch == kPica) width = 21;
    if (p.condensed && p.pitch == kElite) width = 18;
    return p.doubleWidth ? 2 * width : width;
}

// A sheet without a single character is blank paper, not worth a page.
void EjectSheet(EscpPrinter& p) {
    if (!p.page.glyphs.empty()) p.pages.push_back(std::move(p.page));
    p.page = {};
    p.line = 0;
    p.x = 0;
}

// A line feed also returns the head, as on Epson printers; the sheet comes
// out when its last line is passed.
void LineFeed(EscpPrinter& p) {
    p.x = 0;
    if (++p.line >= p.linesPerSheet) EjectSheet(p);
}

void PrintCharacter(EscpPrinter& p, unsigned char byte) {
    int width = CellWidth(p);
    if (p.x + width > kEscpLineWidth) LineFeed(p);
    if (p.page.glyphs.size() >= kEscpMostGlyphs) {
        p.x += width;
        return;
    }
    EscpGlyph glyph;
    glyph.x = static_cast<std::int16_t>(p.x);
    glyph.width = static_cast<std::int16_t>(width);
    glyph.line = static_cast<std::uint8_t>(p.line);
    glyph.byte = byte;
    glyph.style = p.style;
    p.page.glyphs.push_back(glyph);
    p.x += width;
}

void SetStyle(EscpPrinter& p, std::uint8_t bit, bool on) {
    p.style = on ? (p.style | bit) : (p.style & ~bit);
}

// ESC - and ESC W take 0 or 1 as a byte or as a digit; ESC - 2 is the
// double underline.
void SwitchByParameter(unsigned char n, bool& target) {
    if (n == 0 || n == '0') target = false;
    if (n == 1 || n == '1' || n == 2 || n == '2') target = true;
}

// ESC ! n selects pitch and style at once.
void MasterSelect(EscpPrinter& p, unsigned char n) {
    p.pitch = (n & 0x01) ? kElite : kPica;
    p.condensed = (n & 0x04) != 0;
    p.doubleWidth = (n & 0x20) != 0;
    SetStyle(p, kEscpBold, (n & 0x08) != 0);
    SetStyle(p, kEscpItalic, (n & 0x40) != 0);
    SetStyle(p, kEscpUnderline, (n & 0x80) != 0);
}

// The commands that change what the sheet shows; every other one is skipped.
void RunCommand(EscpPrinter& p, std::string_view command) {
    unsigned char n = command.size() > 2 ? static_cast<unsigned char>(command[2]) : 0;
    switch (command[1]) {
        case '@': ResetStyle(p); break;
        case 'P': p.pitch = kPica; break;
        case 'M': p.pitch = kElite; break;
        case 'g': p.pitch = kMicron; break;
        case 0x0F: p.condensed = true; break;
        case 'E': SetStyle(p, kEscpBold, true); break;
        case 'F': SetStyle(p, kEscpBold, false); break;
        case '4': SetStyle(p, kEscpItalic, true); break;
        case '5': SetStyle(p, kEscpItalic, false); break;
        case '-': {
            bool on = (p.style & kEscpUnderline) != 0;
            SwitchByParameter(n, on);
            SetStyle(p, kEscpUnderline, on);
            break;
        }
        case 'W': SwitchByParameter(n, p.doubleWidth); break;
        case '!': MasterSelect(p, n); break;
        default: break;
    }
}

// Runs the bytes; returns where an unfinished command starts, or the end.
std::size_t Run(EscpPrinter& p, std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == kEsc) {
            std::size_t length = EscpCommandLength(bytes.substr(at));
            if (length == 0) return at;
            RunCommand(p, bytes.substr(at, length));
            at += length;
            continue;
        }
        switch (byte) {
            case '\r': p.x = 0; break;
            case '\n': LineFeed(p); break;
            case '\f': EjectSheet(p); break;
            case 0x0F: p.condensed = true; break;
            case 0x12: p.condensed = false; break;
            default:
                // Other control bytes do nothing; they are no glyphs on paper.
                if (byte >= 32 && byte != 127) PrintCharacter(p, byte);
                break;
        }
        ++at;
    }
    return at;
}

}  // namespace

void EscpStart(EscpPrinter& printer, int linesPerSheet) {
    printer = EscpPrinter{};
    printer.linesPerSheet = linesPerSheet;
}

void EscpNextJob(EscpPrinter& printer) {
    EscpPrinter next;
    next.linesPerSheet = printer.linesPerSheet;
    next.pitch = printer.pitch;
    next.condensed = printer.condensed;
    next.doubleWidth = printer.doubleWidth;
    next.style = printer.style;
    printer = std::move(next);
}

void EscpFeed(EscpPrinter& printer, std::string_view bytes) {
    if (printer.pending.empty()) {
        std::size_t done = Run(printer, bytes);
        printer.pending.assign(bytes.substr(done));
        return;
    }
    printer.pending.append(bytes);
    std::string waiting = std::move(printer.pending);
    std::size_t done = Run(printer, waiting);
    printer.pending.assign(std::string_view(waiting).substr(done));
}

void EscpSheetEnd(EscpPrinter& printer) { EjectSheet(printer); }

void EscpFinish(EscpPrinter& printer) {
    printer.pending.clear();
    EjectSheet(printer);
}

}  // namespace platform
