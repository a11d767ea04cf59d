/*
 * Provides the early checks and settings of a program run and the contents of a new master data
 * file. MemoryCheck and ProgramSetUp run once, before the first dialog; SetDefaultMasterData is
 * called only when the directory dialog creates a missing file.
 */
#include "frame/startup.h"

#include "frame/termination.h"
#include "frame/title_area.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/records.h"

namespace frame {

namespace {
constexpr std::size_t kMinFreeMemory = 8000;
}  // namespace

void MemoryCheck() {
    // Exactly kMinFreeMemory bytes is still enough.
    if (platform::MaxAvail() >= kMinFreeMemory) return;
    platform::WriteLn();
    platform::WriteLn("Nicht genug freier Speicher für das Programm vorhanden!"_cp);
    platform::WriteLn();
    platform::EndProgram(platform::kExitNoMemory);
}

void ProgramSetUp() {
    platform::TextAttr = 0x07;
    reports::SelectOutputDevice(false);
    platform::ClrScr();
    // Drawn after ClrScr, which would otherwise wipe the title away.
    DrawTitleArea();
    reports::SetReportPeriod(false);
}

void SetDefaultMasterData() {
    // Skips the first 25 characters and takes at most 30: a notice of 40 characters gives its last
    // 15. The size test keeps substr from throwing on a shorter notice.
    std::string_view company = ProgramNotice.size() > 25 ? ProgramNotice.substr(25, 30) : "";
    store::SetMasterField(store::kCompanyName, company);
    store::SetMasterField(store::kFullVatRate, "14");
    store::SetMasterField(store::kReducedVatRate, "7");
    store::SetMasterField(store::kPrinterCodes, "27/64/27/77");
    store::SetMasterField(store::AccountName(0), "Neutrales Konto");
    // Account 0 has its fixed name and counts towards kAccountCount, so this loop stops before the
    // count, while the two loops below start at 1 and include theirs.
    for (int account = 1; account < store::kAccountCount; ++account)
        store::SetMasterField(store::AccountName(account), "");
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        store::SetMasterField(store::MoneyAccountName(m), "");
        store::SetMasterField(store::MoneyAccountBalance(m), "");
    }
    for (int t = 1; t <= store::kStandardTextCount; ++t)
        store::SetMasterField(store::StandardText(t), "");
}

}  // namespace frame
