// How a bank's CSV statement is laid out: the "csv" block of the rules file.
#pragma once

#include <string>

namespace import {

// A column named by its heading or by its number (1 is the first).
struct CsvColumn {
    std::string heading;  // UTF-8, as in the rules file
    int number = 0;       // 1.., or 0 when named by heading or not given
    bool Given() const { return number > 0 || !heading.empty(); }
};

enum class CsvCharset { Utf8, Windows1252, Iso885915 };
enum class CsvDateFormat {
    DayMonthYear,
    DayMonthShortYear,
    Iso
};  // TT.MM.JJJJ, TT.MM.JJ, JJJJ-MM-TT

struct CsvLayout {
    bool given = false;  // the rules file has a csv block
    char separator = ';';
    CsvCharset charset = CsvCharset::Utf8;
    int skipLines = 0;        // lines before the line of headings
    bool headingLine = true;  // false: "ohne kopfzeile"
    CsvColumn date;
    CsvDateFormat dateFormat = CsvDateFormat::DayMonthYear;
    CsvColumn amount;         // signed: below zero is money out
    CsvColumn debit, credit;  // instead of amount: "soll" money out, "haben" money in
    char decimal = ',';       // ',' or '.'
    CsvColumn name, purpose, iban, reference, currency;
};

}  // namespace import
