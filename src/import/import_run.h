// One import: the statement files read, each entry assigned, the new ones
// stored behind the last booking in one batch, and the statement's closing
// balance compared with the money account's. Either every new booking is
// stored or none; nothing is written when anything is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"
#include "store/change_log.h"

namespace import {

struct ImportRequest {
    std::int16_t year = 0;           // of the books
    int moneyAccount = 0;            // 1..8
    std::vector<std::string> files;  // the statements, UTF-8 names
    std::string rulesFile;           // UTF-8; empty: FINORAK.REG in the directory
    bool probe = false;              // show what would be booked, store nothing
};

struct ImportOutcome {
    bool done = false;
    std::string message;                      // German, UTF-8: why nothing was imported
    std::vector<store::NewBooking> bookings;  // new, numbered from firstNumber on
    std::int16_t firstNumber = 0;
    int stored = 0;     // 0 for a probe
    int already = 0;    // entries imported before (or twice in these files)
    int otherYear = 0;  // entries of another year than the books'
    int withoutAmount = 0;
    int unassigned = 0;              // new bookings without an account
    std::vector<std::string> notes;  // the balance comparison and warnings, one line each
};

// Imports into the books opened by store::OpenBooks, whose change log
// started as log says.
ImportOutcome RunImport(const ImportRequest& request, const store::ChangeLogStart& log);

// The summary for standard error, one line each.
std::vector<std::string> SummaryLines(const ImportRequest& request, const ImportOutcome& outcome);
// The table of a probe: one line per booking that would be stored.
std::string ProbeTable(const ImportOutcome& outcome);

}  // namespace import
