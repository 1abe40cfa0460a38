// Screen-reader access: the main window as accessible objects (AT-SPI on
// Linux). Labels have no widgets, so the ones that matter appear as children
// of their panel; the back labels of the caption pairs do not appear at all.
// This is a view for assistive technology only: it changes nothing on screen.
#pragma once

class QWidget;
class TForm1;

// Names the fields and installs the accessible interfaces of the window's
// own widgets. Call once after the window is built and before it is shown.
void MakeAccessible(TForm1& form);

// Hooks for the controls: tell assistive technology that what a widget
// shows has changed (a box's line, a panel's bevels). Cheap when nobody listens.
void AccessibleNameChanged(QWidget* widget);
void AccessibleStateChanged(QWidget* widget);
