/*
 * Works on names and years as text alone and opens no file. A directory typed by the user first
 * goes through NormaliseDirectory, whose result ends in ":" or "\", so the name builders can
 * simply join directory and name. A year goes through YearOfEntry and then YearTextOf, whose two
 * digits end the names of the bookings and the log.
 */
#include "store/books_location.h"

#include <limits>
#include <string>

#include "store/number_texts.h"

namespace store {

namespace {

constexpr std::string_view kMasterDataFile = "FINORAK.STD";
constexpr std::string_view kYearFileStem = "FINORAK.";  // then B or P and the year digits
constexpr std::string_view kLockFile = "FINORAK.LCK";
constexpr std::int32_t kFirstYear = 1989;

// Only name is folded: capitals must come in capitals already, or nothing matches.
bool SameIgnoringCase(std::string_view name, std::string_view capitals) {
    if (name.size() != capitals.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (platform::ToCapital(static_cast<std::uint8_t>(name[i])) !=
            static_cast<std::uint8_t>(capitals[i]))
            return false;
    return true;
}

Text YearFile(std::string_view directory, char kind, std::string_view yearText) {
    return Text(directory) + Text(kYearFileStem) + kind + Text(yearText);
}

}  // namespace

Text NormaliseDirectory(std::string_view line) {
    Text text = platform::ToCapitals(line);
    std::size_t first = text.find_first_not_of(' ');
    if (first == Text::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // "c" becomes "C:" and stays so: in DOS that is the drive's current directory, while "C:\"
    // would be its root. "buch" becomes "BUCH\".
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'F') text += ':';
    if (text.back() != ':' && text.back() != '\\') text += '\\';
    return text;
}

bool YearOfEntry(const Text& line, std::int32_t today, std::int32_t& year) {
    year = today;
    if (!line.empty() && !ParseInteger(line, year)) return false;
    if (year < std::numeric_limits<std::int16_t>::min() ||
        year > std::numeric_limits<std::int16_t>::max())
        return false;
    // 89 gives 1989 and 88 gives 2088; 100 to 1988 and negative years pass unchanged and are
    // refused by the last line.
    if (year >= 89 && year <= 99)
        year += 1900;
    else if (year >= 0 && year <= 88)
        year += 2000;
    return year >= kFirstYear;
}

// 1993 gives "93". A year of a single digit would make substr throw; those YearOfEntry accepts
// have four digits or more.
Text YearTextOf(std::int16_t year) { return std::to_string(year).substr(2, 2); }

Text MasterDataName(std::string_view directory) { return Text(directory) + Text(kMasterDataFile); }

Text BookingsName(std::string_view directory, std::string_view yearText) {
    return YearFile(directory, 'B', yearText);
}

Text ChangeLogName(std::string_view directory, std::string_view yearText) {
    return YearFile(directory, 'P', yearText);
}

Text LockFileName(std::string_view directory) { return Text(directory) + Text(kLockFile); }

Text FileNameOf(std::string_view fullPath) {
    std::size_t backslash = fullPath.rfind('\\');
    return Text(backslash == std::string_view::npos ? fullPath : fullPath.substr(backslash + 1));
}

Text ChangeLogBeside(std::string_view bookingsPath) {
    // FINORAK.P93 beside FINORAK.B93: the year digits after the kind letter.
    Text path(bookingsPath);
    std::size_t dot = path.rfind('.');
    if (dot != Text::npos && dot + 1 < path.size()) path[dot + 1] = 'P';
    return path;
}

bool IsDataFileName(std::string_view name) {
    if (SameIgnoringCase(name, kMasterDataFile)) return true;
    // With no year the name is "FINORAK.B"; two more characters must follow, whatever they are.
    // Change log and lock file do not match.
    Text bookings = BookingsName("", "");
    return name.size() == bookings.size() + 2 &&
           SameIgnoringCase(name.substr(0, bookings.size()), bookings);
}

}  // namespace store
