// What the model asks of whatever draws it. The model tells the view of
// every change and never reaches into it.
//
// Each piece of state has one holder. The model holds every text, caption,
// look, the list's entries and its selection, the focus, the holds of the
// mouse and the hint on show; it writes them to the view, and the view
// hands back only what the user did (a key, a button, a point, the text as
// an edit left it). The view keeps of its own only what no rule reads:
// where an edit's caret stands and which of its characters are selected,
// with the edit's undo. They change on every move of the caret, the
// widget's own key handling needs them at once, and no handler ever asks
// for them; the model reaches them only by asking for the whole text to be
// selected (SelectAll), as a field entered from the keyboard is.
#pragma once

#include <cstdint>

class TControl;
class TEdit;
class TListBox;
class TWinControl;

// What a handler computed, told with the number it computed so that a view
// that speaks (a screen reader's announcements) never reads the texts back.
enum class TComputed {
    Shown,    // a box and its seconds caption show this many seconds
    Added,    // the list took an entry of this many seconds
    Deleted,  // the list lost an entry of this many seconds
    Stepped,  // a step left the field at this value, changed or not (at a limit)
};

enum class TChange {
    Looks,      // caption, colour, font, bevel, a spin half shown pressed
    Bounds,     // place or size
    Text,       // an edit's text
    Lines,      // a box's lines
    Selection,  // the list's selected entry, or the place it keeps (Current)
};

class TView {
public:
    virtual ~TView() = default;
    virtual void Changed(const TControl& c, TChange what) = 0;
    virtual void EntryInserted(const TListBox& list, int row) = 0;
    virtual void EntryRemoved(const TListBox& list, int row) = 0;
    // Nothing to draw: a view that only draws keeps the default.
    virtual void Computed(const TControl& c, TComputed what, std::int32_t value) {
        (void)c, (void)what, (void)value;
    }
    virtual void SelectAll(const TEdit& edit) = 0;
    virtual void FocusMoved(const TWinControl& to, bool byMouse) = 0;
    virtual void Show(int left, int top) = 0;
    virtual void Close() = 0;
    // Around the error box: what must not stay over it goes, and afterwards
    // the window is active again with the focus where it was.
    virtual void ModalStarts() = 0;
    virtual void ModalEnded() = 0;
    // The window became active while the error box was open: the user went
    // back to it past the box, which a desktop that does not hold the box
    // modal allows, or one that let the box be minimised. The box is to
    // come back over the window and take the input again.
    virtual void BoxPassedBy() {}
    // The hint on show changed (the delivery's Hints() says which, and where).
    virtual void HintChanged() {}
    // The window was laid out anew for another density: its font, its size
    // and every control's (each told already as a change of its own).
    virtual void LaidOut() {}
};
