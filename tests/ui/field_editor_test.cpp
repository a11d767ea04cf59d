/*
 * Drives FieldEditor with scripted keys and checks the edited texts, the cursor, the colours on
 * the screen and the code by which the form was left. Form fills the editor's tables with one
 * field per row, and Run plays the keys through it; where a form has input fields, the last key
 * must leave it, since the editor reads on until then. The PickKeys fixture lays out nine fields
 * in a window and tests F7, F8 and F9, which open a list and put the choice into field 7, 8 or 9.
 */
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/terminal/console.h"
#include "platform/terminal/video.h"
#include "store/data_state.h"
#include "support/fresh_program.h"
#include "support/master_data.h"
#include "support/test_support.h"
#include "ui/direct_video.h"
#include "ui/list_box.h"
#include "ui/windows.h"

namespace {

using testsupport::AttrAt;
using testsupport::Row;
using testsupport::UseKeys;

constexpr int kInputColumn = 20;

struct Field {
    std::string label;
    std::string mask;
    std::string initial;
};

// A form with one field per row: label in column 1, input in column 20.
struct Form {
    ui::FormFieldTables t{};
    std::int16_t n = 0;
    // A starting value that shows whether the editor has written a result; with a field count of 0
    // it stays.
    std::int16_t result = 99;

    Form(std::initializer_list<Field> fields) {
        for (const Field& f : fields) {
            // The tables count from 1, so n is raised before it is used as an index and ends as
            // the number of fields. An empty mask makes a field display-only.
            ++n;
            t.LabelColumn[n] = 1;
            t.LabelRow[n] = static_cast<std::uint8_t>(n);
            t.FieldColumn[n] = kInputColumn;
            t.FieldRow[n] = static_cast<std::uint8_t>(n);
            t.LabelText[n] = f.label;
            t.Mask[n] = f.mask;
            t.InitialValue[n] = f.initial;
        }
    }
    void Run(std::string_view keys) {
        UseKeys(keys);
        ui::FieldEditor(n, t, result);
    }
    // Position of the cursor within its field, 1 = first character.
    static int Position() { return platform::WhereX() - kInputColumn + 1; }
};

struct EditCase {
    const char* what;
    const char* mask;
    const char* initial;
    const char* keys;  // the form is left with Esc after them
    const char* value;
    int position;
};

// In a mask, # takes digits, signs, the point and a capital E, ? takes other characters too, and
// the point in ##.## is a literal. Values are padded with blanks to the mask's length. Typing
// 12345 into ##.## sets 1 and 2, the 3 is used up on the point, which stays, and 4 and 5 follow:
// 12.45.
const EditCase kEditCases[] = {
    {"comma is stored as a point", "#####", "", "1,5", "1.5  ", 4},
    {"number positions drop letters but E", "#####", "", "1aEe-x+", "1E-+ ", 5},
    {"any position takes umlauts", "???", "", "äß!", "äß!", 3},
    {"number positions drop umlauts", "##", "", "ä7", "7 ", 2},
    {"a full field overwrites its last position", "???", "", "abcd", "abd", 3},
    {"End after the last non-blank", "?????", "12", "{End}", "12   ", 3},
    {"End in a blank field", "?????", "", "{Right}{Right}{End}", "     ", 1},
    {"End in a full field stays on the last", "?????", "abcde", "{End}", "abcde", 5},
    {"Left and Home stop at the first", "?????", "abcde", "{Left}{Right}{Right}{Home}{Left}",
     "abcde", 1},
    {"Right stops at the last", "???", "abc", "{Right}{Right}{Right}{Right}", "abc", 3},
    {"Backspace on position 1", "?????", "abcde", "{BS}", "abcde", 1},
    {"Backspace on position 3", "?????", "abcde", "{Right}{Right}{BS}", "acde ", 2},
    {"Ins on position 2", "?????", "abcde", "{Right}{Ins}", "a bcd", 2},
    {"Del on position 2", "?????", "abcde", "{Right}{Del}", "acde ", 2},
    {"literals are copied in and typed over", "##.##", "", "12345", "12.45", 5},
    {"Ctrl-B blanks the literals too", "##.##", "12.34", "{Right}{Ctrl-B}", "     ", 1},
    {"Ctrl-A brings back the value and literals", "##.##", "12", "{Ctrl-B}99{Ctrl-A}", "12.  ", 1},
    {"a scan code equal to Ctrl-B acts as Ctrl-B", "???", "abc", "{Scan:0x02}", "   ", 1},
    {"Del and Ins move literals", "##.##", "", "{Del}", " .   ", 1},
    {"other keys are ignored", "???", "abc", "{F1}{Ctrl-Z}{F7}{Ctrl-O}{Scan:0x0F}", "abc", 1},
};

TEST(FieldEditor, EditsByTheMaskAndTheKeys) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.what);
        Form form{{"Feld", c.mask, c.initial}};
        form.Run(std::string(c.keys) + "{Esc}");
        // The editor keeps one code page 437 byte per character, so the expected text is converted
        // before it is compared.
        EXPECT_EQ(form.t.EditValue[1], testsupport::Cp(c.value));
        EXPECT_EQ(Form::Position(), c.position);
        EXPECT_EQ(form.result, ui::kFormEsc);
    }
}

