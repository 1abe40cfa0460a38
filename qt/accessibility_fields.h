// The four fields for assistive technology: spin buttons with a value and
// a text interface of their own.
#pragma once

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;
class EditWidget;
class TEdit;

// Makes the widget of a field answer as a spin button from now on;
// emptied is called when the focused field loses its last character.
void AddFieldAccessible(EditWidget* w, const TEdit& edit, std::function<void()> emptied);
// The interface of a field's widget, or nullptr for any other object.
QAccessibleInterface* MakeFieldAccessible(QObject* object);
bool IsFieldAccessible(QAccessibleInterface* iface);
// Tells assistive technology of the value of a field the program wrote.
void TellFieldChanged(QWidget* w);
