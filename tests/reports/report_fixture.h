// What the reports find after start-up: a fresh program on the script
// backend, master data in memory, the printer writing to a file of a test
// folder, and a bookings file made of the bookings a test gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/terminal/script_backend.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/fresh_program.h"
#include "support/master_data.h"
#include "support/printer_file.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace reporttest {

// A booking as the form stores it; texts in UTF-8.
using TestBooking = testsupport::BookingTexts;

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartFreshProgram();
        SetMaster(store::kCompanyName, "Muster & Söhne");
        SetMaster(store::kFullVatRate, "14");
        SetMaster(store::kReducedVatRate, "7");
        SetMaster(store::kPrinterCodes, "27/64/27/77");
        SetMaster(store::AccountName(0), "Neutrales Konto");
        store::Year = 1995;
        store::YearText = "95";
    }
    void TearDown() override {
        platform::ClearFileFaults();
        platform::Close(store::BookingsFile);
    }

    // A fresh screen, the toolkit started, these keys to come.
    void Keys(std::string_view script) {
        testsupport::UseKeys(script);
        ui::InitScreen();
    }
    void SetMaster(store::TextField field, std::string_view utf8) {
        store::SetMasterField(field, testsupport::Cp(utf8));
    }
    // Writes the bookings file with record 0 reserved and opens it as
    // start-up leaves it.
    void UseBookings(const std::vector<TestBooking>& bookings) {
        testsupport::OpenBookingsFile("FINORAK.B95", testsupport::BookingsFileOf(bookings));
    }
    // Runs body; the exit status if the program ended inside it, else -1.
    int Run(const std::function<void()>& body) { return testsupport::RunUntilEnd(body); }
    // The printer's bytes since the last call, the print job ended as the
    // main loop ends it after an action.
    std::string Printed() { return printer_.Take(); }
    // The whole screen, 25 rows of UTF-8 with trailing blanks cut.
    static std::string Screen() { return platform::ScreenText(); }

    testsupport::TempDir dir_;
    testsupport::PrinterToFile printer_;

  private:
    testsupport::MasterDataInMemory master_;
};

}  // namespace reporttest
