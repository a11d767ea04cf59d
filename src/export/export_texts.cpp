#include "export/export_texts.h"

#include <algorithm>

#include "platform/cp437.h"
#include "store/number_texts.h"

namespace exports {

std::string DecimalComma(double value, int decimals) {
    std::string text = store::RealToText(value, 0, static_cast<std::int16_t>(decimals));
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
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

}  // namespace exports
