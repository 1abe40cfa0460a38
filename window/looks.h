// The two looks of a caption pair, and the pressed and released looks of a
// caption button. The front label's colour is always set first.
#pragma once

#include "window/controls.h"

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
};

void SetPressedLook(const TCaptionButton& b);
void SetReleasedLook(const TCaptionButton& b);
