/*
 * Drives the error box through a scripted terminal: each test loads a fresh screen and a list of
 * keys, calls store::ErrorBox with a code, then reads rows, colours and bell count back. A call
 * that is expected to end the program runs inside RunUntilEnd, which hands back the exit status.
 * Three outcomes are told apart: codes that wait for Esc and restore the screen, codes 4 and 103
 * that end the run, and codes of zero or less that do nothing.
 */
#include "store/error_box.h"

#include <gtest/gtest.h>

#include "frame/termination.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "support/fresh_program.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using testsupport::Repeat;
using testsupport::Row;

void StartScreen(std::string_view keys) { testsupport::StartFreshProgram(keys); }

int Bells() { return platform::ScriptBackendStats().bells; }

TEST(ErrorBox, MessageLineOfEveryCode) {
    struct Case {
        std::int16_t code;
        const char* line;
    } cases[] = {
        {2, " >>>  Achtung: Die Datei wurde nicht gefunden!  <<<"},
        {3, " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
        {15, " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
        {4, " >>>  Achtung: Zu viele Bedienungsfehler! ABBRUCH!  <<<"},
        {100, " >>>  Achtung: Leseversuch hinter dem Dateiende  <<<"},
        {101, " >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"},
        {103, " >>>  Achtung: Datei nicht offen! ABBRUCH!  <<<"},
        {150, " >>>  Achtung: Die Diskette ist schreibgeschützt!  <<<"},
        {151, " >>>  Achtung: Das Gerät ist nicht angeschlossen!  <<<"},
        {152, " >>>  Das Laufwerk oder der Drucker ist nicht betriebsbereit!  <<<"},
        {159, " >>>  Kein Papier im Drucker!  <<<"},
        {160, " >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"},
        {5, " >>>   F E H L E R   5   <<<"},
        {162, " >>>   F E H L E R   162   <<<"},
        {32767, " >>>   F E H L E R   32767   <<<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(store::ErrorMessage(c.code), testsupport::Cp(c.line));
        // For these two codes ErrorBox ends the program, and this loop has no RunUntilEnd around
        // the call, so only their text is compared here.
        if (c.code == 4 || c.code == 103) continue;
        StartScreen("{Esc}");
        platform::Write("under the box");
        store::ErrorBox(c.code);
        EXPECT_EQ(Row(1), "under the box");
        EXPECT_EQ(Row(23), "");
    }
}

TEST(ErrorBox, OnlyEscClosesAndTheScreenComesBack) {
    // The scan code 0x1B has the same number as the Esc character but must not close the box. If
    // it did, the real Esc would stay in the script and the ReadKey at the end would find a key.
    StartScreen("{Enter} xJ{F7}{Scan:0x1B}{Esc}");
    for (int r = 1; r <= 25; ++r) {
        platform::GotoXY(1, r);
        platform::Write("line " + std::to_string(r));
    }
    std::string before = platform::ScreenText() + platform::ScreenAttributes();
    store::ErrorBox(101);
    EXPECT_EQ(platform::ScreenText() + platform::ScreenAttributes(), before);
    // Every key up to the Esc was taken by the box, and nothing after it.
    EXPECT_EQ(testsupport::RunUntilEnd([] { platform::ReadKey(); }),
              platform::kScriptExhaustedStatus);
}

TEST(ErrorBox, WindowLayout) {
    // With no key in the script the box runs out of input while still open, so its rows stay on
    // the screen to be read.
    StartScreen("");
    int bells = Bells();
    EXPECT_EQ(testsupport::RunUntilEnd([] { store::ErrorBox(2); }),
              platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(22), "╔" + Repeat("═", 31) + " Fehlermeldung " + Repeat("═", 32) + "╗");
    std::string message = " >>>  Achtung: Die Datei wurde nicht gefunden!  <<<";
    EXPECT_EQ(Row(23), "║" + message + std::string(78 - message.size(), ' ') + "║");
    std::string prompt = " Bitte auf die ESC(EingLsch)-Taste drücken!";
    // The ü takes two bytes in the UTF-8 source but one column on the screen, hence size() - 1 as
    // the printed width.
    EXPECT_EQ(Row(24), "║" + prompt + std::string(78 - (prompt.size() - 1), ' ') + "║");
    EXPECT_EQ(Row(25), "╚" + Repeat("═", 78) + "╝");
    EXPECT_EQ(testsupport::AttrAt(1, 22), 0x8E);
    // Column 33 is where the title starts: one corner and 31 bars come before it.
    EXPECT_EQ(testsupport::AttrAt(33, 22), 0xF0);
    EXPECT_EQ(testsupport::AttrAt(2, 23), 0x0C);
    EXPECT_EQ(Bells(), bells + 1);
}

TEST(ErrorBox, CodesZeroAndBelowShowNothing) {
    StartScreen("");
    std::string before = platform::ScreenText() + platform::ScreenAttributes();
    int bells = Bells();
    store::ErrorBox(0);
    store::ErrorBox(-1);
    EXPECT_EQ(platform::ScreenText() + platform::ScreenAttributes(), before);
    EXPECT_EQ(Bells(), bells);
}

TEST(ErrorBox, FatalCodesEndWithoutAKey) {
    for (std::int16_t code : {4, 103}) {
        SCOPED_TRACE(code);
        // The empty script shows that no key is asked for; a wait would end in
        // kScriptExhaustedStatus and not in 44.
        StartScreen("");
        frame::InitTermination();
        EXPECT_EQ(testsupport::RunUntilEnd([code] { store::ErrorBox(code); }), 44);
        EXPECT_EQ(Row(2), "Programm abgebrochen, weil zu viele Dateien geöffnet!");
    }
}

}  // namespace
