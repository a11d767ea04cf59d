#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bookings/booking_check.h"
#include "bookings/booking_form.h"
#include "export/export_booking.h"
#include "fuzz/import_targets.h"
#include "platform/printer/escp_interpreter.h"
#include "platform/printer/pdf_writer.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/terminal_map.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/change_log.h"
#include "store/change_log_listing.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "store/records.h"

namespace fuzzing {

namespace {

// The first 72 bytes are a booking, the rest the start of a master data
// record (zeros behind it): every field of both is read, the booking is
// checked against the master data and prepared for the export.
void RecordReaders(const std::uint8_t* data, std::size_t size) {
    store::BookingRecord booking{};
    if (size > 0) std::memcpy(booking.bytes, data, std::min(size, store::kBookingSize));
    static store::MasterDataRecord master;
    std::memset(master.bytes, 0, sizeof master.bytes);
    if (size > store::kBookingSize)
        std::memcpy(master.bytes, data + store::kBookingSize,
                    std::min(size - store::kBookingSize, store::kMasterDataSize));
    for (store::TextField field : store::kBookingFields)
        Require(store::GetField(booking.bytes, field).size() <= field.capacity);
    for (int a = 0; a < store::kAccountCount; ++a)
        Require(store::GetField(master.bytes, store::AccountName(a)).size() <= 25);
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        store::GetField(master.bytes, store::MoneyAccountName(m));
        store::GetField(master.bytes, store::MoneyAccountBalance(m));
    }
    store::MasterDataRecord* previous = store::MasterData;
    store::MasterData = &master;
    store::BookingBuffer = booking;
    bookings::ValidateBooking();
    bookings::AmountIsZero(store::GetField(booking.bytes, store::kGrossAmount));
    std::vector<store::BookingRecord> records{store::BlankBooking(), booking};
    for (const exports::ExportBooking& chosen : exports::SelectBookings(records, 101, 1231)) {
        exports::AccountNameOf(master, chosen.account);
        exports::MoneyAccountNameOf(master, chosen.moneyAccount);
    }
    store::MasterData = previous;
}

void NumberReaders(const std::uint8_t* data, std::size_t size) {
    std::string_view text = Bytes(data, size);
    std::int32_t whole = 0;
    bool wholeReads = store::ParseInteger(text, whole);
    if (!wholeReads) Require(whole == 0);
    std::int32_t generalWhole = 0;
    Require(store::ParseIntegerGeneral(text, generalWhole) == wholeReads && generalWhole == whole);
    store::IntToText(whole, 10);
    double value = 0;
    bool reads = store::ParseDecimal(text, value);
    if (!reads) Require(value == 0);
    // The quick ways for common amounts give what the general ones give,
    // to the bit and to the byte.
    double general = 0;
    Require(store::ParseDecimalGeneral(text, general) == reads);
    Require(std::memcmp(&general, &value, sizeof value) == 0);
    double bits = 0;
    if (size >= sizeof bits) std::memcpy(&bits, data, sizeof bits);
    for (double number : {value, bits})
        for (std::int16_t decimals : {0, 2, 4})
            Require(store::RealToText(number, 10, decimals) ==
                    store::RealToTextGeneral(number, 10, decimals));
    // A booked amount is the amount read and rounded to the cent, and
    // rounding it again leaves it as it is.
    double booked =
        reads && std::fabs(general) < store::kAmountLimit ? store::RoundDecimal(general, 2) : 0;
    double quickBooked = store::BookedAmount(text);
    Require(std::memcmp(&booked, &quickBooked, sizeof booked) == 0);
    double again = store::RoundDecimal(quickBooked, 2);
    Require(std::memcmp(&again, &quickBooked, sizeof again) == 0);
}

void PrinterCodes(const std::uint8_t* data, std::size_t size) {
    reports::ParsePrinterCodes(Bytes(data, size));
}

// The input as characters the terminal delivered (UTF-32 from 4 bytes each
// would miss the short sequences, so each byte is one character).
void KeySequences(const std::uint8_t* data, std::size_t size) {
    std::u32string body;
    for (std::size_t i = 0; i < size; ++i) body += static_cast<char32_t>(data[i]);
    platform::KeyStroke key{};
    if (!body.empty()) {
        platform::MapCharacter(body[0], key);
        platform::StartsEscapeSequence(body[0]);
    }
    platform::EscapeSequenceComplete(body);
    platform::MapEscapeSequence(body, key);
    if (platform::IsMouseReport(body)) {
        platform::MouseTracking tracking;
        platform::InputEvent event;
        platform::DecodeMouseReport(body, tracking, event);
        platform::DecodeMouseReport(body, tracking, event);
    }
    platform::MapKeyName(Bytes(data, size), key);
}

void KeyScripts(const std::uint8_t* data, std::size_t size) {
    std::vector<platform::ScriptItem> items;
    std::string error;
    if (!platform::ParseKeyScript(Bytes(data, size), items, error)) Require(!error.empty());
}

void DateCompletions(const std::uint8_t* data, std::size_t size) {
    Text typed(Bytes(data, size));
    Text period = typed;
    std::int16_t key = reports::CompletePeriodDate(period);
    if (key != 0) {
        Require(period.size() == 6 && key >= 101 && key <= 1231);
        Require(reports::PeriodKey(period) == key);
    }
    bookings::CompleteDate(typed);
}

void LogReader(const std::uint8_t* data, std::size_t size) {
    std::string_view content = Bytes(data, size);
    store::LogCheck check = store::CheckLog(content);
    Require(check.entries.size() <= static_cast<std::size_t>(check.entryCount) + 1);
    if (!check.intact) store::DescribeFirstBadEntry(check);
    store::LogEntry entry;
    store::ParseLogEntry(content, entry);
    Text bytes;
    store::BytesOfHex(content, bytes);
}

// The listing of any log, whole and for one booking, as finorak-protokoll
// shows it; the first two bytes choose the booking.
void LogListing(const std::uint8_t* data, std::size_t size) {
    std::string_view content = Bytes(data, size);
    std::int16_t booking = 0;
    if (size >= 2) {
        booking = static_cast<std::int16_t>((data[0] << 8 | data[1]) & 0x7fff);
        content.remove_prefix(2);
    }
    store::LogCheck check = store::CheckLog(content);
    store::ChangeLogListing(check);
    store::ChangeLogListing(check, booking);
}

// Saved printer bytes, as finorak-pdf reads them: fed in pieces split
// where the first byte says, so that commands cut between two pieces are
// met, then drawn into a PDF whose bytes go nowhere.
bool Discard(void*, std::string_view) { return true; }

void PrinterToPdf(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = Bytes(data, size);
    std::size_t piece = size > 0 ? data[0] % 16 + 1 : 1;
    platform::EscpPrinter printer;
    platform::EscpStart(printer);
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        platform::EscpFeed(printer, bytes.substr(at, piece));
    platform::EscpFinish(printer);
    platform::PdfDocument document;
    platform::PdfInfo info;
    info.title = "fuzz";
    Require(platform::PdfBegin(document, info, Discard, nullptr) == platform::PdfResult::Done);
    for (const platform::EscpPage& page : printer.pages) {
        Require(!page.glyphs.empty() && page.glyphs.size() <= platform::kEscpMostGlyphs);
        for (const platform::EscpGlyph& glyph : page.glyphs)
            Require(glyph.line < platform::kEscpLinesPerPage && glyph.x >= 0 &&
                    glyph.x + glyph.width <= platform::kEscpLineWidth && glyph.byte >= 32);
        Require(platform::PdfAddPage(document, page) == platform::PdfResult::Done);
    }
    Require(platform::PdfEnd(document) == platform::PdfResult::Done);
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"records", RecordReaders},      {"numbers", NumberReaders},
        {"printer_codes", PrinterCodes}, {"key_sequences", KeySequences},
        {"key_scripts", KeyScripts},     {"dates", DateCompletions},
        {"change_log", LogReader},       {"change_log_listing", LogListing},
        {"printer_pdf", PrinterToPdf},   {"import_rules", ImportRulesReader},
        {"bank_csv", BankCsvReader},     {"camt", CamtReader},
    };
    return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : FuzzTargets())
        if (target.name == name) return &target;
    return nullptr;
}

}  // namespace fuzzing
