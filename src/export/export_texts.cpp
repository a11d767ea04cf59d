#include "export/export_texts.h"

#include <algorithm>

#include "platform/cp437.h"
#include "store/number_texts.h"

namespace exports {

std::string DecimalComma(double value, int decimals) {
    std::string text;
    AppendDecimalComma(text, value, decimals);
    return text;
}

void AppendDecimalComma(std::string& out, double value, int decimals) {
    std::size_t start = out.size();
    store::AppendRealText(out, value, 0, static_cast<std::int16_t>(decimals));
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', ',');
}

std::string ShortDecimalComma(double value) {
    std::string text = DecimalComma(value, 4);
    if (text.find(',') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

std::string KindInWords(const ExportBooking& booking) {
    if (booking.kind == "E") return "Einnahme";
    if (booking.kind == "A") return "Ausgabe";
    return platform::Cp437ToUtf8(booking.kind);
}

std::string Cp1252OfCp437(const Text& cp437) {
    std::string out(cp437);
    for (char& ch : out) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 128) continue;
        char32_t cp = platform::kCp437Glyphs[byte];
        if (cp >= 0xA0 && cp <= 0xFF)
            ch = static_cast<char>(cp);
        else if (cp == U'ƒ')
            ch = static_cast<char>(0x83);
        else
            ch = '?';
    }
    return out;
}

bool IsLetterOrDigit(char cp437) {
    auto byte = static_cast<unsigned char>(cp437);
    if (byte < 128)
        return (cp437 >= 'A' && cp437 <= 'Z') || (cp437 >= 'a' && cp437 <= 'z') ||
               (cp437 >= '0' && cp437 <= '9');
    char32_t cp = platform::kCp437Glyphs[byte];
    return cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7;
}

}  // namespace exports
