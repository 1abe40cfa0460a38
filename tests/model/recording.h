// The main window with no Qt: built by StartMainWindow as the program
// builds it, drawn by a view that writes down what it was asked, on the
// fake clock, and driven through the delivery's own entry points with the
// raw input a window system gives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "model/delivery.h"
#include "model/hints.h"
#include "tests/support/fake_clock.h"
#include "tests/support/focus_trace.h"

using Events = std::vector<std::string>;

class TRecordingView final : public TView {
public:
    explicit TRecordingView(Events& log) : log_(log) {}
    void Changed(const TControl& c, TChange what) override;
    void EntryInserted(const TListBox& list, int row) override;
    void EntryRemoved(const TListBox& list, int row) override;
    void SelectAll(const TEdit& edit) override;
    void FocusMoved(const TWinControl& to, bool byMouse) override;
    void Show(int left, int top) override;
    void Close() override;
    void ModalStarts() override;
    void ModalEnded() override;
    void BoxPassedBy() override;
    void HintChanged() override;
    // Changes of looks, bounds, texts and lines are many; only these are kept.
    bool KeepChanges = false;

private:
    Events& log_;
};


class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    TForm1& F() { return *form_; }
    TEventDelivery& D() { return form_->Delivery(); }
    FakeClock& Clock() { return FakeClock::Instance(); }

    // What the view was asked, and every handler of focus and creation, in order.
    Events log;
    std::vector<std::string> errors;
    // A left press and release at the centre of a label, in its panel's coordinates.
    void Press(TLabel& label, TMouseButton b = mbLeft);
    void Release(TLabel& label, TMouseButton b = mbLeft);
    void ReleaseOn(TPanel& panel, int x, int y, TMouseButton b = mbLeft);
    void Click(TLabel& label) {
        Press(label);
        Release(label);
    }
    // A key in whatever control holds the focus, as the window system gives it.
    void Key(std::uint16_t vk, TShiftState shift = 0);
    int ListPage = 10;  // the whole rows the list's view shows
    // The point of a control's centre in the form's client area.
    void Centre(const TControl& c, int& x, int& y) const;
    std::string Memo(const TMemo& m) const { return m.Lines().at(1); }

private:
    std::unique_ptr<TForm1> form_;
};
