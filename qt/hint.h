// The hint box: it draws the hint the model's rules put on show, where they
// say, and hands them the raw input they work from: the pointer's place in
// the window, keys and presses, the pointer leaving, the activation.
#pragma once

#include <memory>
#include <string>

#include "model/types.h"

class QWidget;
class TForm;

struct THintSettings {
    TColor Color = 0x80FFFF;  // RGB as 0x00BBGGRR: red 255, green 255, blue 128
    std::string FontFamily = "Sans Serif";
    int FontPoints = 8;
};

class THintBox {
public:
    THintBox(QWidget* window, TForm& form);
    ~THintBox();
    THintSettings Settings;
    // The model's hint on show, drawn or taken away.
    void Update();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
