/*
 * Lets the user fill in a form of masked fields and reports how it was left. FieldEditor draws the
 * labels and starting values, then hands the caller's tables to an Editor, whose Run loop reads
 * keys until the result code is no longer kFormRunning. Typing changes EditValue in place, so the
 * edits are there for the caller even after Esc. Values are kept exactly as long as their mask,
 * and the position arithmetic relies on that.
 */
#include "ui/field_editor.h"

#include <algorithm>

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "ui/direct_video.h"
#include "ui/pick_list.h"

namespace ui {

bool PickKeysEnabled = false;

void InitFieldEditor() { PickKeysEnabled = false; }

namespace {

constexpr std::uint8_t kFieldAttr = 0x70;

// Key codes of the one dispatch: control characters and extended scan codes.
constexpr int kCtrlA = 1, kCtrlB = 2, kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;

// The pick keys of the booking form: field 3 holds the kind, fields 7, 8 and
// 9 take the account, the money account and the booking text.
constexpr int kKindField = 3, kAccountField = 7, kMoneyAccountField = 8, kTextField = 9;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.' || c == ' ' ||
           c == 'E';
}

// Every mask character other than the two placeholders stands for itself.
bool IsLiteral(char maskChar) { return maskChar != '#' && maskChar != '?'; }

// One run of the editor over the caller's tables.
struct Editor {
    FormFieldTables& f;
    int n;
    std::int16_t& result;
    int i = 1;          // current field
    int direction = 1;  // of the last move, for skipping display-only fields
    // Kept between First() and Last() while a field is edited.
    int col = 0;        // cursor column, relative to the output window

    int Width() const { return static_cast<int>(f.Mask[i].size()); }
    int First() const { return f.FieldColumn[i]; }
    int Last() const { return First() + Width() - 1; }
    Text& Value() { return f.EditValue[i]; }

    // Field texts may come from the data files: they go into the cells as
    // glyphs, cut at the window's right edge, never through the console.
    void Rewrite() {
        const platform::OutputWindow& w = platform::Window;
        int x = w.left + First() - 1, y = w.top + f.FieldRow[i] - 1;
        // A field that starts outside the window is skipped; past this test at least one cell of
        // room remains. With the window's left edge at 11, field column 5 lands on screen column
        // 15.
        if (First() < 1 || f.FieldRow[i] < 1 || x > w.right || y > w.bottom) return;
        int room = w.right - x + 1;
        WriteAt(x, y, kFieldAttr, std::string_view(Value()).substr(0, room));
    }

    // Wraps at both ends and steps over display-only fields in the direction of the last move. At
    // least one mask must be non-empty or the loop would not end; FieldEditor checks that before
    // it calls Run.
    void Choose() {
        for (;;) {
            if (i > n) i = 1;
            if (i < 1) i = n;
            if (!f.Mask[i].empty()) return;
            i += direction;
        }
    }

    void Enter(bool restore) {
        col = First();
        // An untouched or restored field is rebuilt from its initial value with the mask's
        // literals laid over it: "12 34" under "##.##" becomes "12.34". A changed field keeps its
        // text.
        if (restore || Value() == f.InitialValue[i]) {
            Value() = FitText(f.InitialValue[i], Width(), ' ');
            for (int p = 0; p < Width(); ++p)
                if (IsLiteral(f.Mask[i][p])) Value()[p] = f.Mask[i][p];
        }
        Rewrite();
    }

    void Move(int step) {
        Rewrite();
        i += step;
        // Must be set before Choose, which uses it to pass display-only fields.
        direction = step;
        Choose();
        Enter(false);
    }

    void Leave(std::int16_t how) {
        Rewrite();
        result = how;
    }

    // Overwrites the character under the cursor. A numeric position refuses other characters and
    // stores a comma as a point; a literal position takes the mask's own character whatever was
    // typed. The cursor stops at the last column.
    void Type(char c) {
        int p = col - First();
        char m = f.Mask[i][p];
        if (m == '#') {
            if (!IsNumberChar(c)) return;
            if (c == ',') c = '.';
        } else if (m != '?') {
            c = m;
        }
        Value()[p] = c;
        Rewrite();
        if (col < Last()) ++col;
    }

    void End() {
        const Text& v = Value();
        std::size_t used = v.find_last_not_of(' ');
        int after = used == Text::npos ? 0 : static_cast<int>(used) + 1;
        // Goes just behind the last non-blank character, but not past the field: "ab" in a field
        // of five puts the cursor on the third column, a full field on its last.
        col = First() + std::min(after, Width() - 1);
    }

