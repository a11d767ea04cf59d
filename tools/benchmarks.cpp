// Speed of the paths that a year of bookings and every screen go through:
// the record files with a full bookings file, the sort and the search over
// it, and the video memory under the windows. The terminal's own drawing
// needs a terminal and is left out.
//   finorak-bench [--benchmark_filter=REGEX]
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "booking_generator.h"
#include "bookings/booking_check.h"
#include "bookings/booking_records.h"
#include "bookings/search_bookings.h"
#include "bookings/sort_bookings.h"
#include "export/account_assignment.h"
#include "export/csv_writer.h"
#include "export/datev_writer.h"
#include "export/export_reader.h"
#include "export/journal_writer.h"
#include "import/import_run.h"
#include "long_change_log.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/printer/printer.h"
#include "platform/system.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "reports/evaluation_report.h"
#include "reports/money_balance.h"
#include "reports/money_ledger.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/book_writes.h"
#include "store/change_log.h"
#include "store/change_log_books.h"
#include "store/change_log_listing.h"
#include "store/data_state.h"
#include "store/open_books.h"
#include "store/records.h"
#include "tax/tax_figures.h"
#include "tax/tax_forms.h"
#include "tax/tax_period.h"
#include "tax/year_change.h"
#include "ui/windows.h"

namespace {

constexpr std::size_t kBookingSize = 72;
// Record 0 is reserved; BookingCount is a signed 16-bit number.
constexpr std::int32_t kFullFileRecords = 32768;

// A folder of its own that is the current directory while the benchmark runs.
struct ScratchFolder {
    std::filesystem::path path, previous = std::filesystem::current_path();
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "finorak-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        path = pattern;
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Whether the folder could be made; the benchmark is skipped otherwise.
bool Ready(const ScratchFolder& folder, benchmark::State& state) {
    if (!folder.path.empty()) return true;
    state.SkipWithError("cannot make a temporary folder");
    return false;
}

void Booking(char (&record)[kBookingSize], std::int32_t number) {
    std::memset(record, ' ', sizeof record);
    std::string text = std::to_string(number);
    record[0] = static_cast<char>(text.size());
    std::memcpy(record + 1, text.data(), text.size());
}

// Writes a whole bookings file, one record after the other.
bool WriteFullFile(benchmark::State& state) {
    platform::DosFile file;
    platform::Assign(file, "FINORAK.B93");
    if (platform::Rewrite(file, kBookingSize) != 0) {
        state.SkipWithError("cannot create the bookings file");
        return false;
    }
    char record[kBookingSize];
    for (std::int32_t n = 0; n < kFullFileRecords; ++n) {
        Booking(record, n);
        if (platform::WriteRecord(file, record) != 0) {
            state.SkipWithError("write failed");
            return false;
        }
    }
    return platform::Close(file) == 0;
}

// Opens the file that WriteFullFile made, for reading and writing.
bool OpenFullFile(platform::DosFile& file, benchmark::State& state) {
    platform::Assign(file, "FINORAK.B93");
    if (platform::Reset(file, kBookingSize) == 0) return true;
    state.SkipWithError("cannot open the bookings file");
    return false;
}

void BM_WriteFullBookingsFile(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state)) return;
    for (auto _ : state)
        if (!WriteFullFile(state)) break;
    state.SetItemsProcessed(state.iterations() * kFullFileRecords);
}
BENCHMARK(BM_WriteFullBookingsFile)->Unit(benchmark::kMillisecond);

// The error search over a full year: every booking read through the record
// layer and checked against the master data, none of them faulty.
void BM_CheckFullYear(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteFullFile(state)) return;
    store::MasterDataRecord master{};
    store::MasterData = &master;
    store::SetMasterField(store::kFullVatRate, "14");
    store::SetMasterField(store::kReducedVatRate, "7");
    store::SetMasterField(store::AccountName(7), "Honorare");
    store::SetMasterField(store::MoneyAccountName(1), "Kasse");
    {
        // Every booking an income on account 7 with the full rate.
        platform::DosFile file;
        if (!OpenFullFile(file, state)) return;
        store::BookingBuffer = store::BlankBooking();
        const char* fields[] = {"R", "E", "15.06.", "119.00", "14", "7", "1", "Honorar"};
        for (int i = 0; i < 8; ++i) store::SetBookingField(store::kBookingFields[i], fields[i]);
        platform::Seek(file, 1);
        for (std::int32_t n = 1; n < kFullFileRecords; ++n)
            platform::WriteRecord(file, &store::BookingBuffer);
        platform::Close(file);
    }
    if (!OpenFullFile(store::BookingsFile, state)) return;
    store::BookingCount = kFullFileRecords - 1;
    for (auto _ : state) {
        int faulty = 0;
        for (std::int32_t n = 1; n <= store::BookingCount; ++n) {
            if (!bookings::ReadBooking(static_cast<std::int16_t>(n))) {
                state.SkipWithError("read failed");
                break;
            }
            if (bookings::ValidateBooking() != 0) ++faulty;
        }
        if (faulty != 0) state.SkipWithError("a booking failed the check");
    }
    platform::Close(store::BookingsFile);
    store::MasterData = nullptr;
    state.SetItemsProcessed(state.iterations() * (kFullFileRecords - 1));
}
BENCHMARK(BM_CheckFullYear)->Unit(benchmark::kMillisecond);

