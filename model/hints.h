// Hints: after the pointer has rested on a label with a hint for 800 ms
// while the window is the active one, the hint shows in a small box below
// the label. While one shows, moving within its label keeps it and moving
// onto another label with a hint shows that one at once; moving onto
// anything else, any key or mouse press, the pointer leaving the window or
// the window losing the activation hides it, and the next waits again. A
// hint has no time limit.
#pragma once

#include <memory>

#include "model/controls.h"

class TTimer;

class THints {
public:
    static constexpr int PauseMs = 800;
    // The box's top edge lies this far below the label's bottom edge.
    static constexpr int BoxGap = 6;

    explicit THints(TForm& form);
    ~THints();

    // The pointer at a point of the form's client area, as the window
    // reports it for the event (never worked out from the screen).
    void PointerAt(int fx, int fy);
    // The window was told the pointer left it, which is now at this point
    // of the client area: under the hint box, which takes no input, it has
    // not left the window below.
    void PointerLeft(int fx, int fy);
    // A key or a mouse button went down, anywhere in the program.
    void KeyOrPress();
    // Input anywhere in the program: a key or a button press hides the
    // hint; a turn of the wheel does not (the list scrolls under it).
    enum class TInput { Key, ButtonPress, Wheel };
    void Input(TInput input);
    void Activated(bool active);
    bool WindowActive() const { return active_; }
    // Hides the hint; the pointer counts as over nothing until it moves.
    void Cancel();

    // The label whose hint is on show, or nullptr; and the top left corner
    // of its box in the form's client area, before it is kept on the screen.
    TLabel* Shown() const { return shown_; }
    void BoxOrigin(int& fx, int& fy) const;

private:
    void Over(TLabel* label);
    void Show(TLabel& label);
    void Hide();
    TForm& form_;
    std::unique_ptr<TTimer> pause_;
    TLabel* over_ = nullptr;  // the hinted label under the pointer
    TLabel* shown_ = nullptr;
    bool active_ = false;
};

// A hint box, in screen coordinates, moved onto the screen: one that would
// cross its right or bottom edge ends at that edge, but never lies left of
// its left edge. An empty screen bounds nothing.
TRect PlaceHintBox(TRect box, const TRect& screen);
