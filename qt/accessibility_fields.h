// The four fields for assistive technology: spin buttons with a value and
// a text interface of their own.
#pragma once

class QAccessibleInterface;
class QObject;
class QWidget;
class EditWidget;
class TEdit;

// Makes the widget of a field answer as a spin button from now on.
void AddFieldAccessible(EditWidget* w, const TEdit& edit);
// The interface of a field's widget, or nullptr for any other object.
QAccessibleInterface* MakeFieldAccessible(QObject* object);
bool IsFieldAccessible(QAccessibleInterface* iface);
// Tells assistive technology of a field's new text: its value, and its name
// when it became empty or stopped being so.
void TellFieldChanged(QWidget* w);
