// The rules by which the window delivers events to the program's handlers:
// the one place that raises every event, the focus walk, and mouse holds.
#pragma once

#include <functional>
#include <vector>

#include "window/types.h"

class TControl;
class TWinControl;
class TForm;
class TLabel;
class TPanel;
class TSpinButton;

class TEventDelivery {
public:
    explicit TEventDelivery(TForm& form) : form_(form) {}

    // Runs one handler call. An Exception ends it: the mouse hold is ended,
    // the error is shown, and false is returned. Nothing escapes.
    bool Raise(const std::function<void()>& call);
    // Shows an error to the user (the application's error box).
    std::function<void(const Exception&)> ShowError;

    // Focus. The form itself stands for "no control" before the first focus.
    TWinControl* Focused() const { return focused_; }
    void MoveFocus(TWinControl* to, bool byMouse);
    void Tab(bool forward);
    std::vector<TWinControl*> TabStops() const;

    // Mouse on labels, in the panel's coordinates.
    void MousePress(TPanel& panel, TMouseButton button, TShiftState shift, int x, int y);
    void MouseRelease(TPanel& panel, TMouseButton button, TShiftState shift, int x, int y);
    TLabel* LabelHoldingMouse() const { return labelHold_; }
    // The topmost label at a point of the form's client area, or nullptr.
    TLabel* LabelAtFormPoint(int x, int y) const;

    void SpinHoldStarted(TSpinButton* spin) { spinHold_ = spin; }
    void SpinHoldEnded(TSpinButton* spin) {
        if (spinHold_ == spin) spinHold_ = nullptr;
    }
    // Ends any hold of the mouse as if the left button were released outside.
    void EndMouseHold();

private:
    void RaiseMouse(TLabel* label, bool down, TMouseButton button, TShiftState shift, int fx, int fy);
    TForm& form_;
    TWinControl* focused_ = nullptr;
    TLabel* labelHold_ = nullptr;
    TSpinButton* spinHold_ = nullptr;
};