TEST(FieldEditor, DrawsLabelsAndFieldsAndCutsTheInitialValues) {
    Form form{{"Titel", "", ""}, {"Name:", "???", "abcdef"}, {"Zahl:", "#####", "12"}};
    UseKeys("x{Esc}");
    // Old text on the screen shows that the form clears the window before it draws. The x lands in
    // field 2, as field 1 has no mask: abcdef is cut to three positions, then the a is
    // overwritten.
    platform::Write("alter Inhalt");
    platform::TextAttr = 0x1E;
    ui::FieldEditor(form.n, form.t, form.result);

    EXPECT_EQ(Row(1), "Titel");
    EXPECT_EQ(Row(2), "Name:              xbc");
    EXPECT_EQ(Row(3), "Zahl:              12");
    EXPECT_EQ(AttrAt(1, 2), 0x1E);
    EXPECT_EQ(AttrAt(20, 2), 0x70);
    EXPECT_EQ(AttrAt(24, 3), 0x70);  // the blanks of the field too
    EXPECT_EQ(AttrAt(25, 3), 0x1E);
    EXPECT_EQ(AttrAt(20, 1), 0x1E);  // a display-only field has no input area
    EXPECT_EQ(platform::TextAttr, 0x1E);
    // Cut and padded in the caller's table.
    EXPECT_EQ(form.t.InitialValue[2], "abc");
    EXPECT_EQ(form.t.InitialValue[3], "12   ");
    EXPECT_EQ(form.t.EditValue[2], "xbc");
    EXPECT_EQ(form.t.EditValue[3], "12   ");
}

TEST(FieldEditor, WithoutFieldsOnlyClearsTheWindow) {
    Form form{{"Name:", "???", "abc"}};
    UseKeys("");  // a key read would end the program
    platform::Write("alter Inhalt");
    // The table does hold a field, but the count of 0 rules: nothing is drawn, no key is read and
    // result is left alone.
    ui::FieldEditor(0, form.t, form.result);
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(form.result, 99);
}

// The input fields are 2, 4 and 5. Up from 2 wraps to 5 for the c, Down passes 6 and 1 to reach 2
// for the a, then comes 4 for the b, then 5 and 2, and Up returns to 5. The cursor is back on
// position 1 there, so Right is needed before C to get cC.
TEST(FieldEditor, UpAndDownWrapAroundAndSkipDisplayOnlyFields) {
    Form form{{"Titel", "", ""}, {"A", "??", ""}, {"Trenner", "", ""},
              {"B", "??", ""},   {"C", "??", ""}, {"Fuss", "", ""}};
    form.Run("{Up}c{Down}a{Down}b{Down}{Down}{Up}{Right}C{Esc}");
    EXPECT_EQ(form.t.EditValue[5], "cC");  // a changed field keeps its text on re-entry
    EXPECT_EQ(form.t.EditValue[2], "a ");
    EXPECT_EQ(form.t.EditValue[4], "b ");
    EXPECT_EQ(platform::WhereY(), 5);
}

