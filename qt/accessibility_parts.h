// The painted parts of the window for assistive technology: labels drawn
// by their panel, the caption buttons, the halves of a spin button, and
// what accessibility adds to the widget that paints them.
#pragma once

#include <functional>
#include <vector>

#include <QAccessible>
#include <QRect>
#include <QString>

class QObject;
class QWidget;
struct TCaptionButton;
class TForm;
class TLabel;
class TSpinButton;

// Everything an assistive technology asks passes the delivery's gate: while
// the error box is open it takes every input, an assistive technology's too.
bool Refused(const TForm& form);

// A piece of a widget that has no widget of its own: a label drawn by its
// panel, or one half of a spin button.
struct TPart {
    QAccessible::Role Role = QAccessible::StaticText;
    std::function<QString()> Name;
    QString Description;
    QString KeyBinding;                               // Orca 43.1's form: "mnemonic;sequence;accelerator"
    std::function<QRect()> Rect;                      // in the owning widget's coordinates
    std::function<void(QAccessible::State&)> States;  // empty: the part has no state of its own
    std::function<void()> Press;                      // empty: the part has no action
    const TForm* Form = nullptr;
};

// What accessibility adds to one of the window's widgets.
struct TExtra {
    QAccessible::Role Role = QAccessible::Client;
    std::function<QString()> Name;         // empty: the widget's own accessible name
    std::function<QString()> Description;  // empty: the widget's own accessible description
    bool Display = false;                  // a read-only text (disabled only to keep the mouse out)
    std::vector<TPart> Parts;              // listed before the child widgets
    bool PartsLast = false;                // or after them, where a search from the end should meet them first
};

// The extra of a widget, made with the role the first time it is asked for.
TExtra& ExtraFor(QWidget* w, QAccessible::Role role);
// The interface of a widget that has an extra, or nullptr.
QAccessibleInterface* MakePartsAccessible(QObject* object);
bool IsPartsAccessible(QAccessibleInterface* iface);
std::vector<const QObject*> WidgetsWithExtras();

TPart TextPart(const TLabel& label);

enum class TButtonKind {
    Momentary,  // pressed while held
    Choice,     // Sum or Difference: the pressed one is the one shown
    Delete,     // pressed when there is nothing to delete
};
TPart ButtonPart(const TCaptionButton& b, TButtonKind kind);
// One half of a spin button; the row the halves share belongs to the lower one.
TPart HalfPart(TSpinButton& spin, const QString& field, bool up);

// Tell assistive technology that a widget's name, or the states of its
// parts, changed (cheap when nobody listens).
void TellNameChanged(QWidget* w);
void TellStatesChanged(QWidget* w);
