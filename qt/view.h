// The Qt view of a window model: a widget for every control that has one,
// made from the model's state, and kept up with it as the model tells of
// each change.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "model/controls.h"
#include "model/hints.h"

class QWidget;
class THintBox;

class TQtView final : public TView {
public:
    explicit TQtView(TForm& form);
    ~TQtView() override;

    QWidget* WidgetOf(const TControl& c) const;  // a label's is its panel's
    QWidget* Window() const { return window_.get(); }
    THints& Hints();  // the model's, which the view's box draws
    // Told of every change once it is on screen (the accessibility bridge listens).
    std::function<void(const TControl&, TChange)> OnChanged;
    // Told of an entry inserted (true) or removed, once Qt's view has it.
    std::function<void(const TListBox&, int row, bool inserted)> OnEntry;
    // Told of what a handler computed (the accessibility bridge says it).
    std::function<void(const TControl&, TComputed, std::int32_t)> OnComputed;

    void Changed(const TControl& c, TChange what) override;
    void EntryInserted(const TListBox& list, int row) override;
    void EntryRemoved(const TListBox& list, int row) override;
    void Computed(const TControl& c, TComputed what, std::int32_t value) override;
    void SelectAll(const TEdit& edit) override;
    void FocusMoved(const TWinControl& to, bool byMouse) override;
    void Show(int left, int top) override;
    void Close() override;
    void ModalStarts() override;
    void ModalEnded() override;
    void BoxPassedBy() override;
    void HintChanged() override;
    void LaidOut() override;

private:
    void Make(TWinControl& c, QWidget* parent);
    void Apply(const TControl& c, TChange what);
    TForm& form_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<THintBox> hintBox_;
    std::unordered_map<const TControl*, QWidget*> widgets_;
};

// The view of a form made with TQtView, and the widget of one of its controls.
TQtView& QtViewOf(const TForm& form);
QWidget* WidgetOf(const TControl& c);