// A field still equal to its initial value is filled again on entry, literals included. A 9 typed
// over the 1 of 12 is a change and stays; so is blanking 12. Blanking a field that began blank
// changes nothing, so its point comes back.
TEST(FieldEditor, ReentryRestoresOnlyAnUnchangedField) {
    struct Case {
        const char* initial;
        const char* keys;  // in field 2, which is left and entered again
        const char* value;
    };
    const Case cases[] = {
        {"12", "", "12.  "},          // literals come in on every entry
        {"12", "9", "92.  "},         // a changed field keeps its text
        {"12", "{Ctrl-B}", "     "},  // blanks differ from the initial value
        {"", "{Ctrl-B}", "  .  "},    // but equal a blank one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " " + c.keys);
        Form form{{"A", "?", ""}, {"B", "##.##", c.initial}};
        form.Run(std::string("{Down}") + c.keys + "{Up}{Down}{Esc}");
        EXPECT_EQ(form.t.EditValue[2], c.value);
    }
}

TEST(FieldEditor, FormWithoutInputFieldsEndsAtOnce) {
    Form form{{"Titel", "", ""}, {"Fuss", "", ""}};
    form.Run("");  // a key read would end the program
    // With no field for the cursor to go to, the editor draws the labels and ends as if Esc had
    // been pressed.
    EXPECT_EQ(form.result, ui::kFormEsc);
    EXPECT_EQ(Row(2), "Fuss");
}

TEST(FieldEditor, EnterMovesOnAndEndsTheFormOnlyOnTheLastField) {
    Form form{{"A", "?", ""}, {"B", "?", ""}, {"C", "?", ""}};
    form.Run("x{Enter}y{Enter}z{Enter}");
    EXPECT_EQ(form.result, ui::kFormPgDn);
    EXPECT_EQ(form.t.EditValue[1] + form.t.EditValue[2] + form.t.EditValue[3], "xyz");

    // Field 2 is the last one with input here but not the last of the form, as the footer follows
    // it. Enter there goes around to field 1 instead of ending the form.
    Form open{{"A", "?", ""}, {"B", "?", ""}, {"Fuss", "", ""}};
    open.Run("{Enter}{Enter}{Enter}q{Esc}");  // 1, 2, around to 1, 2
    EXPECT_EQ(open.result, ui::kFormEsc);
    EXPECT_EQ(open.t.EditValue[2], "q");
}

TEST(FieldEditor, LeavingKeysSetTheResult) {
    const std::pair<const char*, std::int16_t> cases[] = {{"{Esc}", ui::kFormEsc},
                                                          {"{PgUp}", ui::kFormPgUp},
                                                          {"{PgDn}", ui::kFormPgDn},
                                                          {"{Tab}", ui::kFormTab}};
    for (const auto& [keys, expected] : cases) {
        SCOPED_TRACE(keys);
        Form form{{"A", "??", "1"}, {"B", "??", ""}};
        form.Run(std::string("{Down}x") + keys);
        EXPECT_EQ(form.result, expected);
        // What was typed stays in EditValue after Esc as well, so a caller has to look at the
        // result before it uses the text.
        EXPECT_EQ(form.t.EditValue[2], "x ");
    }
}

// ---- pick keys on the booking form's layout ----

class PickKeys : public ::testing::Test {
  protected:
    // Of the accounts just 0 gets a name, yet the list offers unnamed ones too, as the choices 1,
    // 61 and 120 below show.
    void SetUp() override {
        store::SetMasterField(store::AccountName(0), "Neutrales Konto");
        for (int m = 1; m <= 8; ++m)
            store::SetMasterField(store::MoneyAccountName(m), "Geld " + std::to_string(m));
        for (int t = 1; t <= 30; ++t)
            store::SetMasterField(store::StandardText(t), "Text " + std::to_string(t));
    }

