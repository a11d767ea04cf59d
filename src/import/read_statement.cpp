/*
 * Tells the form of a statement file from its first bytes and passes the whole file to the
 * matching reader. The file is opened twice: once for the head, then anew so that the reader
 * starts at the first byte. Empty files, binary data and CSV without a csv block in the rules are
 * refused before any entry reaches take.
 */
#include "import/read_statement.h"

#include "import/csv_reader.h"
#include "import/statement_file.h"

namespace import {

namespace {

constexpr std::size_t kHeadSize = 4096;

// The first bytes, to tell the file's form.
bool ReadHead(const std::string& utf8Name, std::string& head, std::string& message) {
    StatementFile file;
    if (!OpenStatementFile(utf8Name, file, message)) return false;
    head.resize(kHeadSize);
    std::size_t done = 0;
    bool read = ReadStatementPiece(file, head.data(), head.size(), done, message);
    CloseStatementFile(file);
    // Cut to the bytes really read; the rest of the buffer is zero bytes, and the binary check in
    // ReadStatement would refuse any file shorter than kHeadSize.
    head.resize(done);
    return read;
}

}  // namespace

bool ReadStatement(const std::string& utf8Name, const ImportRules& rules, std::int16_t booksYear,
                   const EntryTaker& take, CamtResult& camt, std::string& message) {
    std::string head;
    if (!ReadHead(utf8Name, head, message)) return false;
    if (head.empty()) {
        message = utf8Name + ": ist leer";
        return false;
    }
    if (head.find('\0') != std::string::npos) {
        message = utf8Name + ": ist kein Kontoauszug (weder camt.053 noch CSV, sondern Binärdaten)";
        return false;
    }
    bool xml = LooksLikeXml(head);
    if (!xml && !rules.csv.given) {
        message = utf8Name +
                  ": ist kein camt.053-Auszug; für einen CSV-Auszug fehlt der csv-Block in der "
                  "Regeldatei (siehe man 5 finorak-regeln)";
        return false;
    }
    StatementFile file;
    if (!OpenStatementFile(utf8Name, file, message)) return false;
    // Kept apart from message, which the taker may fill itself: an empty why after a failed read
    // means that message is to stay as it is.
    std::string why;
    // The source refers to file and why, so both have to live until the reader is done.
    ByteSource source = SourceOfFile(file, why);
    bool read =
        xml ? ReadCamt(source, camt, take, why) : ReadCsv(source, rules.csv, booksYear, take, why);
    CloseStatementFile(file);
    // A file fault is already named with the file, the readers' words are not;
    // a taker that stopped the reading has said why itself.
    if (!read && !why.empty())
        message = why.rfind(utf8Name + ": ", 0) == 0 ? why : utf8Name + ": " + why;
    return read;
}

}  // namespace import
