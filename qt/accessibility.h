// Screen-reader access: the main window as accessible objects (AT-SPI on
// Linux). Labels have no widgets, so the ones that matter appear as children
// of their panel; the back labels of the caption pairs do not appear at all.
// This is a view for assistive technology only: it changes nothing on screen.
#pragma once

class TForm1;
class TQtView;

// Names the fields, installs the accessible interfaces of the window's own
// widgets, and tells assistive technology of what changes on screen (a
// box's line, a panel's bevels; cheap when nobody listens). Call once after
// the view is made and before the window is shown.
void MakeAccessible(TForm1& form, TQtView& view);
