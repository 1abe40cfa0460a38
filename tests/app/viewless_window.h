// The main window started with no view: the handlers and the model's rules
// run, nothing is drawn, and every error the window would show is kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scaling.h"
#include "app/startup.h"

class ViewlessWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TStartup s;
        s.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
        s.ShowError = [this](const Exception& e) { errors.push_back(e.Message()); };
        form_ = StartMainWindow(s);
    }
    TForm1& F() { return *form_; }
    std::vector<std::string> errors;

private:
    std::unique_ptr<TForm1> form_;
};
