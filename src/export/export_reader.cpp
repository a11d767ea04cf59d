/*
 * Loads the master data and one year's bookings, picks those of the period and gathers warnings
 * about them, and writes a finished export text to disk. ReadExportData goes in a fixed order:
 * bookings path, master data, bookings, choice, warnings. A failure in the first three steps ends
 * it with a message, whereas a warning never stops the export. The chosen bookings point into
 * data.records, so that vector must not be resized or cleared while they are in use.
 */
#include "export/export_reader.h"

#include "bookings/booking_check.h"
#include "export/export_texts.h"
#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "store/books_location.h"
#include "store/data_state.h"
#include "store/file_problems.h"
#include "store/open_books.h"

namespace exports {

namespace {

// The result is false in every case, so that a caller can end with "code == 0 || Fail(...)" and
// leave message untouched on success.
bool Fail(std::string& message, const Text& path, platform::IoResult code) {
    message = platform::Cp437ToUtf8(path) + ": " + store::FileProblem(code);
    return false;
}

platform::IoResult OpenReadOnly(const Text& dosName, std::size_t recordSize,
                                platform::DosFile& file) {
    platform::Assign(file, dosName);
    return platform::Reset(file, recordSize, platform::OpenMode::ReadOnly);
}

// After a failed open the read is skipped, so the code reported is that of the first step that
// failed. Close runs on either path, and its own outcome is not looked at.
bool ReadMasterData(const Text& path, store::MasterDataRecord& master, std::string& message) {
    platform::DosFile file;
    platform::IoResult code = OpenReadOnly(path, store::kMasterDataSize, file);
    if (code == 0) code = platform::ReadRecord(file, &master);
    platform::Close(file);
    return code == 0 || Fail(message, path, code);
}

// Record 0 and the bookings behind it, as far as the file holds whole records
// and the program would show them; a file with more records than that is
// named in a warning.
bool ReadBookingRecords(const Text& path, std::vector<store::BookingRecord>& records,
                        ExportData& data, std::string& message) {
    platform::DosFile file;
    platform::IoResult code = OpenReadOnly(path, store::kBookingSize, file);
    std::int32_t count = 0;
    if (code == 0) code = platform::FileSize(file, count);
    if (code == 0) {
        // count includes the reserved record 0, hence the + 1 here and the count - 1 in the text.
        // A file of kMaxBookings + 3 records is reported with kMaxBookings + 2 bookings and cut to
        // kMaxBookings + 1 records.
        if (count > store::kMaxBookings + 1) {
            data.warnings.push_back("Warnung: " + platform::Cp437ToUtf8(path) + " hält " +
                                    std::to_string(count - 1) + " Buchungen, mehr als die " +
                                    std::to_string(store::kMaxBookings) +
                                    ", die das Programm kennt; nur die ersten " +
                                    std::to_string(store::kMaxBookings) + " werden ausgegeben.");
            count = store::kMaxBookings + 1;
        }
        records.resize(static_cast<std::size_t>(count));
        // done counts bytes, not records. For an empty file nothing is read, both sides of the
        // comparison below are 0, and the result is success with no records.
        std::size_t done = 0;
        if (count > 0)
            code = platform::BlockRead(file, records.data(), records.size() * store::kBookingSize,
                                       done);
        // A read that reports success but delivers too little becomes an error, since the unfilled
        // records would otherwise pass for bookings.
        if (code == 0 && done != records.size() * store::kBookingSize)
            code = platform::kReadBeyondEnd;
    }
    platform::Close(file);
    return code == 0 || Fail(message, path, code);
}

// The faults of the booking check in words, one per bit.
constexpr struct {
    // A single bit of the mask. The order of the table is the order of the words in a warning.
    bookings::BookingErrors bit;
    std::string_view words;
} kFaultWords[] = {
    {bookings::ErrKind, "Art nicht E oder A"},
    {bookings::ErrDate, "Datum falsch"},
    {bookings::ErrRateText, "MWSt.-Satz falsch"},
    {bookings::ErrMasterRates, "MWSt.-Sätze der Stammdaten falsch"},
    {bookings::ErrRateNotAllowed, "MWSt.-Satz unzulässig"},
    {bookings::ErrAccount, "Konto-Nr. falsch"},
    {bookings::ErrMoneyAccount, "Geldkonto-Nr. falsch"},
    {bookings::ErrAmount, "Betrag falsch"},
};

// The bookings on the neutral account with a rate: exported without tax.
void WarnOfNeutralRates(ExportData& data) {
    // The tax was already left out when the booking was made, so this only reports it. An account
    // that does not read is -1 and a rate that does not read is 0, and neither is named here.
    for (const ExportBooking& b : data.bookings)
        if (b.account == 0 && b.rate != 0)
            data.warnings.push_back(
                "Warnung: Buchung Nr. " + std::to_string(b.number) +
                " steht auf dem neutralen Konto 0 mit MWSt.-Satz " + ShortDecimalComma(b.rate) +
                " %; sie wird wie in den Auswertungen ohne Steuer ausgegeben, ihr Bruttobetrag "
                "als Umbuchung zwischen Geldkonten.");
}

// The bookings that the booking form would call faulty; a chosen booking
// has an amount.
void WarnOfFaultyBookings(const std::vector<store::BookingRecord>& records, ExportData& data) {
    for (const ExportBooking& b : data.bookings) {
        // The record number serves as the index, because index 0 holds the reserved record. The
        // check sees the record as stored, not the trimmed values of b.
        bookings::BookingErrors errors = bookings::ValidateNonZeroBooking(
            records[static_cast<std::size_t>(b.number)], data.master);
        if (errors == 0) continue;
        std::string words;
        // Date and account both wrong give "Datum falsch, Konto-Nr. falsch".
        for (const auto& fault : kFaultWords)
            if (errors & fault.bit) words += (words.empty() ? "" : ", ") + std::string(fault.words);
        data.warnings.push_back("Warnung: Buchung Nr. " + std::to_string(b.number) +
                                " ist fehlerhaft: " + words);
    }
}

}  // namespace

bool ReadExportMasterData(const Text& directory, store::MasterDataRecord& master,
                          std::string& message) {
    Text path;
    platform::IoResult code = platform::FullPath(store::MasterDataName(directory), path);
    // path may hold nothing useful after a failure, so the message names the directory.
    if (code != 0) return Fail(message, directory, code);
    return ReadMasterData(path, master, message);
}

bool ReadExportData(const ExportRequest& request, ExportData& data, std::string& message) {
    Text bookingsPath;
    platform::IoResult code =
        platform::FullPath(store::BookingsName(request.directory, request.yearText), bookingsPath);
    if (code != 0) return Fail(message, request.directory, code);
    if (!ReadExportMasterData(request.directory, data.master, message)) return false;
    if (!ReadBookingRecords(bookingsPath, data.records, data, message)) return false;
    const std::vector<store::BookingRecord>& records = data.records;

    bool inUse = false;
    // A check that itself fails gives no warning and does not stop the export. The files have been
    // read by this point.
    if (store::BooksInUse(request.directory, inUse) == 0 && inUse)
        data.warnings.push_back(
            "Warnung: Das Programm FINORAK bearbeitet die Buchungsdaten in diesem Verzeichnis "
            "gerade; die Ausgabe zeigt den Stand der Dateien in diesem Augenblick.");
    // Needs the records complete: the bookings keep pointers to them. Both warning passes below go
    // through this list, and the first also needs data.master.
    data.bookings = SelectBookings(records, request.firstKey, request.lastKey);
    WarnOfFaultyBookings(records, data);
    WarnOfNeutralRates(data);
    return true;
}

bool WriteExportFile(const std::string& utf8Name, const std::string& text, std::string& message) {
    // The platform takes the name in code page 437, while the message keeps the UTF-8 name as
    // given. The bytes of text are handed over unconverted.
    platform::IoResult code =
        platform::ReplaceFile(platform::Utf8ToCp437(utf8Name), text.data(), text.size());
    if (code == 0) return true;
    message = utf8Name + ": kann nicht geschrieben werden (" + store::FileProblem(code) + ")";
    return false;
}

}  // namespace exports
