/*
 * Describes the main window as data: one row for each control, the label pairs that form relief
 * captions, and the window's own size. BuildForm1 walks the rows in order, creates each control
 * under the parent named in its row and stores it in the form's member. LayOutForm1 walks them
 * again to scale the bounds and fonts, then uses the pairs to realign the labels. The numbers here
 * are therefore design sizes, and a new control needs a member in TForm1 as well as a row.
 */
#include "app/layout.h"

#include "model/text.h"

namespace {

// Expands to two arguments, the member pointer and its name as a string. Both come from one word,
// so the name that children use to find their parent cannot drift from the member.
#define F(name) &TForm1::name, #name

// Leaves the caption, font and hint at their defaults, since BuildForm1 reads those for labels
// only.
TLayoutRow Panel(TFieldRef f, const char* name, const char* parent, TRect b, TAlign align,
                 TBevelCut outer, TBevelCut inner, int border, int tabOrder) {
    return {f, name, parent, b, align, outer, inner, border, tabOrder};
}

// For the edits, spin buttons, list and memos: placed by their bounds alone, with no alignment and
// no bevels. What an edit starts with comes from Configure, not from its row.
TLayoutRow Control(TFieldRef f, const char* name, const char* parent, TRect b, int tabOrder) {
    return {f, name, parent, b, alNone, bvNone, bvNone, 0, tabOrder};
}

// fontPx 0: the window's font. The left-aligned labels size themselves to
// their text; the centred ones keep their size.
TLayoutRow Label(TFieldRef f, const char* name, const char* parent, TRect b, const char* caption,
                 int fontPx, TAlignment alignment, const char* hint = "") {
    // The last value is AutoSize. LayOutForm1 measures such a label again when the window is
    // scaled or translated, whereas a centred label keeps its scaled box and so stays centred on
    // its button.
    return {f, name, parent, b, alNone, bvNone, bvNone, 0, 0, caption, fontPx, alignment, hint,
            alignment == taLeftJustify};
}

// A parent's row must come before those of its children, because BuildForm1 looks parents up by
// name and at() throws for one not yet made; a null parent means the form. Bounds are relative to
// the parent: Panel4 at 13, 53 in Panel3 at 17, 17 in Panel2 at 6, 6 lies at 36, 76 in the window.
// Tab orders count afresh within each parent. In a label pair the back row comes before the front
// one and sits one pixel further right and down, as Label2 at 13, 9 does behind Label1 at 12, 8.
const TLayoutRow kControls[] = {
    // Panel: parent, {left, top, width, height}, align, outer bevel, inner bevel, border, tab order.
    // Label: parent, bounds, caption, font height in pixels, alignment, hint.
    Panel(F(Panel1), nullptr, {0, 0, 353, 465}, alClient, bvRaised, bvLowered, 4, 0),
    Panel(F(Panel2), "Panel1", {6, 6, 341, 453}, alClient, bvNone, bvRaised, 4, 0),

    Panel(F(Panel3), "Panel2", {17, 17, 142, 89}, alNone, bvLowered, bvRaised, 2, 0),
    Label(F(Label2), "Panel3", {13, 9, 76, 26}, TW_TEXT("Caption", "Time 1:"), 22, taLeftJustify),
    Label(F(Label4), "Panel3", {14, 34, 29, 18}, TW_TEXT("Caption", "min:"), 15, taLeftJustify),
    Label(F(Label6), "Panel3", {76, 34, 29, 18}, TW_TEXT("Caption", "sec:"), 15, taLeftJustify),
    Label(F(Label5), "Panel3", {75, 33, 29, 18}, TW_TEXT("Caption", "sec:"), 15, taLeftJustify),
    Label(F(Label1), "Panel3", {12, 8, 76, 26}, TW_TEXT("Caption", "Time 1:"), 22, taLeftJustify),
    Label(F(Label3), "Panel3", {13, 33, 29, 18}, TW_TEXT("Caption", "min:"), 15, taLeftJustify),
    Panel(F(Panel4), "Panel3", {13, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 0),
    Control(F(minspin1), "Panel4", {33, 1, 20, 24}, 0),
    Control(F(minedit1), "Panel4", {1, 1, 33, 24}, 1),
    Panel(F(Panel5), "Panel3", {75, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 1),
    Control(F(secspin1), "Panel5", {33, 1, 20, 24}, 0),
    Control(F(secedit1), "Panel5", {1, 1, 33, 24}, 1),

    Panel(F(Panel6), "Panel2", {17, 159, 142, 89}, alNone, bvLowered, bvRaised, 2, 1),
    Label(F(Label8), "Panel6", {13, 9, 76, 26}, TW_TEXT("Caption", "Time 2:"), 22, taLeftJustify),
    Label(F(Label10), "Panel6", {14, 34, 29, 18}, TW_TEXT("Caption", "min:"), 15, taLeftJustify),
    Label(F(Label12), "Panel6", {76, 34, 29, 18}, TW_TEXT("Caption", "sec:"), 15, taLeftJustify),
    Label(F(Label11), "Panel6", {75, 33, 29, 18}, TW_TEXT("Caption", "sec:"), 15, taLeftJustify),
    Label(F(Label7), "Panel6", {12, 8, 76, 26}, TW_TEXT("Caption", "Time 2:"), 22, taLeftJustify),
    Label(F(Label9), "Panel6", {13, 33, 29, 18}, TW_TEXT("Caption", "min:"), 15, taLeftJustify),
    Panel(F(Panel7), "Panel6", {13, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 0),
    Control(F(minspin2), "Panel7", {33, 1, 20, 24}, 0),
    Control(F(minedit2), "Panel7", {1, 1, 33, 24}, 1),
    Panel(F(Panel8), "Panel6", {75, 53, 54, 27}, alNone, bvLowered, bvNone, 0, 1),
    Control(F(secspin2), "Panel8", {33, 1, 20, 24}, 0),
    Control(F(secedit2), "Panel8", {1, 1, 33, 24}, 1),

    Panel(F(Panel9), "Panel2", {17, 116, 142, 35}, alNone, bvLowered, bvNone, 0, 2),
    Panel(F(Panel15), "Panel9", {1, 1, 140, 33}, alClient, bvNone, bvRaised, 2, 0),
    Label(F(Label18), "Panel15", {5, 5, 133, 28}, TW_TEXT("Caption", "Add to list >>"), 18, taCenter),
    Label(F(Label17), "Panel15", {4, 4, 133, 26}, TW_TEXT("Caption", "Add to list >>"), 18, taCenter, TW_TEXT("Hint", "Adds the time to the list")),

    Panel(F(Panel10), "Panel2", {181, 17, 142, 231}, alNone, bvLowered, bvRaised, 2, 3),
    Control(F(ListBox1), "Panel10", {13, 13, 116, 204}, 0),

    Panel(F(Panel11), "Panel2", {17, 256, 142, 133}, alNone, bvLowered, bvRaised, 2, 4),
    Label(F(Label20), "Panel11", {5, 109, 133, 21}, "", 15, taCenter),
    Label(F(Label19), "Panel11", {4, 108, 133, 21}, "", 15, taCenter),
    Panel(F(Panel12), "Panel11", {4, 4, 134, 71}, alTop, bvNone, bvLowered, 4, 0),
    Panel(F(Panel13), "Panel12", {8, 8, 117, 26}, alNone, bvRaised, bvNone, 0, 0),
    Label(F(Label14), "Panel13", {3, 3, 114, 23}, TW_TEXT("Caption", "Sum"), 18, taCenter),
    Label(F(Label13), "Panel13", {2, 2, 115, 24}, TW_TEXT("Caption", "Sum"), 18, taCenter, TW_TEXT("Hint", "Calculates the sum of the two times")),
    Panel(F(Panel14), "Panel12", {8, 37, 117, 26}, alNone, bvRaised, bvNone, 0, 1),
    Label(F(Label16), "Panel14", {3, 3, 114, 23}, TW_TEXT("Caption", "Difference"), 0, taCenter),
    Label(F(Label15), "Panel14", {2, 2, 114, 24}, TW_TEXT("Caption", "Difference"), 0, taCenter, TW_TEXT("Hint", "Calculates the difference between the two times")),
    Control(F(Memo1), "Panel11", {26, 80, 90, 26}, 1),

    Panel(F(Panel16), "Panel2", {181, 256, 142, 35}, alNone, bvLowered, bvNone, 0, 5),
    Panel(F(Panel17), "Panel16", {1, 1, 140, 33}, alClient, bvNone, bvLowered, 2, 0),
    Label(F(Label22), "Panel17", {5, 5, 133, 28}, TW_TEXT("Caption", "Delete"), 18, taCenter),
    Label(F(Label21), "Panel17", {4, 4, 133, 26}, TW_TEXT("Caption", "Delete"), 18, taCenter, TW_TEXT("Hint", "Calculates the sum of the list")),

    Panel(F(Panel18), "Panel2", {181, 301, 142, 88}, alNone, bvLowered, bvRaised, 2, 6),
    Label(F(Label28), "Panel18", {14, 5, 59, 26}, TW_TEXT("Caption", "Total:"), 22, taLeftJustify),
    Label(F(Label24), "Panel18", {5, 64, 133, 21}, "", 15, taCenter),
    Label(F(Label23), "Panel18", {4, 63, 133, 21}, "", 15, taCenter),
    Label(F(Label27), "Panel18", {13, 4, 59, 26}, TW_TEXT("Caption", "Total:"), 22, taLeftJustify),
    Control(F(Memo2), "Panel18", {26, 35, 90, 27}, 0),

    Panel(F(Panel19), "Panel2", {100, 403, 142, 34}, alNone, bvLowered, bvNone, 0, 7),
    Panel(F(Panel20), "Panel19", {1, 1, 140, 32}, alClient, bvNone, bvRaised, 2, 0),
    Label(F(Label26), "Panel20", {5, 5, 133, 28}, TW_TEXT("Caption", "Quit"), 22, taCenter),
    Label(F(Label25), "Panel20", {4, 4, 133, 26}, TW_TEXT("Caption", "Quit"), 22, taCenter, TW_TEXT("Hint", "Permission to leave...")),
};

#undef F

// Front label first, back label second, and each of the 28 labels belongs to exactly one pair.
// LayOutForm1 derives the back position from the front: at a scale of 4/5, left edges 12 and 13
// become 9.6 and 10.4, which both round to 10, and the back one is then moved to 11. A back label
// without a pair would miss this and would not be linked to its front.
const TCaptionPair kPairs[] = {
    {&TForm1::Label1, &TForm1::Label2},   {&TForm1::Label3, &TForm1::Label4},   {&TForm1::Label5, &TForm1::Label6},
    {&TForm1::Label7, &TForm1::Label8},   {&TForm1::Label9, &TForm1::Label10},  {&TForm1::Label11, &TForm1::Label12},
    {&TForm1::Label13, &TForm1::Label14}, {&TForm1::Label15, &TForm1::Label16}, {&TForm1::Label17, &TForm1::Label18},
    {&TForm1::Label19, &TForm1::Label20}, {&TForm1::Label21, &TForm1::Label22}, {&TForm1::Label23, &TForm1::Label24},
    {&TForm1::Label25, &TForm1::Label26}, {&TForm1::Label27, &TForm1::Label28},
};

// The client size 353 by 465 is also the size of Panel1, which fills the client area, so the two
// have to change together. LayOutForm1 fits the scale to the screen from this size.
const TFormLayout kMainWindow{"Tockwise", 277, 157, 353, 465, kControls, kPairs};

}  // namespace

// The reference is to a constant that lasts as long as the program, so a caller may keep it and
// lay the window out again from the same design sizes when the density changes.
const TFormLayout& MainWindowLayout() { return kMainWindow; }
