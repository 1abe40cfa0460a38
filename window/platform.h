// What the event rules need from Qt, kept out of the rules themselves.
#pragma once

class TForm;
class TWinControl;

// Gives the Qt keyboard focus to a control's widget.
void ApplyFocus(TWinControl& c, bool byMouse);
// Around a modal error box: hide what must not stay over it, and afterwards
// activate the window again with the focus where it was.
void BeforeModal(TForm& form);
void AfterModal(TForm& form);
