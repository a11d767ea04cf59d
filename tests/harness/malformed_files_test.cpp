// Damaged data files at start-up and in use: the program starts or says why
// it cannot, every page, report and search runs over such data to its end,
// and no file changes that the user did not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "store/records.h"
#include "support/bookings_file.h"

namespace harness {
namespace {

// A parent sees only the low eight bits of an exit status, so a program ending with 301 is
// reported as 45.
constexpr int kEndedAtDirectoryPrompt = 301 & 0xFF;

// Runs many directories at once, each with the same plan, and checks each
// outcome with check(index, outcome, files after).
void RunAll(const std::string& name, const std::vector<Files>& cases, const Plan& plan,
            const std::function<void(std::size_t, const Outcome&, const Files&)>& check) {
    // Bounds how many child programs run at the same time; a batch is finished completely before
    // the next one starts.
    constexpr std::size_t kAtOnce = 16;
    std::vector<fs::path> dirs;
    for (std::size_t i = 0; i < cases.size(); ++i)
        dirs.push_back(FreshDirectory(name + "-" + std::to_string(i)));
    for (std::size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::size_t last = std::min(cases.size(), first + kAtOnce);
        std::vector<Running> running;
        for (std::size_t i = first; i < last; ++i) {
            WriteAll(dirs[i], cases[i]);
            running.push_back(StartProgramIn(dirs[i], plan));
        }
        // The files are read only once their program has ended, so check sees their final state.
        // An ASSERT that fails inside check leaves just that lambda, and the directory is still
        // removed.
        for (std::size_t i = first; i < last; ++i) {
            Outcome o = FinishProgram(running[i - first]);
            check(i, o, ReadAll(dirs[i]));
            fs::remove_all(dirs[i]);
        }
    }
}

// The tour over every page and report; the files must stay as they were.
void TourLeavesFilesAlone(const std::string& name, const std::vector<Files>& cases) {
    Plan plan;
    plan.steps = TourSteps();
    int escapes = 0;
    RunAll(name, cases, plan, [&](std::size_t i, const Outcome& o, const Files& after) {
        std::string what = name + " " + std::to_string(i);
        // This status means the program was still waiting for input after the last step; a step
        // that Esc could not leave would end with kStuck instead.
        EXPECT_EQ(o.status, kKeysUsedUp) << what << (o.killed ? " was killed" : "");
        EXPECT_EQ(o.stepsStarted, static_cast<int>(plan.steps.size())) << what;
        EXPECT_TRUE(o.boxes.empty()) << what << ": ErrorBox " << testing::PrintToString(o.boxes);
        // Goes over the files put in, so one the program creates is not looked at, while a deleted
        // one reads as empty and fails unless it was empty before. The change log is left out
        // because a mere start may write to it.
        for (const auto& [file, bytes] : cases[i])
            if (file != "FINORAK.P93") {
                EXPECT_EQ(Bytes(after, file), bytes) << what << ": " << file;
            }
        escapes += o.escapes;
    });
    std::printf("%s: %zu cases, every page and report run, %d Esc keys\n", name.c_str(),
                cases.size(), escapes);
}

TEST(MalformedFiles, SoundFilesTourEveryPageAndReport) {
    TourLeavesFilesAlone("sound", {SmallYear()});
}

// The generator comes by reference, so successive calls continue one sequence; with the fixed
// seeds used below, each run of the tests gets the same bytes.
std::string RandomBytes(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Works on its own copy of the files. A name that is not among them is not added: the set comes
// back unchanged, so the file must already exist in it.
Files WithFile(Files files, const std::string& name, const std::string& bytes) {
    for (auto& [each, content] : files)
        if (each == name) content = bytes;
    return files;
}

// Every text field of the master data, by offset.
std::vector<std::size_t> MasterFieldOffsets() {
    std::vector<std::size_t> offsets = {store::kCompanyName.offset, store::kFullVatRate.offset,
                                        store::kReducedVatRate.offset, store::kPrinterCodes.offset};
    // Accounts count from 0, money accounts and standard texts from 1; the loop bounds differ for
    // that reason.
    for (int a = 0; a < store::kAccountCount; ++a) offsets.push_back(store::AccountName(a).offset);
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        offsets.push_back(store::MoneyAccountName(m).offset);
        offsets.push_back(store::MoneyAccountBalance(m).offset);
    }
    for (int t = 1; t <= store::kStandardTextCount; ++t)
        offsets.push_back(store::StandardText(t).offset);
    return offsets;
}

TEST(MalformedFiles, MasterDataCutShortIsRefusedWithItsReasonAndKept) {
    // Every length in the long run; else each field's edges and a sample between.
    std::vector<std::size_t> lengths;
    std::vector<std::size_t> edges = MasterFieldOffsets();
    for (std::size_t length = 0; length < store::kMasterDataSize; ++length) {
        // A field at offset 100, say, gives the lengths 100 and 101: cut just before the field,
        // and after its first byte. The sample of every 37th length begins with 0, the empty file,
        // and the last length is one byte short of the full size.
        bool edge = std::find_if(edges.begin(), edges.end(), [&](std::size_t offset) {
                        return length == offset || length == offset + 1;
                    }) != edges.end();
        if (FullRun() || edge || length % 37 == 0 || length + 1 == store::kMasterDataSize)
            lengths.push_back(length);
    }
    std::vector<Files> cases;
    std::string master = MasterBytes();
    for (std::size_t length : lengths)
        cases.push_back(WithFile(SmallYear(), "FINORAK.STD", master.substr(0, length)));
    Plan plan;
    // Enter accepts the directory once; when the prompt returns after the refusal, ENDE leaves the
    // program there. The first answer has no limit, so a question asked twice shows up as a count
    // of 2 below.
    plan.answers = {{"Stammdaten ungültig! Datei löschen (J/N)?", "n"},
                    {"Laufwerk (ggf. mit Pfad):", "{Enter}", 1},
                    {"Laufwerk (ggf. mit Pfad):", "ENDE{Enter}"},
                    {"Kalenderjahr ?", "1993{Enter}"}};
    RunAll("cut", cases, plan, [&](std::size_t i, const Outcome& o, const Files& after) {
        std::string what = "master data of " + std::to_string(lengths[i]) + " bytes";
        EXPECT_EQ(o.status, kEndedAtDirectoryPrompt) << what;
        ASSERT_FALSE(o.answersGiven.empty()) << what;
        EXPECT_EQ(o.answersGiven[0], 1) << what << ": no word of the invalid master data";
        // Stricter than the tour: the whole set is compared, so a newly created file, even a
        // change log, fails too. ReadAll sorts by name, which means SmallYear has to list its
        // files in that order as well.
        EXPECT_EQ(after, cases[i]) << what << ": a file changed";
    });
    std::printf("master data cut at %zu lengths: each refused with its reason, nothing written\n",
                cases.size());
}

TEST(MalformedFiles, DamagedMasterDataRunsEveryPageAndReport) {
    std::vector<Files> cases;
    std::string master = MasterBytes();
    cases.push_back(WithFile(SmallYear(), "FINORAK.STD", master + std::string(100, 'X')));
    // One case for each field, with only its first byte set to 0xFF and the rest of the file
    // sound, so a failure's index leads back to a single field; index 0 is the file with 100 bytes
    // too many.
    for (std::size_t offset : MasterFieldOffsets()) {
        std::string damaged = master;
        damaged[offset] = static_cast<char>(255);
        cases.push_back(WithFile(SmallYear(), "FINORAK.STD", damaged));
    }
    std::mt19937 random(1993);
    for (int i = 0; i < 8; ++i)
        cases.push_back(
            WithFile(SmallYear(), "FINORAK.STD", RandomBytes(random, store::kMasterDataSize)));
    TourLeavesFilesAlone("damaged master data", cases);
}

TEST(MalformedFiles, DamagedBookingsRunEveryPageAndReport) {
    std::string year = Bytes(SmallYear(), "FINORAK.B93");
    // No bytes at all, a file that stops inside its first record, and sound records followed by
    // seven bytes that make no whole record.
    std::vector<Files> cases = {WithFile(SmallYear(), "FINORAK.B93", ""),
                                WithFile(SmallYear(), "FINORAK.B93", year.substr(0, 13)),
                                WithFile(SmallYear(), "FINORAK.B93", year + "partial")};
    std::mt19937 random(93);
    // The blank booking in front stays sound, as in a real bookings file, so the 20 records of 72
    // random bytes behind it are what the pages have to cope with.
    for (int i = 0; i < 6; ++i)
        cases.push_back(
            WithFile(SmallYear(), "FINORAK.B93",
                     testsupport::BytesOf(store::BlankBooking()) + RandomBytes(random, 20 * 72)));
    TourLeavesFilesAlone("damaged bookings", cases);
}

TEST(MalformedFiles, BookingsBehindTheLastPossibleOneAreNeitherShownNorTouched) {
    std::vector<testsupport::BookingTexts> texts;
    // Bookings 32768 to 32770 lie past the largest signed 16-bit number. They differ from all
    // before them in their second and sixth text, "A" and "61" instead of "E" and "7".
    for (int k = 1; k <= 32770; ++k)
        texts.push_back({"B" + std::to_string(k), k > 32767 ? "A" : "E", "02.03.", "10", "14",
                         k > 32767 ? "61" : "7", "1", "Honorar"});
    TourLeavesFilesAlone("32770 bookings", {WithFile(SmallYear(), "FINORAK.B93",
                                                     testsupport::BookingsFileOf(texts))});
}

TEST(MalformedFiles, ChangeLogWithGarbageLinesRunsEveryPageAndReport) {
    fs::path dir = FreshDirectory("log");
    WriteAll(dir, SmallYear());
    // The run without keys leaves a log the program wrote itself; the cases damage that one, so a
    // failure here ends the test.
    ASSERT_EQ(RunProgramIn(dir, Plan{}).status, kKeysUsedUp);
    Files started = ReadAll(dir);
    std::string log = Bytes(started, "FINORAK.P93");
    std::mt19937 random(17);
    // List elements are evaluated from left to right, so both random cases keep their bytes from
    // run to run. The last case cuts the log in half and adds the terminal sequence that clears
    // the screen.
    std::vector<Files> cases = {
        WithFile(started, "FINORAK.P93", log + "garbage line\n"),
        WithFile(started, "FINORAK.P93", "garbage\n" + log),
        WithFile(started, "FINORAK.P93", log + RandomBytes(random, 300)),
        WithFile(started, "FINORAK.P93", RandomBytes(random, 500)),
        WithFile(started, "FINORAK.P93", log.substr(0, log.size() / 2) + "\n\n\x1b[2J\n")};
    TourLeavesFilesAlone("damaged change log", cases);
}

}  // namespace
}  // namespace harness
