/*
 * Turns the setting lines of an account assignment file into an AccountAssignment.
 * ReadAccountAssignment gives each line, in file order, to a LineReader, which picks a handler by
 * the first word and writes straight into the caller's assignment. A handler returns an empty
 * string or a German fault text, and the first fault ends the reading. Order in the file matters,
 * because ledger numbers are checked against the account length known so far. RateKey also serves
 * the DATEV writer, so that tax keys are stored and looked up alike.
 */
#include "export/account_assignment.h"

#include <cmath>

#include "store/number_texts.h"
#include "store/records.h"
#include "store/setting_lines.h"

namespace exports {

namespace {

bool AllDigits(const std::string& word) {
    if (word.empty()) return false;
    for (char ch : word)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A whole number lo..hi written in digits only.
bool ReadNumber(const std::string& word, std::int32_t lo, std::int32_t hi, std::int32_t& value) {
    // Nine digits, at most 999999999, fit an std::int32_t, so std::stoi cannot overflow.
    if (!AllDigits(word) || word.size() > 9) return false;
    value = std::stoi(word);
    // value is already overwritten when the range check fails, so callers must go by the result.
    return value >= lo && value <= hi;
}

// One line after its keyword; an empty result when the line is right.
class LineReader {
  public:
    LineReader(const store::SettingLine& line, AccountAssignment& a) : line_(line), a_(a) {}

    std::string Read() {
        const std::string& key = line_.words[0];
        if (store::IsKeyword(key, "kontenrahmen")) return Chart();
        if (store::IsKeyword(key, "berater")) return Number(a_.adviser, 1001, 9999999, "berater");
        if (store::IsKeyword(key, "mandant")) return Number(a_.client, 1, 99999, "mandant");
        if (store::IsKeyword(key, "kontolaenge")) return AccountLength();
        if (store::IsKeyword(key, "waehrung")) return Currency();
        if (store::IsKeyword(key, "konto")) return Account();
        if (store::IsKeyword(key, "geldkonto")) return MoneyAccount();
        if (store::IsKeyword(key, "transit")) return Transit();
        if (store::IsKeyword(key, "schluessel")) return TaxKey();
        return "unbekanntes Schlüsselwort \"" + key + "\"";
    }

  private:
    std::size_t Count() const { return line_.words.size(); }
    const std::string& Word(std::size_t i) const { return line_.words[i]; }

    std::string Chart() {
        if (Count() != 2 ||
            (!store::IsKeyword(Word(1), "SKR03") && !store::IsKeyword(Word(1), "SKR04")))
            return "kontenrahmen erwartet SKR03 oder SKR04";
        // Stores one fixed spelling, because the DATEV header compares the chart with exactly
        // these texts. A second kontenrahmen line replaces the first.
        a_.chart = store::IsKeyword(Word(1), "SKR03") ? "SKR03" : "SKR04";
        return {};
    }

    std::string Number(std::int32_t& value, std::int32_t lo, std::int32_t hi, const char* name) {
        if (Count() != 2 || !ReadNumber(Word(1), lo, hi, value))
            return std::string(name) + " erwartet eine Zahl von " + std::to_string(lo) + " bis " +
                   std::to_string(hi);
        return {};
    }

    std::string AccountLength() {
        std::int32_t length = 0;
        std::string fault = Number(length, 4, 8, "kontolaenge");
        // Only a length in range reaches the assignment. It applies to later lines, so kontolaenge
        // must stand before ledger numbers of more than four digits.
        if (fault.empty()) a_.accountLength = length;
        return fault;
    }

    std::string Currency() {
        if (Count() != 2 || (!store::IsKeyword(Word(1), "DM") && !store::IsKeyword(Word(1), "EUR")))
            return "waehrung erwartet DM oder EUR";
        a_.currency = store::IsKeyword(Word(1), "DM") ? "DM" : "EUR";
        return {};
    }

    // A ledger account number of the adviser's chart: digits, at most the
    // account length.
    std::string LedgerNumber(const std::string& word, std::string& number) {
        // The length is checked before std::stoi and is 8 at most, so the conversion cannot
        // overflow. With length 4, "0400" passes and keeps its zero, since the word itself is
        // stored; "0000" and "44000" are refused.
        if (!AllDigits(word) || word.size() > static_cast<std::size_t>(a_.accountLength) ||
            std::stoi(word) == 0)
            return "\"" + word + "\" ist keine Kontonummer (Ziffern, höchstens " +
                   std::to_string(a_.accountLength) + " Stellen, siehe kontolaenge)";
        number = word;
        return {};
    }

    // konto N [NUMMER] [euer ZEILE]; a line without a number, as the
    // template writes it, assigns nothing yet.
    std::string Account() {
        std::int32_t account = 0;
        if (Count() < 2 || !ReadNumber(Word(1), 1, store::kAccountCount - 1, account))
            return "konto erwartet eine Kontonummer der Stammdaten von 1 bis 120";
        // An entry in either map makes a duplicate, so the number and the EÜR line of an account
        // must stand on one line. A bare "konto 5" leaves no entry, and a full line may still
        // follow it.
        if (a_.accounts.count(account) || a_.euerLines.count(account))
            return "Konto " + std::to_string(account) + " ist schon zugeordnet";
        // next is the first word not yet read. In "konto 5 4400 euer 14" it moves to 3 behind the
        // number, and the five words match next + 2; in "konto 5 euer 14" it stays 2, and the four
        // words match.
        std::size_t next = 2;
        if (Count() > next && !store::IsKeyword(Word(next), "euer")) {
            std::string fault = LedgerNumber(Word(next), a_.accounts[account]);
            if (!fault.empty()) return fault;
            ++next;
        }
        if (Count() > next) {
            std::int32_t line = 0;
            if (!store::IsKeyword(Word(next), "euer") || Count() != next + 2 ||
                !ReadNumber(Word(next + 1), 1, 999, line))
                return "konto erwartet: konto N [NUMMER] [euer ZEILE]";
            a_.euerLines[account] = line;
        }
        return {};
    }

    std::string MoneyAccount() {
        std::int32_t account = 0;
        if (Count() < 2 || Count() > 3 ||
            !ReadNumber(Word(1), 1, store::kMoneyAccountCount, account))
            return "geldkonto erwartet: geldkonto N [NUMMER] mit N von 1 bis 8";
        if (a_.moneyAccounts.count(account))
            return "Geldkonto " + std::to_string(account) + " ist schon zugeordnet";
        if (Count() == 2) return {};
        return LedgerNumber(Word(2), a_.moneyAccounts[account]);
    }

    std::string Transit() {
        if (Count() != 2) return "transit erwartet eine Kontonummer";
        return LedgerNumber(Word(1), a_.transit);
    }

    std::string TaxKey() {
        double rate = 0;
        // Falls back to the keyword when the rate is missing, so that Word stays within the line;
        // the count check below then refuses the line.
        std::string rateText = Word(Count() > 1 ? 1 : 0);
        for (char& ch : rateText)
            if (ch == ',') ch = '.';
        std::int32_t key = 0, expenseKey = 0;
        if (Count() < 3 || Count() > 4 || !store::ParseDecimal(rateText, rate) || rate <= 0 ||
            rate >= 100 || !ReadNumber(Word(2), 1, 9999, key) ||
            (Count() == 4 && !ReadNumber(Word(3), 1, 9999, expenseKey)))
            return "schluessel erwartet: schluessel SATZ KENNZIFFER [KENNZIFFER-VORSTEUER] (etwa "
                   "schluessel 16 5)";
        // Rates equal in hundredths of a percent are duplicates: 16 and 16,00 both give 1600.
        if (a_.taxKeys.count(RateKey(rate)))
            return "für den Satz " + Word(1) + " % gibt es schon einen Schlüssel";
        // One key serves both kinds unless the expenses have their own.
        a_.taxKeys[RateKey(rate)] = {key, Count() == 4 ? expenseKey : key};
        return {};
    }

    const store::SettingLine& line_;
    AccountAssignment& a_;
};

}  // namespace

// No separator is added, so directory must already end with one.
Text DefaultAssignmentFile(const Text& directory) { return directory + "FINORAK.KTO"; }

bool ReadAccountAssignment(std::string_view dosName, bool required, AccountAssignment& assignment,
                           std::string& message) {
    // Clears what the caller passed in, so that a missing optional file leaves the defaults with
    // found false.
    assignment = AccountAssignment{};
    std::vector<store::SettingLine> lines;
    bool found = false;
    if (!store::ReadSettingFile(dosName, required,
                                " (eine Vorlage schreibt finorak-export --konten-vorlage)", lines,
                                found, message))
        return false;
    if (!found) return true;
    assignment.found = true;
    for (const store::SettingLine& line : lines) {
        std::string fault = LineReader(line, assignment).Read();
        if (fault.empty()) continue;
        // The assignment keeps what the lines before the fault have set, so it is complete only
        // when the result is true.
        message = store::FileMessage(dosName, store::LineMessage(line.number, fault));
        return false;
    }
    return true;
}

std::string BooksCurrency(std::int16_t year, const AccountAssignment& assignment) {
    if (!assignment.currency.empty()) return assignment.currency;
    return year <= 2001 ? "DM" : "EUR";
}

std::int32_t RateKey(double rate) { return static_cast<std::int32_t>(std::lround(rate * 100)); }

}  // namespace exports
