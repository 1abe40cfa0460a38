// The main window as data: every control with its place, size and settings,
// in the order in which each parent holds it.
#pragma once

#include <span>
#include <variant>

#include "model/form1.h"

using TFieldRef = std::variant<TPanel* TForm1::*, TLabel* TForm1::*, TEdit* TForm1::*,
                               TSpinButton* TForm1::*, TListBox* TForm1::*, TMemo* TForm1::*>;

struct TLayoutRow {
    TFieldRef Field;
    const char* Name;
    const char* Parent;  // nullptr: the form itself
    TRect Bounds;
    TAlign Align = alNone;
    TBevelCut Outer = bvNone, Inner = bvNone;
    int BorderWidth = 0;
    int TabOrder = 0;
    // Labels: caption, own font height in pixels (0: the window's font),
    // alignment and hint.
    const char* Caption = "";
    int FontPx = 0;
    TAlignment Alignment = taLeftJustify;
    const char* Hint = "";
    bool AutoSize = false;  // the label sizes itself to its text
};

// A caption pair: the back label lies one pixel right of and below the front one.
struct TCaptionPair {
    TLabel* TForm1::*Front;
    TLabel* TForm1::*Back;
};

struct TFormLayout {
    const char* Caption;
    int Left, Top;             // on the screen; never scaled
    int ClientWidth, ClientHeight;
    std::span<const TLayoutRow> Controls;
    std::span<const TCaptionPair> Pairs;
};

const TFormLayout& MainWindowLayout();
