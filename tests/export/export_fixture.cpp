/*
 * Builds the books the export tests work on and starts the exporter against them. The master
 * record is filled field by field from UTF-8 texts that are turned into code page 437, then
 * written beside the bookings file of one year. RunExport only runs the binary inside a folder, so
 * WriteBooks has to come first wherever a run is meant to find books.
 */
#include "export/export_fixture.h"

#include "platform/cp437.h"

namespace exporttest {

namespace {

void Put(std::uint8_t* record, store::TextField field, const char* utf8) {
    store::SetField(record, field, platform::Utf8ToCp437(utf8));
}

}  // namespace

store::MasterDataRecord FixtureMasterData() {
    store::MasterDataRecord master{};
    Put(master.bytes, store::kCompanyName, "Firma Muster");
    Put(master.bytes, store::kFullVatRate, "14");
    Put(master.bytes, store::kReducedVatRate, "7");
    Put(master.bytes, store::AccountName(0), "Neutrales Konto");
    Put(master.bytes, store::AccountName(1), "Erlöse");
    Put(master.bytes, store::AccountName(2), "Miete; Nebenkosten");
    Put(master.bytes, store::AccountName(61), "Bürobedarf");
    Put(master.bytes, store::AccountName(62), "Porto \"Ausland\"");
    Put(master.bytes, store::MoneyAccountName(1), "Kasse");
    Put(master.bytes, store::MoneyAccountBalance(1), "100.00");
    Put(master.bytes, store::MoneyAccountName(2), "Girokonto: Sparkasse");
    return master;
}

void WriteBooks(const std::filesystem::path& folder, const std::vector<BookingTexts>& bookings,
                const char* yearDigits) {
    store::MasterDataRecord master = FixtureMasterData();
    testsupport::WriteFile(
        folder / "FINORAK.STD",
        std::string_view(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes));
    // The digits choose only the file name, "95" giving FINORAK.B95; the bookings themselves carry
    // day and month but no year.
    testsupport::WriteFile(folder / (std::string("FINORAK.B") + yearDigits),
                           testsupport::BookingsFileOf(bookings));
}

std::vector<BookingTexts> FixtureBookings() {
    // The order matters: the deleted booking holds number 3, the last one is 7, and a booking
    // appended by a test becomes 8.
    return {
        {"R-1", "E", "15.03.", "114.00", "14", "1", "1", "Verkauf Ware"},
        {"Q;2", "A", "20.03.", "10.00", "7", "61", "2", "Papier; Stifte"},
        testsupport::DeletedBooking(),
        {"3", "E", "01.04.", "500", "0", "2", "2", "Miete \"April\""},
        {"U1", "A", "05.05.", "200", "0", "0", "2", "Umbuchung zur Kasse"},
        {"U1", "E", "05.05.", "200", "0", "0", "1", "Umbuchung von der Bank"},
        {"7", "A", "31.12.", "50.5", "14", "62", "", "Porto Ende"},
    };
}

testsupport::ShellRun RunExport(const std::filesystem::path& folder, const std::string& arguments) {
    // The folder is quoted but the arguments are not, so the shell splits them and a test can add
    // a redirection such as >/dev/full.
    return testsupport::RunShell("cd '" + folder.string() + "' && '" FINORAK_EXPORT_BINARY "' " +
                                 arguments);
}

}  // namespace exporttest
