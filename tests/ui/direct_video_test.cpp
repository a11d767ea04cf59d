/*
 * Checks drawing and input against the program's screen memory, with scripted keys and mouse
 * events. The tests of boxes, lines and clipped writes first fill the screen with dots, so that a
 * cell touched by mistake shows up, then read rows and attributes back. The input tests queue
 * events through StartVideo and compare the codes that ReadKeyOrMouse returns. The hooks are
 * globals shared between the tests, so a test that sets one puts the old one back at its end.
 */
#include "ui/direct_video.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/video.h"
#include "support/test_support.h"

namespace {

using testsupport::AttrAt;
using testsupport::Row;
using testsupport::UseKeys;

void StartVideo(std::string_view keys) {
    UseKeys(keys);
    ui::InitVideo();
    ui::InitMouse();
}

void FillDots() {
    for (auto& row : platform::VideoMemory)
        for (auto& cell : row) cell = {'.', 0x07};
}

TEST(DirectVideo, StartsOnTheColourAdapterWithoutSnowCheck) {
    StartVideo("");
    EXPECT_EQ(ui::ScreenSegment, 0xB800);
    EXPECT_FALSE(ui::SnowCheck);
    EXPECT_EQ(ui::ScreenRows, 25);
    EXPECT_TRUE(ui::MousePresent);
    EXPECT_EQ(ui::MouseSensitivity, 1);
    // Background in the high four bits, foreground in the low four: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(ui::MakeAttr(14, 1), 0x1E);
}

TEST(DirectVideo, FitTextAndRepeatChar) {
    struct Case {
        std::string_view s;
        int width;
        char ch;
        std::string_view fitted;
    } cases[] = {
        {"abcde", 3, '*', "abc"}, {"abcde", 8, '*', "abcde***"}, {"abc", 3, '-', "abc"},
        {"", 2, '.', ".."},       {"abc", 0, 'x', ""},           {"abc", -1, 'x', ""},
    };
    // Longer text is cut, shorter text is filled up on the right, and a width of zero or less
    // gives an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(ui::FitText(c.s, c.width, c.ch), c.fitted) << c.s << " " << c.width;
    EXPECT_EQ(ui::RepeatChar(0, 'x'), "");
    EXPECT_EQ(ui::RepeatChar(3, '\xC4'), "\xC4\xC4\xC4");
    EXPECT_EQ(ui::RepeatChar(80, '-').size(), 80u);
}

TEST(DirectVideo, DrawBoxStyles) {
    struct Case {
        int style;
        const char* top;
        const char* middle;
        const char* bottom;
    } cases[] = {
        {0, "     ", " ... ", "     "}, {1, "┌───┐", "│...│", "└───┘"},
        {2, "╔═══╗", "║...║", "╚═══╝"}, {3, "╓───╖", "║...║", "╙───╜"},
        {4, "╒═══╕", "│...│", "╘═══╛"}, {65, "AAAAA", "A...A", "AAAAA"},
    };
    std::string rest(74, '.');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        UseKeys("");
        FillDots();
        // Columns 2 to 6 and rows 2 to 4, colour 14 on 1, so a row is one dot, five cells of the
        // box and 74 dots. Style 65 is taken as a character code and draws the frame with 'A'.
        ui::DrawBox(2, 2, 6, 4, 14, 1, c.style);
        EXPECT_EQ(Row(1), std::string(80, '.'));
        EXPECT_EQ(Row(2), "." + std::string(c.top) + rest);
        EXPECT_EQ(Row(3), "." + std::string(c.middle) + rest);
        EXPECT_EQ(Row(4), "." + std::string(c.bottom) + rest);
        EXPECT_EQ(Row(5), std::string(80, '.'));
        EXPECT_EQ(AttrAt(2, 2), 0x1E);
        EXPECT_EQ(AttrAt(6, 4), 0x1E);
        EXPECT_EQ(AttrAt(4, 3), 0x07);  // the interior is not touched
    }
}

