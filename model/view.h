// What the model asks of whatever draws it. The model tells the view of
// every change and never reaches into it; the caret and selection of an
// edit are the view's own.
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
    Selection,  // the list's selected entry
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
};