    void Pick(int target) {
        if (target > n || f.Mask[target].empty()) return;
        int kind = 0;
        if (target == kAccountField) {
            const Text& k = kKindField <= n ? f.EditValue[kKindField] : Text();
            // The whole text is compared, so an "E" padded with blanks does not match and gives
            // kind 1.
            kind = (k == "E" || k == "e") ? 0 : 1;
        } else {
            kind = target == kMoneyAccountField ? 2 : 3;
        }
        // Value() refers to the current field, so the move has to come before the assignment.
        i = target;
        Value() = FitText(PickList(kind), Width(), ' ');
        Enter(false);
    }

    void Dispatch(int code) {
        // Counts from 1, hence the offsets below: with the cursor on the "c" of "abcd" p is 3, and
        // Backspace erases index 1, leaving "acd" and a blank.
        int p = col - First() + 1;
        switch (code) {
            case kEnter:
                if (i == n)
                    Leave(kFormPgDn);
                else
                    Move(+1);
                break;
            case platform::scan::Down: Move(+1); break;
            case platform::scan::Up: Move(-1); break;
            case platform::scan::Left:
                if (col > First()) --col;
                break;
            case platform::scan::Right:
                if (col < Last()) ++col;
                break;
            case platform::scan::Home: col = First(); break;
            case platform::scan::End: End(); break;
            case kBackspace:
                if (p > 1) {
                    Value().erase(p - 2, 1);
                    Value() += ' ';
                    --col;
                    Rewrite();
                }
                break;
            case platform::scan::Del:
                Value().erase(p - 1, 1);
                Value() += ' ';
                Rewrite();
                break;
            case platform::scan::Ins:
                Value().insert(p - 1, 1, ' ');
                // Drops the character pushed out at the right, so the length stays that of the
                // mask.
                Value().resize(Width());
                Rewrite();
                break;
            case kCtrlA: Enter(true); break;
            case kCtrlB:
                Value() = Text(Width(), ' ');
                col = First();
                Rewrite();
                break;
            case platform::scan::F7:
                if (PickKeysEnabled) Pick(kAccountField);
                break;
            case platform::scan::F8:
                if (PickKeysEnabled) Pick(kMoneyAccountField);
                break;
            case platform::scan::F9:
                if (PickKeysEnabled) Pick(kTextField);
                break;
            case kEsc: Leave(kFormEsc); break;
            case platform::scan::PgUp: Leave(kFormPgUp); break;
            case platform::scan::PgDn: Leave(kFormPgDn); break;
            case kTab: Leave(kFormTab); break;
            default: break;
        }
    }

    void Run() {
        Choose();
        Enter(true);
        while (result == kFormRunning) {
            platform::GotoXY(col, f.FieldRow[i]);
            platform::KeyStroke key = platform::ReadKeyStroke();
            // Extended keys carry no character, so their scan code is dispatched instead.
            if (key.ch == 0)
                Dispatch(key.scan);
            else if (key.ch >= 32)
                Type(static_cast<char>(key.ch));
            else
                Dispatch(key.ch);
        }
    }
};

}  // namespace

void FieldEditor(std::int16_t n, FormFieldTables& fields, std::int16_t& formResult) {
    std::uint8_t labelAttr = platform::TextAttr;
    platform::ClrScr();
    // With no fields the form is not run and formResult stays as the caller set it.
    int count = std::min<int>(n, kMaxFormFields);
    bool editable = false;
    for (int i = 1; i <= count; ++i) {
        platform::GotoXY(fields.LabelColumn[i], fields.LabelRow[i]);
        platform::Write(fields.LabelText[i]);
        if (fields.Mask[i].empty()) continue;
        editable = true;
        // The caller's initial value is itself cut or padded, so that Enter can recognise an
        // untouched field by plain comparison.
        fields.InitialValue[i] =
            FitText(fields.InitialValue[i], static_cast<int>(fields.Mask[i].size()), ' ');
        fields.EditValue[i] = fields.InitialValue[i];
        // This editor only serves to draw field i and is never run.
        Editor shown{fields, count, formResult, i};
        shown.Rewrite();
    }
    if (count > 0) {
        formResult = kFormRunning;
        if (editable) {
            Editor editor{fields, count, formResult};
            editor.Run();
        } else {
            // Nothing to enter: the form can only be left.
            formResult = kFormEsc;
        }
    }
    // Cleared on every return, so the caller has to enable the pick keys anew for each form.
    PickKeysEnabled = false;
    platform::TextAttr = labelAttr;
}

}  // namespace ui
