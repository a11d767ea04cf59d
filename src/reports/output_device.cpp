#include "reports/output_device.h"

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "reports/print_lines.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace reports {

namespace {
constexpr std::string_view kScreen = "CON";
constexpr std::string_view kPrinter = "LPT1";
}  // namespace

Text OutputDevice = Text(kScreen);
std::int16_t PageLength = 23;

bool ToPrinter() { return OutputDevice == kPrinter; }

namespace {

constexpr std::size_t kMaxCodesLength = 80;

void UseScreen() {
    OutputDevice = kScreen;
    PageLength = 23;
}

// A code outside 16 bits is no byte value at all; it gives 0 like any other
// token that does not read, instead of an arbitrary low byte.
char CodeByte(std::string_view token) {
    std::int32_t value = 0;
    if (!store::ParseInteger(token, value) || value < -32768 || value > 32767) value = 0;
    return static_cast<char>(static_cast<std::uint8_t>(value & 0xFF));
}

// The carriage return, then the codes of the master data, passed on at once
// so that a printer that does not take them shows here; the first failure
// is the result.
platform::IoResult InitialisePrinter() {
    platform::IoResult code = PrintText("\r");
    if (code == 0) code = PrintText(ParsePrinterCodes(store::MasterField(store::kPrinterCodes)));
    if (code == 0) code = PassOnPrinted();
    return code;
}

}  // namespace

Text ParsePrinterCodes(std::string_view codes) {
    std::string_view rest = codes.substr(0, kMaxCodesLength);
    Text bytes;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        bytes += CodeByte(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return bytes;
}

void SelectOutputDevice(bool ask) {
    UseScreen();
    if (!ask) return;
    ui::OpenWindow(5, 5, 75, 20, 17, 26, " Wahl des Ausgabegeräts "_cp, 112);
    platform::WriteLn();
    platform::WriteLn("Druckerausgaben auf LPT1 erfolgen in Schmalschrift mit");
    platform::WriteLn("95 Zeichen pro Zeile (7 Zeichen Rand, 88 Schriftzeichen).");
    platform::WriteLn();
    platform::WriteLn("Der Bildschirm kann jedoch nur für 80 Zeichen/Zeile darstellen."_cp);
    platform::WriteLn("Deshalb werden bei der Bildschirmausgabe die Buchungstexte gekürzt!"_cp);
    platform::WriteLn();
    platform::Write("Ausgabegerät (D = Drucker, andere Taste = Bildschirm) ? "_cp);
    if (platform::ToCapital(platform::ReadKeyStroke().ch) == 'D') OutputDevice = kPrinter;
    platform::WriteLn(OutputDevice);
    platform::WriteLn();
    if (ToPrinter()) {
        PageLength = 63;
        platform::ClrScr();
        platform::WriteLn();
        platform::WriteLn("Drucker wird initialisiert ...");
        platform::WriteLn();
        platform::WriteLn("Bitte schalten Sie den Drucker auf ON-LINE-Betrieb!");
        platform::WriteLn();
        platform::IoResult code = InitialisePrinter();
        if (code != 0) {
            store::ErrorBox(code);
            UseScreen();
        }
    }
    ui::CloseWindow();
}

}  // namespace reports
