#include "export/export_fixture.h"

#include <fstream>

#include "platform/cp437.h"

namespace exporttest {

namespace {

void Put(std::uint8_t* record, store::TextField field, const char* utf8) {
    store::SetField(record, field, platform::Utf8ToCp437(utf8));
}

void WriteBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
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
    WriteBytes(folder / "FINORAK.STD", master.bytes, sizeof master.bytes);
    std::vector<store::BookingRecord> records(1, store::BlankBooking());
    for (const BookingTexts& b : bookings) {
        store::BookingRecord record = store::BlankBooking();
        if (b.voucher != nullptr) {
            const char* texts[] = {b.voucher, b.kind,    b.date,  b.gross,
                                   b.rate,    b.account, b.money, b.text};
            for (int i = 0; i < 8; ++i) Put(record.bytes, store::kBookingFields[i], texts[i]);
        }
        records.push_back(record);
    }
    WriteBytes(folder / (std::string("FINORAK.B") + yearDigits), records.data(),
               records.size() * sizeof(store::BookingRecord));
}

std::vector<BookingTexts> FixtureBookings() {
    return {
        {"R-1", "E", "15.03.", "114.00", "14", "1", "1", "Verkauf Ware"},
        {"Q;2", "A", "20.03.", "10.00", "7", "61", "2", "Papier; Stifte"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"3", "E", "01.04.", "500", "0", "2", "2", "Miete \"April\""},
        {"U1", "A", "05.05.", "200", "0", "0", "2", "Umbuchung zur Kasse"},
        {"U1", "E", "05.05.", "200", "0", "0", "1", "Umbuchung von der Bank"},
        {"7", "A", "31.12.", "50.5", "14", "62", "", "Porto Ende"},
    };
}

testsupport::ShellRun RunExport(const std::filesystem::path& folder, const std::string& arguments) {
    return testsupport::RunShell("cd '" + folder.string() + "' && '" FINORAK_EXPORT_BINARY "' " +
                                 arguments);
}

}  // namespace exporttest
