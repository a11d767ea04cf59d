// The scrolling list box with highlight bar, scroll arrows and check marks,
// driven by keyboard and mouse; and the pick lists built on it.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace ui {

struct ListBoxSettingsRecord {
    int BoxLeft;         // frame column; 0 centres the box
    bool BoxLeftIsLeft;  // false: BoxLeft is the right edge
    int BoxTop;          // frame row; 0 means row 7
    int VisibleRows;     // item lines; 0 means 10
    int ItemWidth;       // 0: longest item + 1
    int FrameStyle;
    int FrameFore, FrameBack;
    int ItemFore, ItemBack;
    int SelFore, SelBack;
    char SelLeftMark, SelRightMark;
    char CheckMark;
    bool EscAllowed;
    bool MarkingAllowed;
    Text EndKeys;   // key codes that end the list
    Text MarkKeys;  // key codes that toggle a mark
    void (*ListKeyHook)(int& key, int current);
};
extern ListBoxSettingsRecord ListBoxSettings;

// Results of the last ListBox run.
extern int LastKey;
extern int Selected;
extern bool Marks[256];

// The list box's start step: the settings above at their start values.
void InitListBox();
// Position, size and colours back at their start values, whatever the last
// list changed; the other settings stay.
void ResetListBoxLayout();
void ListBox(const Text* items, int maxLength, int count);

}  // namespace ui
