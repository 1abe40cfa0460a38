/*
 * Switches captions and bevels between two looks: engraved and raised swap the same two colours
 * between front and back label, and a button's look sets its bevel first, then its caption.
 */
#include "app/buttons.h"

void SetEngraved(TLabel& front, TLabel& back) {
    front.SetFontColor(clBtnShadow);
    back.SetFontColor(clBtnHighlight);
}

void SetRaised(TLabel& front, TLabel& back) {
    front.SetFontColor(clBtnHighlight);
    back.SetFontColor(clBtnShadow);
}

namespace {
void SetBevel(const TCaptionButton& b, TBevelCut cut) {
    if (b.Side == TBevelSide::Inner)
        b.Panel.SetBevelInner(cut);
    else
        b.Panel.SetBevelOuter(cut);
}
}  // namespace

void SetPressedLook(const TCaptionButton& b) {
    SetBevel(b, bvLowered);
    SetEngraved(b.Front, b.Back);
}

void SetReleasedLook(const TCaptionButton& b) {
    SetBevel(b, bvRaised);
    SetRaised(b.Front, b.Back);
}