TEST(DirectVideo, WritesStayOnTheScreen) {
    UseKeys("");
    FillDots();
    // Three columns are left from 78 on: abc fits, def is dropped and does not run on into row 3.
    ui::WriteAt(78, 2, 0x1E, "abcdef");
    EXPECT_EQ(Row(2), std::string(77, '.') + "abc");
    EXPECT_EQ(Row(3), std::string(80, '.'));
    EXPECT_EQ(AttrAt(78, 2), 0x1E);

    ui::ClearArea(75, 4, 90, 5, 15, 1);  // right edge cut to 80
    // Row leaves out trailing blanks, so 74 dots mean that columns 75 to 80 are clear.
    EXPECT_EQ(Row(4), std::string(74, '.'));
    EXPECT_EQ(AttrAt(80, 5), 0x1F);
    EXPECT_EQ(Row(6), std::string(80, '.'));

    ui::DrawVLine(5, 10, 8, 0, 7, 1);  // rows in either order
    // VideoMemory counts from 0, Row and AttrAt from 1: column 5 is index 4 here, and [10] below
    // is row 11, just under the line.
    for (int row = 8; row <= 10; ++row) EXPECT_EQ(platform::VideoMemory[row - 1][4].ch, 0xB3);
    EXPECT_EQ(platform::VideoMemory[10][4].ch, '.');
    EXPECT_EQ(AttrAt(5, 9), 0x70);
}

// Extended keys come back as scan code + 0x80, so Home, 0x47, gives 0xC7. From 0x80 on that would
// leave the range of a byte, and the code is scan code + 6: 0x80 gives 0x86, 0x8C gives 0x92.
// Plain characters keep their code page 437 value, 0x81 for ü.
TEST(ReadKeyOrMouse, KeyCodes) {
    struct Case {
        const char* key;
        int code;
    } cases[] = {
        {"a", 'a'},
        {"{Enter}", 13},
        {"{Esc}", 27},
        {"ü", 0x81},
        {"{Home}", 0xC7},
        {"{Up}", 0xC8},
        {"{PgUp}", 0xC9},
        {"{Left}", 0xCB},
        {"{Right}", 0xCD},
        {"{End}", 0xCF},
        {"{Down}", 0xD0},
        {"{PgDn}", 0xD1},
        {"{Ins}", 0xD2},
        {"{Del}", 0xD3},
        {"{F1}", 0xBB},
        {"{F10}", 0xC4},
        {"{F11}", 0x8B},
        {"{F12}", 0x8C},
        {"{Scan:0x0F}", 0x8F},
        {"{Scan:0x10}", 0x90},
        {"{Scan:0x19}", 0x99},
        {"{Scan:0x1E}", 0x9E},
        {"{Scan:0x26}", 0xA6},
        {"{Scan:0x2C}", 0xAC},
        {"{Scan:0x32}", 0xB2},
        {"{Scan:0x7F}", 0xFF},
        {"{Scan:0x80}", 0x86},
        {"{Scan:0x8C}", 0x92},
        // Keys outside the table are dropped and the next one is read.
        {"{Scan:0x01}x", 'x'},
        {"{Scan:0x1A}x", 'x'},
        {"{Scan:0x27}x", 'x'},
        {"{Scan:0x45}x", 'x'},
        {"{Scan:0x4A}x", 'x'},
        {"{Scan:0x4C}x", 'x'},
        {"{Scan:0x4E}x", 'x'},
        {"{Scan:0x8D}x", 'x'},
    };
    for (const Case& c : cases) {
        StartVideo(c.key);
        EXPECT_EQ(ui::ReadKeyOrMouse(), c.code) << c.key;
    }
}