// The scan of every report: records 1 to BookingCount, read in turn.
void BM_ReadFullBookingsFile(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteFullFile(state)) return;
    platform::DosFile file;
    if (!OpenFullFile(file, state)) return;
    char record[kBookingSize];
    for (auto _ : state) {
        if (platform::Seek(file, 1) != 0) {
            state.SkipWithError("seek failed");
            break;
        }
        for (std::int32_t n = 1; n < kFullFileRecords; ++n) {
            if (platform::ReadRecord(file, record) != 0) {
                state.SkipWithError("read failed");
                break;
            }
        }
        benchmark::DoNotOptimize(record);
    }
    platform::Close(file);
    state.SetItemsProcessed(state.iterations() * (kFullFileRecords - 1));
}
BENCHMARK(BM_ReadFullBookingsFile)->Unit(benchmark::kMillisecond);

// One booking stored as the booking form stores it: position, write, put on
// the disk. The disk's sync time dominates.
void BM_StoreOneBooking(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteFullFile(state)) return;
    platform::DosFile file;
    if (!OpenFullFile(file, state)) return;
    char record[kBookingSize];
    std::int32_t number = 1;
    for (auto _ : state) {
        Booking(record, number);
        if (platform::Seek(file, number) != 0 || platform::WriteRecord(file, record) != 0 ||
            platform::Commit(file) != 0) {
            state.SkipWithError("storing failed");
            break;
        }
        number = number % (kFullFileRecords - 1) + 1;
    }
    platform::Close(file);
}
BENCHMARK(BM_StoreOneBooking)->Unit(benchmark::kMicrosecond);

// ---- paths ----

