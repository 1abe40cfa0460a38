// Every handler of the main window to its controls and events.
#pragma once

#include <cstdint>

class TForm1;
class TLabel;
class TMemo;

void BindEvents(TForm1& f);
// The Alt keys of the window: one for each caption button, which clicks its
// front label, and Alt+L, which takes the focus to the list.
void BindKeys(TForm1& f);

// The routines the handlers share.
// A count of seconds in a duration display: the seconds caption, front then
// back, then line 1 of the box.
void ShowDuration(std::int32_t count, TLabel& front, TLabel& back, TMemo& box);
// The list's total, recomputed, in the total display.
void UpdateListTotal(TForm1& f);
