// Bank statements in the ISO 20022 form camt.053 (versions 001.02 and
// later, any namespace prefix), read as a stream, so that a statement of
// any length needs little memory. No document type, entity or network
// resource is ever resolved: a file with a document type is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "import/statement_entry.h"

namespace import {

// A booked balance of a statement.
struct StatementBalance {
    bool known = false;
    std::int64_t cents = 0;  // signed: below zero when the account was overdrawn
    StatementDate date;
    std::string currency;
};

// One statement (Stmt) of the file.
struct CamtStatement {
    std::string number;  // the electronic (else legal) sequence number, else its place in the file
    std::string currency;  // the account's currency, empty when not given
    StatementBalance opening, closing;
};

struct CamtResult {
    int version = 0;  // 2 for camt.053.001.02
    std::vector<CamtStatement> statements;
};

// Reads the whole statement file and hands every booked entry to take, one
// booking each (a batch entry gives one per transaction). False with a
// German message for a file that is no camt.053 statement or is broken;
// entries already taken must then be dropped.
bool ReadCamt(const ByteSource& source, CamtResult& result, const EntryTaker& take,
              std::string& message);

// Whether the first bytes of a file look like XML rather than CSV.
bool LooksLikeXml(std::string_view head);

}  // namespace import