// A data folder typed in capitals beside 5000 other files: each open looks
// the folder up case-insensitively in its parent.
void BM_HostPathBesideManyFiles(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path parent = fs::temp_directory_path() / "finorak-bench-paths";
    fs::create_directories(parent / "buch");
    for (int i = 0; i < 5000; ++i) std::ofstream(parent / ("beleg" + std::to_string(i) + ".txt"));
    // As a folder of old receipts is: untouched for an hour.
    fs::last_write_time(parent, fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::string typed = "C:" + parent.string() + "\\BUCH\\FINORAK.STD";
    std::string host;
    for (auto _ : state) benchmark::DoNotOptimize(platform::HostPath(typed, host));
    fs::remove_all(parent);
}
BENCHMARK(BM_HostPathBesideManyFiles)->Unit(benchmark::kMicrosecond);

// ---- sort and search of a full year ----

// Thrown by the replaced process end when an action ends the program.
struct ProgramEnded {};

// Keys for the actions on the headless backend; a program end comes back
// as ProgramEnded.
void UseKeys(const std::string& keys) {
    platform::ScriptOptions options;
    options.keys = keys;
    std::string error;
    platform::InstallBackend(platform::MakeScriptBackend(options, error));
    platform::SetProcessEnd([](int) { throw ProgramEnded{}; });
    if (!ui::StackReady) ui::InitScreen();
}

// Booking n of a generated year with dates falling from 28.12. to 01.01.
// when reversed, rising otherwise; every 10th booking's text holds "Miete".
store::BookingRecord DatedBooking(std::int32_t n, bool reversed) {
    std::int32_t step = (n - 1) * 336 / store::kMaxBookings;
    if (reversed) step = 335 - step;
    char date[7];
    std::snprintf(date, sizeof date, "%02d.%02d.", step % 28 + 1, step / 28 + 1);
    store::BookingRecord booking = tools::GeneratedBooking(n);
    store::SetField(booking.bytes, store::kDate, date);
    store::SetField(booking.bytes, store::kBookingText,
                    n % 10 == 0 ? "Miete " + std::to_string(n) : "Porto");
    return booking;
}

// Record 0 and the 32767 bookings of such a year.
const std::vector<store::BookingRecord>& DatedYear(bool reversed) {
    static std::vector<store::BookingRecord> years[2];
    std::vector<store::BookingRecord>& records = years[reversed ? 1 : 0];
    if (records.empty()) {
        records.push_back(store::BlankBooking());
        for (std::int32_t n = 1; n <= store::kMaxBookings; ++n)
            records.push_back(DatedBooking(n, reversed));
    }
    return records;
}

// The bookings file of a dated year, open as start-up leaves it.
bool UseDatedYear(benchmark::State& state, bool reversed) {
    const std::vector<store::BookingRecord>& records = DatedYear(reversed);
    platform::Close(store::BookingsFile);
    bool ok = platform::FullPath("FINORAK.B93", store::BookingsPath) == 0 &&
              platform::ReplaceFile(store::BookingsPath, records.data(),
                                    records.size() * kBookingSize) == 0;
    platform::Assign(store::BookingsFile, store::BookingsPath);
    ok = ok && platform::Reset(store::BookingsFile, kBookingSize) == 0;
    store::BookingCount = store::kMaxBookings;
    if (!ok) state.SkipWithError("cannot make the bookings file");
    return ok;
}

// From the menu key to the menu again, for a file in reverse date order
// (every booking moves) and for one already sorted (nothing is written).
void BM_SortFullYear(benchmark::State& state) {
    bool reversed = state.range(0) != 0;
    ScratchFolder folder;
    if (!Ready(folder, state) || !UseDatedYear(state, reversed)) return;
    UseKeys("");
    for (auto _ : state) {
        if (reversed) {
            state.PauseTiming();
            bool ok = UseDatedYear(state, true);
            state.ResumeTiming();
            if (!ok) break;
        }
        bookings::SortBookings();
    }
    platform::Close(store::BookingsFile);
    state.SetLabel(reversed ? "reversed" : "sorted");
}
BENCHMARK(BM_SortFullYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A search that matches every 10th booking: to the point where the listing
// first waits (Esc there), and the whole listing with every pause and the sum.
void BM_SearchFullYear(benchmark::State& state) {
    bool whole = state.range(0) != 0;
    ScratchFolder folder;
    if (!Ready(folder, state) || !UseDatedYear(state, false)) return;
    std::string keys = "Miete{Enter}" + (whole ? std::string(200, 'x') : std::string("{Esc}"));
    for (auto _ : state) {
        state.PauseTiming();
        UseKeys(keys);
        state.ResumeTiming();
        try {
            bookings::SearchBookings();
        } catch (const ProgramEnded&) {
            state.SkipWithError("the search ended the program");
            break;
        }
    }
    platform::Close(store::BookingsFile);
    state.SetLabel(whole ? "whole listing" : "to the first pause");
}
BENCHMARK(BM_SearchFullYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A change log of 100,000 booking writes after its first entry, each line
// with the record before and after.
constexpr std::int32_t kLongLogEntries = 100001;
const Text& LongChangeLog() {
    static const Text content =
        tools::GenerateLongChangeLog(kLongLogEntries - 1, "FINORAK.B93").log;
    return content;
}

// What the chain check cannot do without: each entry line hashed once
// after the chain value before it, as the check hashes it.
void BM_HashChangeLogLines(benchmark::State& state) {
    const Text& content = LongChangeLog();
    for (auto _ : state) {
        std::string_view rest = content, previous;
        std::size_t lines = 0;
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
             rest.remove_prefix(end + 1), ++lines) {
            std::string_view line = rest.substr(0, end);
            std::size_t lastBlank = line.rfind(' ');
            benchmark::DoNotOptimize(store::Sha256Hex({previous, " ", line.substr(0, lastBlank)}));
            previous = line.substr(lastBlank + 1);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_HashChangeLogLines)->Unit(benchmark::kMillisecond);

// The chain check of the change log at each start.
void BM_CheckChangeLog(benchmark::State& state) {
    const Text& content = LongChangeLog();
    for (auto _ : state) {
        store::LogCheck check = store::CheckLog(content, false);
        if (!check.intact || check.entryCount != kLongLogEntries) {
            state.SkipWithError("the log does not check");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLongLogEntries);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_CheckChangeLog)->Unit(benchmark::kMillisecond);

// The log read from its file in blocks: as the start reads it (the chain
// and the count of bookings, arg 0), and as finorak-protokoll reads it
// (every entry listed and followed into the state of the books, arg 1).
void BM_ReadChangeLogFile(benchmark::State& state) {
    bool listed = state.range(0) != 0;
    ScratchFolder folder;
    const Text& content = LongChangeLog();
    std::ofstream("FINORAK.P93", std::ios::binary) << content;
    Text path = (folder.path / "FINORAK.P93").string();
    for (auto _ : state) {
        store::LogReading reading;
        store::LoggedCount count;
        store::LoggedBooks books;
        std::string listing;
        std::size_t listedSize = 0;
        if (listed) {
            store::ListEntriesAhead(reading);
            reading.onEntry = [&](const store::LogEntry& entry) {
                store::FollowLoggedEntry(books, entry);
                store::AppendListed(listing, reading, entry);
                // As finorak-protokoll writes it out, in pieces.
                if (listing.size() >= (1 << 16)) {
                    listedSize += listing.size();
                    listing.clear();
                }
            };
        } else {
            reading.onLine = [&count](std::string_view line) { store::FollowCount(count, line); };
        }
        if (store::ReadLogFile(path, reading) != 0 || !reading.check.intact ||
            reading.check.entryCount != kLongLogEntries) {
            state.SkipWithError("the log does not check");
            break;
        }
        benchmark::DoNotOptimize(listedSize += listing.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
    state.SetLabel(listed ? "listed and followed" : "as the start reads it");
}
BENCHMARK(BM_ReadChangeLogFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A printed table of a full year: one line of 95 columns per booking, in
// the two or three writes a report line takes, to a file as the printer.
void BM_PrintFullYearTable(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state)) return;
    setenv("FINORAK_LPT1", (folder.path / "printer.prn").c_str(), 1);
    platform::PrinterOpen();
    const std::string margin(7, ' '), text(60, 'x'), amounts(28, '9');
    for (auto _ : state) {
        for (std::int32_t n = 1; n < kFullFileRecords; ++n) {
            if (platform::PrinterWrite(margin + text) != 0 ||
                platform::PrinterWriteLn(amounts) != 0) {
                state.SkipWithError("printing failed");
                break;
            }
        }
        platform::EndPrintJob();
        std::filesystem::resize_file(folder.path / "printer.prn", 0);
    }
    unsetenv("FINORAK_LPT1");
    state.SetItemsProcessed(state.iterations() * (kFullFileRecords - 1));
}
BENCHMARK(BM_PrintFullYearTable)->Unit(benchmark::kMillisecond);

// The same table into a PDF file through the "pdf:" printer, a sheet for
// every 63 lines: about 520 pages drawn and written as they come out.
void BM_PrintFullYearTableAsPdf(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state)) return;
    setenv("FINORAK_LPT1", ("pdf:" + (folder.path / "pdf").string()).c_str(), 1);
    platform::PrinterOpen();
    const std::string line = std::string(7, ' ') + std::string(60, 'x') + std::string(28, '9');
    for (auto _ : state) {
        platform::PrinterWrite("\x1b@\x1bM");
        for (std::int32_t n = 1; n < kFullFileRecords; ++n) {
            if (platform::PrinterWriteLn(line) != 0 ||
                (n % 63 == 0 && platform::PrinterSheetEnd() != 0)) {
                state.SkipWithError("printing failed");
                break;
            }
        }
        if (platform::EndPrintJob() != 0) state.SkipWithError("no PDF file");
        std::filesystem::remove_all(folder.path / "pdf");
    }
    unsetenv("FINORAK_LPT1");
    state.SetItemsProcessed(state.iterations() * (kFullFileRecords - 1));
}
BENCHMARK(BM_PrintFullYearTableAsPdf)->Unit(benchmark::kMillisecond);

// A window over the whole screen: the area saved, frame and title drawn,
// interior cleared, then the screen put back.
void BM_FullScreenWindow(benchmark::State& state) {
    ui::InitScreen();
    for (auto _ : state) {
        ui::OpenWindow(1, 1, 80, 25, 0x1E, 0x1F, " Benchmark ", 0x1E);
        ui::CloseWindow();
    }
    benchmark::DoNotOptimize(platform::VideoMemory);
}
BENCHMARK(BM_FullScreenWindow);

void BM_ClearScreen(benchmark::State& state) {
    platform::SetWindow(1, 1, 80, 25);
    for (auto _ : state) {
        platform::ClrScr();
        benchmark::DoNotOptimize(platform::VideoMemory);
    }
}
BENCHMARK(BM_ClearScreen);

// A report page written through the console: 23 lines of 79 characters that
// wrap and scroll the window.
void BM_WriteReportPage(benchmark::State& state) {
    platform::SetWindow(1, 1, 80, 25);
    const std::string line(79, 'x');
    for (auto _ : state)
        for (int i = 0; i < 23; ++i) platform::WriteLn(line);
    benchmark::DoNotOptimize(platform::VideoMemory);
}
BENCHMARK(BM_WriteReportPage);

// ---- evaluations over a full bookings file ----

// The state start-up leaves for the evaluations: a full bookings file open,
// master data with every account named, the printer writing to a file.
struct FullYear {
    ScratchFolder folder;
    store::MasterDataRecord master{};
    bool ready = false;
    explicit FullYear(benchmark::State& state) {
        if (!Ready(folder, state)) return;
        if (tools::WriteGeneratedBookings("FINORAK.B93", store::kMaxBookings) != 0) {
            state.SkipWithError("cannot write the bookings file");
            return;
        }
        store::MasterData = &master;
        store::SetMasterField(store::kCompanyName, "Benchmark GmbH");
        store::SetMasterField(store::kFullVatRate, "14");
        store::SetMasterField(store::kReducedVatRate, "7");
        store::SetMasterField(store::kPrinterCodes, "27/64/27/77");
        for (int account = 0; account < store::kAccountCount; ++account)
            store::SetMasterField(store::AccountName(account), "Konto " + std::to_string(account));
        for (int account = 1; account <= store::kMoneyAccountCount; ++account)
            store::SetMasterField(store::MoneyAccountName(account),
                                  "Geldkonto " + std::to_string(account));
        platform::Assign(store::BookingsFile, "FINORAK.B93");
        if (platform::Reset(store::BookingsFile, store::kBookingSize) != 0) {
            state.SkipWithError("cannot open the bookings file");
            return;
        }
        store::BookingCount = store::kMaxBookings;
        store::Year = 1993;
        store::YearText = "93";
        reports::SetReportPeriod(false);
        setenv("FINORAK_LPT1", (folder.path / "printer.prn").c_str(), 1);
        platform::PrinterOpen();
        ui::InitScreen();
        ready = true;
    }
    ~FullYear() {
        platform::EndPrintJob();
        platform::Close(store::BookingsFile);
        store::MasterData = nullptr;
        unsetenv("FINORAK_LPT1");
    }
};

// One report from the menu key to the menu: the keys answer every question
// and pause, the print job ends as the main loop ends it.
void RunReport(benchmark::State& state, const std::function<void()>& report, const char* device,
               const std::string& answers) {
    FullYear year(state);
    if (!year.ready) return;
    reports::SelectOutputDevice(false);
    if (std::string(device) == "LPT1") {
        reports::OutputDevice = "LPT1";
        reports::PageLength = 63;
    }
    platform::ScriptOptions keys;
    keys.keys = answers + std::string(4000, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        platform::InstallBackend(platform::MakeScriptBackend(keys, error));
        std::ofstream(year.folder.path / "printer.prn", std::ios::trunc);
        state.ResumeTiming();
        report();
        platform::EndPrintJob();
    }
    state.SetItemsProcessed(state.iterations() * store::kMaxBookings);
}

void RunEvaluation(benchmark::State& state, reports::EvaluationMode mode, const char* device) {
    RunReport(
        state, [mode] { reports::EvaluationReport(mode); }, device, "");
}

void BM_BothTablesToThePrinter(benchmark::State& state) {
    RunEvaluation(state, reports::TablesAndTotal, "LPT1");
}
BENCHMARK(BM_BothTablesToThePrinter)->Unit(benchmark::kMillisecond);

void BM_AccountSumsToThePrinter(benchmark::State& state) {
    RunEvaluation(state, reports::AccountSumsThenTotal, "LPT1");
}
BENCHMARK(BM_AccountSumsToThePrinter)->Unit(benchmark::kMillisecond);

void BM_AccountSumsOnTheScreen(benchmark::State& state) {
    RunEvaluation(state, reports::AccountSumsThenTotal, "CON");
}
BENCHMARK(BM_AccountSumsOnTheScreen)->Unit(benchmark::kMillisecond);

// The other evaluations of the menu: one table, the total result alone
// (both passes, no line), the table of one income account (number 2).
void BM_IncomeTableToThePrinter(benchmark::State& state) {
    RunEvaluation(state, reports::IncomeTable, "LPT1");
}
BENCHMARK(BM_IncomeTableToThePrinter)->Unit(benchmark::kMillisecond);

void BM_TotalResultToThePrinter(benchmark::State& state) {
    RunEvaluation(state, reports::TotalResultOnly, "LPT1");
}
BENCHMARK(BM_TotalResultToThePrinter)->Unit(benchmark::kMillisecond);

void BM_SingleAccountToThePrinter(benchmark::State& state) {
    RunReport(
        state, [] { reports::EvaluationReport(reports::SingleAccount); }, "LPT1", "2{Enter}");
}
BENCHMARK(BM_SingleAccountToThePrinter)->Unit(benchmark::kMillisecond);

// All eight money accounts, RETURN at the choice.
void BM_MoneyLedgerToThePrinter(benchmark::State& state) {
    RunReport(state, reports::MoneyLedgerReport, "LPT1", "{Enter}");
}
BENCHMARK(BM_MoneyLedgerToThePrinter)->Unit(benchmark::kMillisecond);

// ---- the import of bank statements ----

// Master data with money account 1 and account 80, and an empty bookings
// file of 2024, without a change log.
bool WriteImportBooks(benchmark::State& state) {
    store::MasterDataRecord master{};
    store::SetField(master.bytes, store::kFullVatRate, "19");
    store::SetField(master.bytes, store::kReducedVatRate, "7");
    store::SetField(master.bytes, store::AccountName(80), "Telefon");
    store::SetField(master.bytes, store::MoneyAccountName(1), "Girokonto");
    store::SetField(master.bytes, store::MoneyAccountBalance(1), "0");
    store::BookingRecord blank = store::BlankBooking();
    std::filesystem::remove("FINORAK.P24");
    std::ofstream("FINORAK.STD", std::ios::binary)
        .write(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes);
    std::ofstream("FINORAK.B24", std::ios::binary)
        .write(reinterpret_cast<const char*>(blank.bytes), sizeof blank.bytes);
    if (std::filesystem::file_size("FINORAK.B24") == kBookingSize) return true;
    state.SkipWithError("cannot write the books");
    return false;
}

// A camt.053 statement of count entries as a bank writes them, every tenth
// for the telephone rule.
void WriteCamtStatement(const char* name, int count) {
    std::ofstream out(name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
           "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">\n <BkToCstmrStmt>\n  "
           "<Stmt>\n   <Id>1</Id><ElctrncSeqNb>1</ElctrncSeqNb>\n";
    for (int i = 0; i < count; ++i) {
        int day = i % 28 + 1, month = i / 28 % 12 + 1;
        char date[16];
        std::snprintf(date, sizeof date, "2024-%02d-%02d", month, day);
        bool phone = i % 10 == 0;
        out << "   <Ntry>\n    <Amt Ccy=\"EUR\">" << (i % 5000) + 1 << "." << i % 100
            << "</Amt>\n    <CdtDbtInd>" << (i % 3 == 0 ? "CRDT" : "DBIT")
            << "</CdtDbtInd>\n    <Sts><Cd>BOOK</Cd></Sts>\n    <BookgDt><Dt>" << date
            << "</Dt></BookgDt>\n    <ValDt><Dt>" << date << "</Dt></ValDt>\n    <AcctSvcrRef>REF"
            << i << "</AcctSvcrRef>\n    <NtryDtls><TxDtls>\n     <Refs><EndToEndId>E2E-" << i
            << "</EndToEndId></Refs>\n     <RltdPties><Cdtr><Pty><Nm>"
            << (phone ? "Telekom Deutschland GmbH" : "Großhändler Müller &amp; Söhne KG")
            << "</Nm></Pty></Cdtr>\n      <CdtrAcct><Id><IBAN>DE89370400440532013000</IBAN>"
               "</Id></CdtrAcct></RltdPties>\n     <RmtInf><Ustrd>Rechnung "
            << i << " vom " << date
            << " Kundennummer 4711</Ustrd></RmtInf>\n    </TxDtls></NtryDtls>\n   </Ntry>\n";
    }
    out << "  </Stmt>\n </BkToCstmrStmt>\n</Document>\n";
}

// The same entries as a savings bank's CSV.
void WriteCsvStatement(const char* name, int count) {
    std::ofstream out(name, std::ios::binary);
    out << "Buchungstag;Beguenstigter/Zahlungspflichtiger;Verwendungszweck;Kontonummer/IBAN;"
           "Betrag;Waehrung\r\n";
    for (int i = 0; i < count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.24", i % 28 + 1, i / 28 % 12 + 1);
        out << '"' << date << "\";\""
            << (i % 10 == 0 ? "Telekom Deutschland GmbH" : "Müller; Söhne") << "\";\"Rechnung " << i
            << "\";\"DE89370400440532013000\";\"" << (i % 3 ? "-" : "") << (i % 5000) + 1 << ","
            << i % 100 / 10 << i % 10 << "\";\"EUR\"\r\n";
    }
}

constexpr const char* kImportRules =
    "csv\n trenner ;\n datum \"Buchungstag\" TT.MM.JJ\n betrag \"Betrag\"\n"
    " name \"Beguenstigter/Zahlungspflichtiger\"\n zweck \"Verwendungszweck\"\n"
    " iban \"Kontonummer/IBAN\"\n waehrung \"Waehrung\"\n"
    "regel \"Telefon\"\n name telekom\n art A\n konto 80\n satz 19\n text \"Telefon\"\n";

// One import into empty books: open, read, assign, check, store in one
// batch (its two syncs included), compare the balance.
bool ImportOnce(const char* statement, int expected, benchmark::State& state) {
    store::BooksOpening opening = store::OpenBooks("", 2024);
    if (opening.result != store::BooksResult::kOpen) {
        state.SkipWithError("cannot open the books");
        return false;
    }
    import::ImportRequest request;
    request.year = 2024;
    request.moneyAccount = 1;
    request.files = {statement};
    import::ImportOutcome outcome = import::RunImport(request, opening.log);
    if (!outcome.done || outcome.stored != expected) {
        state.SkipWithError(outcome.message.c_str());
        return false;
    }
    return true;
}

// 10,000 entries of a camt.053 (0) or CSV (1) statement.
void BM_ImportStatement(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state)) return;
    bool csv = state.range(0) == 1;
    const char* name = csv ? "auszug.csv" : "auszug.xml";
    csv ? WriteCsvStatement(name, 10000) : WriteCamtStatement(name, 10000);
    std::ofstream("FINORAK.REG") << kImportRules;
    for (auto _ : state) {
        state.PauseTiming();
        bool ready = WriteImportBooks(state);
        state.ResumeTiming();
        if (!ready || !ImportOnce(name, 10000, state)) break;
    }
}
BENCHMARK(BM_ImportStatement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peak memory of an import of a statement of 100,000 entries (refused
// as more than a year holds, after all of them are read), measured in a
// process of its own.
void BM_ImportPeakMemory(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state)) return;
    bool csv = state.range(0) == 1;
    const char* name = csv ? "auszug.csv" : "auszug.xml";
    csv ? WriteCsvStatement(name, 100000) : WriteCamtStatement(name, 100000);
    std::ofstream("FINORAK.REG") << kImportRules;
    long peakKb = 0;
    for (auto _ : state) {
        if (!WriteImportBooks(state)) break;
        pid_t child = fork();
        if (child == 0) {
            store::BooksOpening opening = store::OpenBooks("", 2024);
            import::ImportRequest request;
            request.year = 2024;
            request.moneyAccount = 1;
            request.files = {name};
            import::ImportOutcome outcome = import::RunImport(request, opening.log);
            _exit(!outcome.done && outcome.message.find("100000") != std::string::npos ? 0 : 1);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
            state.SkipWithError("the import did not refuse the statement as expected");
            break;
        }
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_ImportPeakMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- for the tax adviser and the tax office ----

// Master data with rates 14 and 7, every account and money account named,
// and a full year of generated bookings of 1995 (books in DM).
bool WriteTaxBooks(benchmark::State& state) {
    store::MasterDataRecord master{};
    store::SetField(master.bytes, store::kFullVatRate, "14");
    store::SetField(master.bytes, store::kReducedVatRate, "7");
    for (int a = 1; a < store::kAccountCount; ++a)
        store::SetField(master.bytes, store::AccountName(a), "Konto " + std::to_string(a));
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        store::SetField(master.bytes, store::MoneyAccountName(m), "Geld " + std::to_string(m));
        // Enough that every balance at 31.12. still fits the field.
        store::SetField(master.bytes, store::MoneyAccountBalance(m), "5000000.00");
    }
    std::ofstream("FINORAK.STD", std::ios::binary)
        .write(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes);
    if (tools::WriteGeneratedBookings("FINORAK.B95", store::kMaxBookings) == 0) return true;
    state.SkipWithError("cannot write the books");
    return false;
}

// An assignment that gives every account, money account and the transit a
// number, with adviser and client.
exports::AccountAssignment FullAssignment() {
    exports::AccountAssignment a;
    a.chart = "SKR03";
    a.adviser = 1001;
    a.client = 1;
    for (int account = 1; account < store::kAccountCount; ++account) {
        a.accounts[account] = std::to_string(4000 + account);
        a.euerLines[account] = 10 + account % 40;
    }
    for (int m = 1; m <= store::kMoneyAccountCount; ++m)
        a.moneyAccounts[m] = std::to_string(1000 + m);
    a.transit = "1360";
    return a;
}

// Reads the year as every companion program does: both files, the choice
// of bookings, the check of each.
bool ReadTaxYear(exports::ExportData& data, benchmark::State& state) {
    exports::ExportRequest request{"", 1995, "95", 101, 1231};
    std::string message;
    if (exports::ReadExportData(request, data, message)) return true;
    state.SkipWithError(message.c_str());
    return false;
}

// finorak-export --format datev over a full year: read, convert, write the batch.
void BM_DatevBatchFullYear(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteTaxBooks(state)) return;
    exports::AccountAssignment assignment = FullAssignment();
    for (auto _ : state) {
        exports::ExportData data;
        if (!ReadTaxYear(data, state)) break;
        exports::DatevResult result = exports::DatevOfBookings(
            data.bookings, data.master, assignment, {1995, 101, 1231, "19950101000000000"});
        if (!result.refusals.empty()) {
            state.SkipWithError(result.refusals.front().c_str());
            break;
        }
        benchmark::DoNotOptimize(result.text.data());
    }
}
BENCHMARK(BM_DatevBatchFullYear)->Unit(benchmark::kMillisecond);

// finorak-export --format csv (0) and journal (1) over a full year: read,
// convert, the text of the file.
void BM_ExportFullYear(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteTaxBooks(state)) return;
    for (auto _ : state) {
        exports::ExportData data;
        if (!ReadTaxYear(data, state)) break;
        std::string text;
        {
            exports::TextWriter out(text);
            if (state.range(0) == 0) {
                exports::CsvOfBookings(data.bookings, data.master, 1995, out);
            } else {
                exports::JournalBooks books{
                    1995, "DM", 101, reports::MoneyBalancesAt(data.master, data.records, 100)};
                exports::JournalOfBookings(data.bookings, data.master, books, out);
            }
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * store::kMaxBookings);
}
BENCHMARK(BM_ExportFullYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// finorak-steuer ustva --zeitraum JAHR and euer over a full year.
void BM_TaxFormsFullYear(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteTaxBooks(state)) return;
    exports::AccountAssignment assignment = FullAssignment();
    tax::TaxPeriod period;
    tax::ReadTaxPeriod("JAHR", period);
    for (auto _ : state) {
        exports::ExportData data;
        if (!ReadTaxYear(data, state)) break;
        std::string text;
        if (state.range(0) == 0)
            text = tax::VatReturnText(
                tax::VatFiguresOf(data.bookings, data.master, period.firstKey, period.lastKey),
                period, {1995, "Firma", "DM"});
        else
            text = tax::EuerText(tax::EuerFiguresOf(data.bookings, assignment), data.master,
                                 {1995, "Firma", "DM"});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_TaxFormsFullYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// finorak-jahreswechsel over a full year: read, the balances at 31.12., the
// new master data written through the store into a directory of its own
// (its log entry and syncs included).
void BM_YearChangeFullYear(benchmark::State& state) {
    ScratchFolder folder;
    if (!Ready(folder, state) || !WriteTaxBooks(state)) return;
    std::filesystem::create_directory("NEU");
    for (auto _ : state) {
        exports::ExportData data;
        if (!ReadTaxYear(data, state)) break;
        store::MasterDataRecord carried{};
        std::string message;
        if (!tax::CarriedMasterData(data.master,
                                    reports::MoneyBalancesAt(data.master, data.records, 1231),
                                    carried, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
        store::BooksOpening opening = store::OpenBooks("NEU", 1996, {&data.master, true});
        bool replaced = false;
        if (opening.result != store::BooksResult::kOpen ||
            store::StoreMasterData(carried, replaced) != 0) {
            state.SkipWithError("cannot write the new master data");
            break;
        }
    }
}
BENCHMARK(BM_YearChangeFullYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
