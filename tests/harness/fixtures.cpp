/*
 * Builds the file contents and key scripts that harness runs start from. SmallYear and
 * UnsortedYear pair file names with bytes ready for WriteAll, and the key functions return script
 * text for the child to parse. StoreStatementBatch differs in that it stores into the books open
 * in the calling process. Menu scripts move by relative steps, so where they land depends on the
 * item chosen before.
 */
#include "harness/fixtures.h"

#include <algorithm>

#include "platform/terminal/script_backend.h"
#include "store/book_writes.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/master_data.h"

namespace harness {

std::string MasterBytes() {
    std::string record(store::kMasterDataSize, '\0');
    testsupport::PutText(record, store::kCompanyName.offset, "Harness GmbH");
    testsupport::PutText(record, store::kFullVatRate.offset, "14");
    testsupport::PutText(record, store::kReducedVatRate.offset, "7");
    testsupport::PutText(record, store::kPrinterCodes.offset, "27/64");
    testsupport::PutText(record, store::AccountName(0).offset, "Neutrales Konto");
    testsupport::PutText(record, store::AccountName(7).offset, "Honorare");
    testsupport::PutText(record, store::AccountName(61).offset, "Miete");
    testsupport::PutText(record, store::MoneyAccountName(1).offset, "Kasse");
    testsupport::PutText(record, store::MoneyAccountBalance(1).offset, "100");
    return record;
}

Files SmallYear(int count) {
    std::vector<testsupport::BookingTexts> bookings;
    for (int k = 1; k <= count; ++k)
        bookings.push_back({"B" + std::to_string(k), "E", "02.03.", std::to_string(k * 10), "14",
                            "7", "1", "Honorar " + std::to_string(k)});
    // The names stand in ascending order, as ReadAll sorts them, so the result can be compared
    // directly with a directory read back.
    return {{"FINORAK.B93", testsupport::BookingsFileOf(bookings)}, {"FINORAK.STD", MasterBytes()}};
}

Files UnsortedYear() {
    std::vector<testsupport::BookingTexts> bookings;
    // The date doubles as the booking's text, which tells the records apart after a sort although
    // all share voucher U.
    for (const char* date : {"05.06.", "02.03.", "31.12.", "01.01."})
        bookings.push_back({"U", "E", date, "10", "14", "7", "1", date});
    bookings.push_back({});  // every field empty
    return {{"FINORAK.B93", testsupport::BookingsFileOf(bookings)}, {"FINORAK.STD", MasterBytes()}};
}

namespace {

const std::vector<std::pair<std::string, std::string>>& StatementEntries() {
    static const std::vector<std::pair<std::string, std::string>> entries = {
        {"AUSZUG-7/1", "Zinsen"}, {"AUSZUG-7/2", "Gebuehr"}, {"AUSZUG-7/3", "Erstattung"}};
    return entries;
}

store::BookingRecord StatementBooking(const std::string& text) {
    return testsupport::BookingOf({"K7", "A", "30.06.", "12.34", "14", "61", "1", text});
}

}  // namespace

platform::IoResult StoreStatementBatch() {
    std::vector<store::LoggedReference> stored;
    // A log that cannot be read ends the import here, before anything is stored.
    platform::IoResult code = store::ReadLoggedReferences(stored);
    if (code != 0) return code;
    std::vector<store::NewBooking> batch;
    for (const auto& [reference, text] : StatementEntries()) {
        if (std::any_of(stored.begin(), stored.end(),
                        [&](const auto& logged) { return logged.reference == reference; }))
            continue;
        // The reference goes along with the booking because the next run compares it. With
        // AUSZUG-7/1 already logged, the batch holds 7/2 and 7/3.
        batch.push_back({StatementBooking(text), reference});
    }
    return store::StoreNewBookings(batch);
}

// One Down reaches the second item only if the menu opens on the first, as it does in a new
// program or after TourSteps, whose last choice is item 1.
std::string SortKeys() { return "E{Left}{Down}{Enter}"; }

std::string OpenNewBookingKeys() { return "{Right}{Right}{Enter}{Enter}{Space}"; }

std::string NewBookingFieldKeys() {
    return "B9{Enter}A{Enter}4.5{Enter}250{Enter}14{Enter}61{Enter}1{Enter}Miete Juni{Enter}";
}

std::string NewBookingKeys() { return OpenNewBookingKeys() + NewBookingFieldKeys() + "{Esc}"; }

// The first Enter confirms the number, three more pass voucher, kind and date, and the five behind
// the amount pass gross, rate, account, money account and text.
std::string ChangeBookingKeys(int number, const std::string& amount) {
    return "{Right}{Right}{Enter}{Down}{Enter}" + std::to_string(number) +
           "{Enter}{Enter}{Enter}{Enter}" + amount + "{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}";
}

std::string MasterSaveKeys() { return "{Right}{Enter}{Enter}Neue Firma{Esc}j"; }

namespace {

// Chooses item target of the menu that opens with keys (its hot letter) and
// has count items; the drop-down opens on the item chosen last, cut to its
// count, so the steps keep track of it.
class MenuChoices {
  public:
    std::string Choose(const std::string& keys, int target, int count) {
        int shown = std::min(std::max(last_, 1), count);
        last_ = target;
        std::string script = keys;
        for (int i = 0; i < (target - shown + count) % count; ++i) script += "{Down}";
        return script + "{Enter}";
    }

  private:
    int last_ = 1;
};

}  // namespace

std::vector<std::string> TourSteps() {
    // All steps share this one record of the last choice, so they work only in a newly started
    // program, run in order with none left out.
    MenuChoices menu;
    std::vector<std::string> steps;
    for (int page = 1; page <= 7; ++page) steps.push_back(menu.Choose("S", page, 7));
    for (int help = 1; help <= 2; ++help) steps.push_back(menu.Choose("I", help, 5));
    steps.push_back(menu.Choose("B", 1, 3));
    steps.push_back(menu.Choose("B", 2, 3) + "1{Enter}{PgDn}{PgDn}");
    steps.push_back(menu.Choose("B", 3, 3) + "{Space}");
    for (int report = 1; report <= 9; ++report) {
        std::string step = menu.Choose("A", report, 9);
        if (report == 5) step += "7{Enter}";
        if (report == 7) step += "{Enter}";
        if (report == 8) step += "{Enter}{Enter}";
        steps.push_back(step);
    }
    // The last menu's hot letter, then one to the left.
    steps.push_back(menu.Choose("E{Left}", 1, 2) + "Honorar{Enter}");
    return steps;
}

int KeyCount(const std::string& keys) {
    std::vector<platform::ScriptItem> items;
    std::string error;
    // This is the parser the child uses too, so the count matches the events it will be given.
    platform::ParseKeyScript(keys, items, error);
    return static_cast<int>(items.size());
}

}  // namespace harness
