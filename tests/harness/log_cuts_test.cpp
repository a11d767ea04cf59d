// What the log's chain cannot see, the data files show: a log cut at a line
// end, emptied, or with an entry rewritten together with its chain. Bytes
// appended without a line end that no cut-off write leaves break the chain.
// finorak-protokoll ends with status 1 for each, naming the first booking
// that differs, and the program's start warns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "store/sha256.h"
#include "support/test_support.h"

namespace harness {
namespace {

struct Checked {
    int status;
    std::string err;
};

Checked RunReaderIn(const fs::path& dir) {
    std::string err = (dir / "err.txt").string();
    std::string command = std::string(FINORAK_PROTOKOLL_BINARY) + " -d '" + dir.string() +
                          "' -j 1993 >/dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    Checked checked{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadFile(err)};
    fs::remove(err);
    return checked;
}

std::string WithoutLastLine(const std::string& log) {
    return log.substr(0, log.rfind('\n', log.size() - 2) + 1);
}

// The last entry with another amount in its record after, and its chain
// computed again as a forger would.
std::string LastEntryRewritten(const std::string& log) {
    std::size_t start = log.rfind('\n', log.size() - 2) + 1;
    std::string line = log.substr(start, log.size() - 1 - start);
    std::string body = line.substr(0, line.rfind(' '));
    // The amount "77" of the changed booking, as hex in its record after.
    std::size_t amount = body.find("3737", body.find("nachher="));
    body.replace(amount, 4, "3939");
    std::string before = log.substr(0, start);
    std::size_t previousEnd = before.size() - 1;
    std::string previous = before.substr(previousEnd - 64, 64);
    return before + body + " " + store::Sha256Hex({previous, " ", body}) + "\n";
}

TEST(LogCuts, TheDataFilesShowWhatTheChainCannot) {
    fs::path dir = FreshDirectory("log-cuts");
    WriteAll(dir, SmallYear());
    for (const std::string& keys : {NewBookingKeys(), ChangeBookingKeys(4, "77")}) {
        Plan plan;
        plan.keys = keys;
        ASSERT_EQ(RunProgramIn(dir, plan).status, kKeysUsedUp);
    }
    const Files books = ReadAll(dir);
    const std::string log = Bytes(books, "FINORAK.P93");
    ASSERT_NE(log.find(" GEAENDERT nr=4 "), std::string::npos) << log;

    struct Case {
        const char* name;
        std::string log;
        int status;
        std::string message;  // in finorak-protokoll's error, and shown at the start
    } cases[] = {
        {"as written", log, 0, ""},
        {"cut at a line end", WithoutLastLine(log), 1,
         "Buchung Nr. 4 ist anders als in Eintrag Nr. 2."},
        {"emptied", "", 1, "Kein Eintrag nennt die Buchung Nr. 1."},
        {"bytes appended without a line end", log + "\x1b]0;Titel\x07", 1, "verändert"},
        {"last entry rewritten with its chain", LastEntryRewritten(log), 1,
         "Buchung Nr. 4 ist anders als in Eintrag Nr. 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir, books);
        testsupport::WriteFile((dir / "FINORAK.P93").string(), c.log);
        Checked checked = RunReaderIn(dir);
        EXPECT_EQ(checked.status, c.status) << checked.err;
        EXPECT_NE(checked.err.find(c.message), std::string::npos) << checked.err;

        Plan start;
        start.answers.insert(start.answers.begin(), {"Achtung:", "{Space}"});
        Outcome o = RunProgramIn(dir, start);
        EXPECT_EQ(o.status, kKeysUsedUp);
        EXPECT_EQ(o.answersGiven.at(0) > 0, c.status != 0) << "the start's warning";
        // Nothing of the books is touched by the check or the warning.
        EXPECT_EQ(Bytes(ReadAll(dir), "FINORAK.B93"), Bytes(books, "FINORAK.B93"));
    }
}

}  // namespace
}  // namespace harness
