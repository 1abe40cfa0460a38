// Hints: after the pointer has rested on a label with a hint, a small box
// with its text appears below the label.
#pragma once

#include <memory>
#include <string>

#include "model/types.h"

class QWidget;
class TForm;
class TLabel;

struct THintSettings {
    int PauseMs = 800;
    TColor Color = 0x80FFFF;  // RGB as 0x00BBGGRR: red 255, green 255, blue 128
    std::string FontFamily = "Sans Serif";
    int FontPoints = 8;
};

class THints {
public:
    THints();
    // The window whose labels show hints; they show only while it is active.
    // The label under the pointer is found from the form's own geometry.
    void SetWindow(QWidget* window, const TForm& form);
    ~THints();
    THintSettings Settings;
    // The label now under the pointer (any label, or nullptr).
    void PointerOver(TLabel* label);
    // A key or button press, the window losing the activation, the pointer
    // leaving the window: the box goes and the next hint waits again.
    void Cancel();
    // The label whose hint is on show, or nullptr.
    TLabel* Shown() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