    // Fields 2..9 as in the booking form, with the kind in field 3.
    void Run(const std::string& kind, std::string_view keys, bool enabled = true) {
        const std::string masks[] = {"",       "??????????", "?",
                                     "######", "##########", "#####",
                                     "###",    "#",          std::string(28, '?')};
        // Field i gets masks[i - 1] and row 2 * i - 1, so field 9 is on row 17. Field 1 has the
        // empty mask and is display-only, which puts the cursor into field 2 at the start.
        for (int i = 1; i <= 9; ++i) {
            form.t.LabelColumn[i] = 3;
            form.t.LabelRow[i] = static_cast<std::uint8_t>(2 * i - 1);
            form.t.FieldColumn[i] = 40;
            form.t.FieldRow[i] = static_cast<std::uint8_t>(2 * i - 1);
            form.t.Mask[i] = masks[i - 1];
            form.t.InitialValue[i] = "";
        }
        form.t.InitialValue[3] = kind;
        form.t.InitialValue[8] = "3";
        form.n = 9;
        testsupport::StartFreshProgram(keys);
        ui::OpenWindow(1, 1, 80, 20, 36, 30, "Buchungen", 112);
        // The editor leaves the flag false when it returns, so it has to be set before each call
        // that is to accept the pick keys.
        ui::PickKeysEnabled = enabled;
        ui::FieldEditor(form.n, form.t, form.result);
    }

    testsupport::MasterDataInMemory master;
    Form form{};
};

TEST_F(PickKeys, FillTheirFieldAndPutTheCursorThere) {
    struct Case {
        const char* kind;
        const char* keys;
        int field;
        std::string value;
    };
    // The kind in field 3 decides what F7 offers. With E or e the list begins at account 0, with A
    // one step down is 61, and without a kind the list ends at 120.
    const Case cases[] = {
        {"E", "{F7}{Down}{Enter}", 7, "1  "},
        {"e", "{F7}{Enter}", 7, "0  "},
        {"A", "{F7}{Down}{Enter}", 7, "61 "},
        {"", "{F7}{End}{Enter}", 7, "120"},
        {"E", "{F8}{Down}{Enter}", 8, "2"},
        {"E", "{F9}{Down}{Enter}", 9, "Text 2" + std::string(22, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(c.kind, std::string(c.keys) + "{Esc}");
        EXPECT_EQ(form.t.EditValue[c.field], c.value);
        EXPECT_EQ(platform::WhereY(), 2 * c.field - 1);
        EXPECT_EQ(platform::WhereX(), 40);
        EXPECT_FALSE(ui::PickKeysEnabled);
    }
}

TEST_F(PickKeys, FromAnotherFieldAndCancelledLeaveTheTargetBlank) {
    // The first Esc closes the list, the second leaves the form. F8 moves the cursor to field 8
    // and blanks it, and cancelling does not bring the 3 back.
    Run("E", "x{F8}{Esc}{Esc}");
    EXPECT_EQ(form.t.EditValue[2], "x         ");
    EXPECT_EQ(form.t.EditValue[8], " ");  // was "3"
    // Field 8 on row 15 of the window, whose interior starts at column 2, row 2.
    EXPECT_EQ(platform::VideoMemory[15][40].ch, ' ');
    EXPECT_EQ(AttrAt(41, 16), 0x70);
    EXPECT_EQ(platform::WhereY(), 15);
    EXPECT_EQ(platform::TextAttr, 30);  // the labels' attribute, back after the pick list
}

TEST_F(PickKeys, AreIgnoredWhileNotEnabled) {
    Run("E", "{F7}{F8}{F9}x{Esc}", false);
    // The x goes into field 2, where the cursor started: the three ignored keys have neither moved
    // it nor blanked their fields.
    EXPECT_EQ(form.t.EditValue[2], "x         ");
    EXPECT_EQ(form.t.EditValue[7], "   ");
    EXPECT_EQ(form.t.EditValue[8], "3");
    EXPECT_EQ(platform::WhereY(), 3);
}

}  // namespace
