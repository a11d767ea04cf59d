/*
 * Gives import tests a small set of books for one year, runs the import program inside their
 * folder and reads back the bookings found there. WriteEmptyBooks stores the master data and a
 * single blank booking, and StoredBookings relies on that blank one being first in the file.
 * FieldText turns a stored field into UTF-8 for comparing.
 */
#include "import/books_fixture.h"

#include <cstring>

#include "platform/cp437.h"
#include "support/master_data.h"

namespace importtest {

store::MasterDataRecord ImportMasterData() {
    // Fields without a text below stay zero bytes.
    std::string bytes(store::kMasterDataSize, '\0');
    testsupport::PutText(bytes, store::kCompanyName.offset, "Import-Test");
    testsupport::PutText(bytes, store::kFullVatRate.offset, "19");
    testsupport::PutText(bytes, store::kReducedVatRate.offset, "7");
    testsupport::PutText(bytes, store::AccountName(0).offset, "Neutrales Konto");
    testsupport::PutText(bytes, store::AccountName(1).offset, "Honorare");
    testsupport::PutText(bytes, store::AccountName(2).offset, "Mieten");
    testsupport::PutText(bytes, store::AccountName(80).offset, "Telefon");
    testsupport::PutText(bytes, store::AccountName(85).offset, "Energie");
    testsupport::PutText(bytes, store::MoneyAccountName(1).offset, "Girokonto");
    testsupport::PutText(bytes, store::MoneyAccountBalance(1).offset, "1000.00");
    store::MasterDataRecord master{};
    std::memcpy(master.bytes, bytes.data(), store::kMasterDataSize);
    return master;
}

void WriteEmptyBooks(const std::filesystem::path& folder) {
    store::MasterDataRecord master = ImportMasterData();
    testsupport::WriteFile(
        folder / "FINORAK.STD",
        std::string_view(reinterpret_cast<const char*>(master.bytes), store::kMasterDataSize));
    store::BookingRecord blank = store::BlankBooking();
    testsupport::WriteFile(
        folder / "FINORAK.B24",
        std::string_view(reinterpret_cast<const char*>(blank.bytes), store::kBookingSize));
}

std::vector<store::BookingRecord> StoredBookings(const std::filesystem::path& folder) {
    std::string bytes = testsupport::ReadFile(folder / "FINORAK.B24");
    std::vector<store::BookingRecord> records;
    // Starts one record in, behind the blank booking: three whole records give two bookings, the
    // blank one alone gives none. A tail shorter than a record is left out.
    for (std::size_t at = store::kBookingSize; at + store::kBookingSize <= bytes.size();
         at += store::kBookingSize) {
        records.emplace_back();
        std::memcpy(records.back().bytes, bytes.data() + at, store::kBookingSize);
    }
    return records;
}

std::string FieldText(const store::BookingRecord& record, store::TextField field) {
    return platform::Cp437ToUtf8(store::GetField(record.bytes, field));
}

testsupport::ShellRun RunImport(const std::filesystem::path& folder, const std::string& arguments) {
    // With && the import does not run when the folder cannot be entered. The arguments reach the
    // shell as they are, so the caller does any quoting; the folder's path must not contain a
    // single quote.
    return testsupport::RunShell("cd '" + folder.string() + "' && '" FINORAK_IMPORT_BINARY "' " +
                                 arguments);
}

}  // namespace importtest
