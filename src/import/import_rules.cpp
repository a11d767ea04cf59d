/*
 * Turns the lines of a rules file into a CSV layout and an ordered list of rules. ParseImportRules
 * remembers which block is open: csv or regel opens one, and any other line goes to CsvLine or
 * RuleLine for that block. These helpers return an empty string for a good line and a German fault
 * otherwise; the line number is put before it in ParseImportRules and the file name in
 * ReadImportRules. Whether the layout is complete is checked after the last line, since its
 * columns may come in any order.
 */
#include "import/import_rules.h"

#include <algorithm>

#include "import/nearest_cp437.h"
#include "import/statement_amounts.h"
#include "store/number_texts.h"
#include "store/records.h"

namespace import {

namespace {

using store::IsKeyword;
using Words = std::vector<std::string>;

// None lasts until the first csv or regel line; after that one of the two blocks is open.
enum class Block { None, Csv, Rule };

bool AllDigits(std::string_view word) {
    // Six digits give at most 999999, so the std::stoi calls that follow this test can neither
    // throw nor overflow.
    if (word.empty() || word.size() > 6) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// A column: its number when the word is digits, else its heading.
std::string Column(const Words& w, std::size_t at, CsvColumn& column) {
    if (w.size() <= at || w[at].empty()) return "\"" + w[0] + "\" erwartet eine Spalte";
    // Clears what an earlier line with the same keyword set, so the last one counts and number and
    // heading are not both filled.
    column = {};
    // A heading made of up to six digits cannot be named this way: "2024" means column 2024.
    if (AllDigits(w[at])) {
        column.number = std::stoi(w[at]);
        if (column.number < 1) return "Spalte 0 gibt es nicht: die erste ist 1";
    } else {
        column.heading = w[at];
    }
    return {};
}

// Checks the number of words including the keyword itself, so "trenner ;" counts as 2.
std::string Only(const Words& w, std::size_t count, std::string_view form) {
    return w.size() == count ? std::string() : "erwartet: " + std::string(form);
}

std::string DateColumn(const Words& w, CsvLayout& csv) {
    if (w.size() < 2 || w.size() > 3)
        return "erwartet: datum SPALTE [TT.MM.JJJJ|TT.MM.JJ|JJJJ-MM-TT]";
    std::string fault = Column(w, 1, csv.date);
    // Without a third word the layout keeps the date form it already has.
    if (!fault.empty() || w.size() == 2) return fault;
    if (IsKeyword(w[2], "TT.MM.JJJJ"))
        csv.dateFormat = CsvDateFormat::DayMonthYear;
    else if (IsKeyword(w[2], "TT.MM.JJ"))
        csv.dateFormat = CsvDateFormat::DayMonthShortYear;
    else if (IsKeyword(w[2], "JJJJ-MM-TT"))
        csv.dateFormat = CsvDateFormat::Iso;
    else
        return "\"" + w[2] + "\" ist keine Datumsform (TT.MM.JJJJ, TT.MM.JJ oder JJJJ-MM-TT)";
    return {};
}

std::string CsvLine(const Words& w, CsvLayout& csv) {
    const std::string& key = w[0];
    if (IsKeyword(key, "trenner")) {
        std::string fault = Only(w, 2, "trenner ; , oder tab");
        if (!fault.empty()) return fault;
        // The separator is a single character; a tab may be written as the word or as the
        // character itself.
        if (w[1] == ";" || w[1] == ",")
            csv.separator = w[1][0];
        else if (IsKeyword(w[1], "tab") || w[1] == "\t")
            csv.separator = '\t';
        else
            return "trenner erwartet ; , oder tab";
        return {};
    }
    if (IsKeyword(key, "zeichensatz")) {
        std::string fault = Only(w, 2, "zeichensatz utf-8, windows-1252 oder iso-8859-15");
        if (!fault.empty()) return fault;
        // ISO-8859-1 is read as Windows-1252: the two differ only from 0x80 to 0x9F, where the
        // former has control characters.
        if (IsKeyword(w[1], "utf-8") || IsKeyword(w[1], "utf8"))
            csv.charset = CsvCharset::Utf8;
        else if (IsKeyword(w[1], "windows-1252") || IsKeyword(w[1], "cp1252") ||
                 IsKeyword(w[1], "iso-8859-1"))
            csv.charset = CsvCharset::Windows1252;
        else if (IsKeyword(w[1], "iso-8859-15"))
            csv.charset = CsvCharset::Iso885915;
        else
            return "zeichensatz erwartet utf-8, windows-1252 oder iso-8859-15";
        return {};
    }
    if (IsKeyword(key, "ueberspringen")) {
        if (w.size() != 2 || !AllDigits(w[1])) return "ueberspringen erwartet eine Zahl von Zeilen";
        csv.skipLines = std::stoi(w[1]);
        return {};
    }
    if (IsKeyword(key, "ohne")) {
        if (w.size() != 2 || !IsKeyword(w[1], "kopfzeile")) return "erwartet: ohne kopfzeile";
        csv.headingLine = false;
        return {};
    }
    if (IsKeyword(key, "dezimal")) {
        if (w.size() == 2 && IsKeyword(w[1], "komma"))
            csv.decimal = ',';
        else if (w.size() == 2 && IsKeyword(w[1], "punkt"))
            csv.decimal = '.';
        else
            return "dezimal erwartet komma oder punkt";
        return {};
    }
    if (IsKeyword(key, "datum")) return DateColumn(w, csv);
    // Ties each keyword to the layout member it fills, so a further plain column needs just one
    // more row. datum is handled before because it takes an optional date form.
    struct {
        const char* keyword;
        CsvColumn* column;
    } columns[] = {{"betrag", &csv.amount},      {"soll", &csv.debit},       {"haben", &csv.credit},
                   {"name", &csv.name},          {"zweck", &csv.purpose},    {"iban", &csv.iban},
                   {"referenz", &csv.reference}, {"waehrung", &csv.currency}};
    for (const auto& c : columns)
        if (IsKeyword(key, c.keyword)) {
            // Only surplus words are refused here; a missing column is reported by Column.
            if (w.size() > 2) return std::string("erwartet: ") + c.keyword + " SPALTE";
            return Column(w, 1, *c.column);
        }
    return "unbekanntes Schlüsselwort \"" + key + "\" im csv-Block";
}

// The text of a condition, folded as the statement's texts are.
Text Folded(const std::string& utf8, bool withoutBlanks) {
    // These steps must stay the same as those applied to the entry in entry_booking.cpp. If one
    // side folded differently, conditions would silently stop matching.
    Text folded = FoldForMatch(NearestCp437(utf8));
    if (withoutBlanks) std::erase(folded, ' ');
    return folded;
}

// VON..BIS; either side may be left open.
std::string AmountRange(const Words& w, ImportRule& rule) {
    std::string range;
    // Joining the words makes "10,00 .. 100,00" and "10,00..100,00" the same range.
    for (std::size_t i = 1; i < w.size(); ++i) range += w[i];
    std::size_t dots = range.find("..");
    if (dots == std::string::npos) return "betrag erwartet VON..BIS, zum Beispiel 10,00..100,00";
    std::string from = range.substr(0, dots), to = range.substr(dots + 2);
    // Reads one side of the range. An empty side succeeds with given set to false, which leaves
    // that bound out of the matching; a negative amount fails.
    auto read = [](const std::string& text, bool& given, std::int64_t& cents) {
        given = !text.empty();
        if (!given) return true;
        // The decimal sign is chosen for each side on its own: "10,50" is read with the comma,
        // "10.50" with the point.
        bool comma = text.find(',') != std::string::npos;
        return ParseCents(text, comma ? ',' : '.', 0, cents) && cents >= 0;
    };
    if (!read(from, rule.amountFrom, rule.fromCents) || !read(to, rule.amountTo, rule.toCents))
        return "betrag erwartet VON..BIS mit Beträgen ohne Vorzeichen, zum Beispiel 10,00..100,00";
    // Equal bounds are allowed and match exactly one amount.
    if (rule.amountFrom && rule.amountTo && rule.fromCents > rule.toCents)
        return "betrag: VON ist größer als BIS";
    return {};
}

// Lines for name, zweck and iban add up within a rule, and an entry must contain all of their
// texts. The other keywords hold one value, so a later line replaces an earlier one.
std::string RuleLine(const Words& w, ImportRule& rule) {
    const std::string& key = w[0];
    bool one = w.size() == 2;
    if (IsKeyword(key, "name") || IsKeyword(key, "zweck") || IsKeyword(key, "iban")) {
        if (!one || w[1].empty())
            return "\"" + key + "\" erwartet einen Text (mit Blanks in \"...\")";
        bool iban = IsKeyword(key, "iban");
        auto& list = iban ? rule.ibans : IsKeyword(key, "name") ? rule.names : rule.purposes;
        list.push_back(Folded(w[1], iban));
        return {};
    }
    if (IsKeyword(key, "art")) {
        if (!one || (!IsKeyword(w[1], "E") && !IsKeyword(w[1], "A")))
            return "art erwartet E oder A";
        rule.kind = IsKeyword(w[1], "E") ? 'E' : 'A';
        return {};
    }
    if (IsKeyword(key, "betrag")) return AmountRange(w, rule);
    if (IsKeyword(key, "konto")) {
        // The order of the tests matters: AllDigits must have passed before std::stoi sees the
        // word.
        if (!one || !AllDigits(w[1]) || std::stoi(w[1]) >= store::kAccountCount)
            return "konto erwartet eine Kontonummer von 0 bis 120";
        rule.account = std::stoi(w[1]);
        return {};
    }
    if (IsKeyword(key, "satz")) {
        Text rate = one ? NearestCp437(w[1]) : Text();
        // The rate is kept as text with a decimal point, so "7,5" becomes "7.5". The parsed value
        // serves only to refuse what is not a number or is negative.
        std::replace(rate.begin(), rate.end(), ',', '.');
        double value = 0;
        if (rate.empty() || rate.size() > store::kVatRate.capacity ||
            !store::ParseDecimal(rate, value) || value < 0)
            return "satz erwartet einen MWSt.-Satz, zum Beispiel 19 oder 7";
        rule.rate = rate;
        return {};
    }
    if (IsKeyword(key, "text") || IsKeyword(key, "beleg")) {
        if (!one || w[1].empty())
            return "\"" + key + "\" erwartet einen Text (mit Blanks in \"...\")";
        (IsKeyword(key, "text") ? rule.text : rule.voucher) = SquashBlanks(NearestCp437(w[1]));
        return {};
    }
    return "unbekanntes Schlüsselwort \"" + key + "\" in einer regel";
}

// A csv block says where the date and the amount are.
std::string CheckCsv(const CsvLayout& csv) {
    if (!csv.date.Given()) return "der csv-Block nennt keine Spalte datum";
    // The amount comes either from one column or from the pair soll and haben. One half of the
    // pair is refused too, with betrag as a contradiction and without it as incomplete.
    if (csv.amount.Given() && (csv.debit.Given() || csv.credit.Given()))
        return "der csv-Block nennt betrag und soll/haben: nur eines von beiden";
    if (!csv.amount.Given() && !(csv.debit.Given() && csv.credit.Given()))
        return "der csv-Block nennt keine Spalte betrag (oder soll und haben)";
    return {};
}

}  // namespace

// Joins without adding a separator, so a directory that is not empty must bring its own at the
// end.
Text DefaultRulesFile(const Text& directory) { return directory + "FINORAK.REG"; }

bool ParseImportRules(const std::vector<store::SettingLine>& lines, ImportRules& rules,
                      std::string& message) {
    // Starts afresh, so nothing of an earlier file remains. After a fault, rules holds whatever
    // was read up to that line and is not meant for use.
    rules = {};
    Block block = Block::None;
    int csvLine = 0;
    for (const store::SettingLine& line : lines) {
        const Words& w = line.words;
        std::string fault;
        // Each line must hold at least one word, because w[0] is read without a test.
        if (IsKeyword(w[0], "csv")) {
            // csvLine doubles as the mark that a csv block was seen and as the place to report an
            // incomplete layout, so line numbers must not be 0.
            if (csvLine != 0)
                fault =
                    "zweiter csv-Block (der erste steht in Zeile " + std::to_string(csvLine) + ")";
            else if (w.size() != 1)
                fault = "erwartet: csv allein auf der Zeile";
            csvLine = line.number;
            rules.csv.given = true;
            block = Block::Csv;
        } else if (IsKeyword(w[0], "regel")) {
            if (w.size() > 2) fault = "erwartet: regel \"Name\"";
            // The lines that follow fill the last rule through back(). Rules keep the order of the
            // file, which decides which one wins when several match.
            rules.rules.emplace_back();
            rules.rules.back().title = w.size() > 1 ? w[1] : "";
            rules.rules.back().line = line.number;
            block = Block::Rule;
        } else if (block == Block::Csv) {
            fault = CsvLine(w, rules.csv);
        } else if (block == Block::Rule) {
            fault = RuleLine(w, rules.rules.back());
        } else {
            fault = "\"" + w[0] + "\" steht vor dem ersten csv oder regel";
        }
        if (!fault.empty()) {
            message = store::LineMessage(line.number, fault);
            return false;
        }
    }
    // A file with rules alone is not asked for columns. The fault names the line where the csv
    // block begins, since no single line inside it is wrong.
    if (csvLine != 0) {
        std::string fault = CheckCsv(rules.csv);
        if (!fault.empty()) {
            message = store::LineMessage(csvLine, fault);
            return false;
        }
    }
    return true;
}

bool ReadImportRules(std::string_view dosName, bool required, ImportRules& rules,
                     std::string& message) {
    rules = {};
    std::vector<store::SettingLine> lines;
    bool found = false;
    if (!store::ReadSettingFile(dosName, required, "", lines, found, message)) return false;
    // A file that is not there and not required counts as success and leaves rules empty. Only a
    // parse fault gets past this line, and its "Zeile N: ..." then receives the file name.
    if (!found || ParseImportRules(lines, rules, message)) return true;
    message = store::FileMessage(dosName, message);
    return false;
}

}  // namespace import
