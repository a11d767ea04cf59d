/*
 * Drives the real program by a key script to get its printout, and reads words, amounts and
 * closing balances back out of the printed lines. ProgramPrintout runs the script in the books'
 * folder and returns the printer bytes; LedgerClosingBalances takes such bytes and uses Words and
 * IsAmount on them line by line.
 */
#include "support/printed_reports.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_support.h"

namespace testsupport {

std::string PeriodKeys(const std::string& first, const std::string& last) {
    // The printer chosen again: the menu stands where the other keys expect it.
    return "A{Up}{Enter}" + first + "{Enter}" + last + "{Enter}A{Down}{Enter}D";
}

std::string ProgramPrintout(const std::filesystem::path& folder, const std::string& date,
                            const std::string& steps) {
    WriteFile(folder / "keys.txt",
              "{Enter}{Enter}A{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
              "{Down}{Enter}D" +
                  steps + "{Space}{Space}{Space}{Space}{Space}E{Enter}");
    // Without this a run that prints nothing would hand back the printout of an earlier run.
    std::filesystem::remove(folder / "drucker.prn");
    ShellRun run = RunShell(
        "cd '" + folder.string() +
        "' && FINORAK_LPT1=drucker.prn '" FINORAK_SCRIPT_BINARY "' --keys keys.txt --date " + date);
    EXPECT_EQ(run.status, 0) << run.errors;
    return ReadFile(folder / "drucker.prn");
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool IsAmount(const std::string& word) {
    std::size_t point = word.find('.');
    // Exactly two characters must follow the first point: in "12.50" the point is at 2 and 2 + 3
    // is the size 5.
    return point != std::string::npos && point + 3 == word.size() && point > 0 &&
           word.find_first_not_of("-0123456789.") == std::string::npos;
}

long Cents(const std::string& amount) {
    // The sign is taken off first, because the whole part of "-0.50" converts to 0 and would lose
    // it; here it gives 0 * 100 + 50, then -50.
    bool negative = amount[0] == '-';
    std::string digits = amount.substr(negative ? 1 : 0);
    std::size_t point = digits.find('.');
    long value = std::stol(digits.substr(0, point)) * 100 + std::stol(digits.substr(point + 1));
    return negative ? -value : value;
}

std::map<int, std::string> LedgerClosingBalances(const std::string& printout) {
    std::map<int, std::string> balances;
    std::istringstream lines(printout);
    int account = 0;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> w = Words(line);
        // The heading is printed letter-spaced, so "K O N T O 12" splits into six words and the
        // number is w[5].
        if (w.size() >= 6 && w[0] == "K" && w[1] == "O" && w[4] == "O") account = std::stoi(w[5]);
        // A total line closes the account, so its amount and those after it do not replace the
        // balance.
        if (!w.empty() && (w[0] == "Summe" || w[0] == "Kontostand")) account = 0;
        // Each amount line overwrites the one before, which leaves the account's last balance.
        if (account > 0 && w.size() >= 2 && IsAmount(w.back())) balances[account] = w.back();
    }
    return balances;
}

}  // namespace testsupport
