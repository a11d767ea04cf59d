#include "frame/main_loop.h"

#include <string>

#include "frame/menu_tree.h"
#include "frame/title_area.h"
#include "platform/printer/printer.h"
#include "platform/terminal/console.h"
#include "platform/text.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace frame {

std::int16_t MenuNumber = 1;
std::int16_t ItemNumber = 1;

void InitMainLoop() {
    MenuNumber = 1;
    ItemNumber = 1;
}

void ClearScreenGrey() {
    platform::TextColor(7);
    platform::TextBackground(0);
    platform::ClrScr();
}

void DrawStatusLine() {
    ui::OpenWindow(3, 7, 40, 10, 2, 12, " Für Auswertungen: "_cp, 0x70);
    platform::Write(" Ausgabegerät: "_cp);
    platform::WriteLn(reports::ToPrinter() ? "Drucker" : "Bildschirm");
    // The second line is the window's last: a line end would scroll the first away.
    platform::Write(" Zeitraum: " + reports::ReportPeriod.FirstDay + " - " +
                    reports::ReportPeriod.LastDay + std::to_string(store::Year));
    ui::DiscardWindow();
}

void MainLoop() {
    for (;;) {
        ClearScreenGrey();
        ui::OpenMainScreen();
        DrawTitleArea();
        DrawStatusLine();
        ui::SetCursorShape(0x20, 0);
        ui::MainMenu(MenuNumber, ItemNumber);
        ui::SetCursorShape(static_cast<ui::Byte>(ui::SavedCursorShape >> 8),
                           static_cast<ui::Byte>(ui::SavedCursorShape & 0xFF));
        ui::CloseMainScreen();
        ClearScreenGrey();
        if (!ui::MenuCancelled) {
            platform::ClrScr();
            RunMenuItem(MenuNumber, ItemNumber);
            // What one action printed is one print job; a job that could not
            // be delivered (a PDF file not written) shows its printer failure.
            store::ErrorBox(platform::EndPrintJob());
        }
    }
}

}  // namespace frame