TEST(ReadKeyOrMouse, MouseCodes) {
    struct Case {
        const char* events;
        int code;
    } cases[] = {
        {"{MouseDown}", ui::mousecode::Down},          {"{MouseUp}", ui::mousecode::Up},
        {"{MouseRight}", ui::mousecode::Right},        {"{MouseLeft}", ui::mousecode::Left},
        {"{RightButton}", ui::mousecode::RightButton}, {"{LeftButton}", ui::mousecode::LeftButton},
    };
    for (const Case& c : cases) {
        StartVideo(c.events);
        EXPECT_EQ(ui::ReadKeyOrMouse(), c.code) << c.events;
    }
}

// The idle hook moves the pointer after the click has come in, so both land in one poll.
int idleCalls = 0;
// Pixel 319,103 lies in the pointer's home cell, column 39, row 12, at 8 pixels a cell. Three rows
// further down is row 15, the first that counts as a move down. The test for exactly 2 moves it
// just once.
void MoveDownOnSecondPoll() {
    if (++idleCalls == 2) platform::MouseSetPointer(319, 103 + 3 * 8);
}
void NextLetter(int& code) { ++code; }

TEST(ReadKeyOrMouse, HooksAndAMoveThatReplacesAClick) {
    auto idleHook = ui::IdleHook;
    auto keyHook = ui::KeyHook;
    StartVideo("{LeftButton}");
    idleCalls = 0;
    ui::IdleHook = MoveDownOnSecondPoll;
    // The click is not reported: the move found in the same poll takes its place.
    EXPECT_EQ(ui::ReadKeyOrMouse(), ui::mousecode::Down);
    EXPECT_GE(idleCalls, 2);

    StartVideo("a");
    // The hook gets the code by reference, so the caller receives what the hook made of it.
    ui::KeyHook = NextLetter;
    EXPECT_EQ(ui::ReadKeyOrMouse(), 'b');

    ui::IdleHook = idleHook;
    ui::KeyHook = keyHook;
}

// The pointer is held at a cell (ReadMouse's counting) on every poll; the key
// after it ends the wait when that cell counts as no motion.
int heldColumn = 0, heldRow = 0;
void HoldPointer() { platform::MouseSetPointer(heldColumn * 8, heldRow * 8); }

TEST(ReadKeyOrMouse, PointerThresholds) {
    struct Case {
        int column, row;  // home is column 39, row 12
        int code;
    } cases[] = {
        {39, 12, 'x'},
        {39, 14, 'x'},
        {39, 15, ui::mousecode::Down},
        {39, 11, ui::mousecode::Up},
        {41, 12, 'x'},
        {42, 12, ui::mousecode::Right},
        {38, 12, ui::mousecode::Left},
        {45, 15, ui::mousecode::Down},  // up and down come before left and right
        {30, 11, ui::mousecode::Up},
    };
    // The distances differ by direction: down and right need three cells from home, up and left
    // just one. 39,14 and 41,12 fall short, so the wait goes on to the key x.
    auto idleHook = ui::IdleHook;
    ui::IdleHook = HoldPointer;
    for (const Case& c : cases) {
        StartVideo("x");
        heldColumn = c.column;
        heldRow = c.row;
        EXPECT_EQ(ui::ReadKeyOrMouse(), c.code) << c.column << "," << c.row;
    }
    ui::IdleHook = idleHook;
}

TEST(ReadKeyOrMouse, OneClickGivesOneButtonCode) {
    StartVideo("{LeftButton}x");
    EXPECT_EQ(ui::ReadKeyOrMouse(), ui::mousecode::LeftButton);
    EXPECT_EQ(ui::ReadKeyOrMouse(), 'x');  // released during the pause: no second code
}

TEST(ReadKeyOrMouse, WithoutAMouseOnlyKeysCount) {
    StartVideo("{MouseDown}{LeftButton}x");
    // Has to come after StartVideo, which leaves the flag true. The mouse events are still queued
    // but must be passed over.
    ui::MousePresent = false;
    EXPECT_EQ(ui::ReadKeyOrMouse(), 'x');
}

}  // namespace
