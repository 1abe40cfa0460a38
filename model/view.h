// What the model asks of whatever draws it. The model tells the view of
// every change and never reaches into it; the caret and selection of an
// edit are the view's own.
#pragma once

class TControl;
class TEdit;
class TListBox;
class TWinControl;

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
    virtual void SelectAll(const TEdit& edit) = 0;
    virtual void FocusMoved(const TWinControl& to, bool byMouse) = 0;
    virtual void Show(int left, int top) = 0;
    virtual void Close() = 0;
    // Around the error box: what must not stay over it goes, and afterwards
    // the window is active again with the focus where it was.
    virtual void ModalStarts() = 0;
    virtual void ModalEnded() = 0;
};
