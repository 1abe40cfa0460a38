// The two looks of a caption pair, and the five caption buttons of the main
// window with their pressed and released looks. The front label's colour is
// always set first.
#pragma once

#include "model/form1.h"

// Dark letters with a light fringe: the text seems cut into the panel.
void SetEngraved(TLabel& front, TLabel& back);
// Light letters with a dark fringe: the text stands out of the panel.
void SetRaised(TLabel& front, TLabel& back);

enum class TBevelSide { Inner, Outer };

struct TCaptionButton {
    TPanel& Panel;
    TBevelSide Side;  // the bevel that shows the state
    TLabel& Front;
    TLabel& Back;
    bool Pressed() const { return (Side == TBevelSide::Inner ? Panel.BevelInner() : Panel.BevelOuter()) == bvLowered; }
};

void SetPressedLook(const TCaptionButton& b);
void SetReleasedLook(const TCaptionButton& b);

inline TCaptionButton AddButton(TForm1& f) { return {*f.Panel15, TBevelSide::Inner, *f.Label17, *f.Label18}; }
inline TCaptionButton SumButton(TForm1& f) { return {*f.Panel13, TBevelSide::Outer, *f.Label13, *f.Label14}; }
inline TCaptionButton DifferenceButton(TForm1& f) { return {*f.Panel14, TBevelSide::Outer, *f.Label15, *f.Label16}; }
inline TCaptionButton DeleteButton(TForm1& f) { return {*f.Panel17, TBevelSide::Inner, *f.Label21, *f.Label22}; }
inline TCaptionButton QuitButton(TForm1& f) { return {*f.Panel20, TBevelSide::Inner, *f.Label25, *f.Label26}; }
