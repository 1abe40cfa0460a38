/*
 * Turns pointer moves, input and activation into at most one hint on show. Over compares the label
 * under the pointer with over_ and then shows, waits on the single timer or hides. Show and Hide
 * set shown_ before telling the view, so BoxOrigin already answers for the new state.
 */
#include "model/hints.h"

#include "model/timer.h"

THints::THints(TForm& form) : form_(form), pause_(MakeTimer()) {
    pause_->OnTimer = [this] {
        pause_->Stop();
        if (over_ && active_) Show(*over_);
    };
}

THints::~THints() = default;

void THints::PointerAt(int fx, int fy) { Over(form_.LabelAtPoint(fx, fy)); }

void THints::PointerLeft(int fx, int fy) {
    if (!TRect{0, 0, form_.Bounds().Width, form_.Bounds().Height}.Contains(fx, fy)) Cancel();
}

void THints::KeyOrPress() {
    pause_->Stop();
    Hide();
}

void THints::Input(TInput input) {
    if (input != TInput::Wheel) KeyOrPress();
}

void THints::Activated(bool active) {
    active_ = active;
    if (!active) Cancel();
}

void THints::Cancel() {
    KeyOrPress();
    over_ = nullptr;
}

void THints::Over(TLabel* label) {
    TLabel* hinted = label && label->ShowHint && !label->Hint.empty() ? label : nullptr;
    // Moving within one label ends here, so it neither restarts the pause nor brings back a hint
    // that a key hid, since KeyOrPress leaves over_ set.
    if (hinted == over_) return;
    // Only while a hint is on show does the next one come at once.
    const bool showing = shown_ != nullptr;
    over_ = hinted;
    Hide();
    if (!hinted) return pause_->Stop();
    if (!active_) return;
    if (showing)
        Show(*hinted);
    else
        pause_->Start(PauseMs);
}

void THints::Show(TLabel& label) {
    shown_ = &label;
    form_.View().HintChanged();
}

void THints::Hide() {
    if (!shown_) return;
    shown_ = nullptr;
    form_.View().HintChanged();
}

void THints::BoxOrigin(int& fx, int& fy) const {
    fx = fy = 0;
    if (!shown_) return;
    shown_->FormOrigin(fx, fy);
    fy += shown_->Bounds().Height + BoxGap;
}

TRect PlaceHintBox(TRect box, const TRect& screen) {
    if (screen.Width <= 0 || screen.Height <= 0) return box;
    const int right = screen.Left + screen.Width, bottom = screen.Top + screen.Height;
    if (box.Left + box.Width > right) box.Left = right - box.Width;
    if (box.Top + box.Height > bottom) box.Top = bottom - box.Height;
    // Tested last so that the left edge wins: a box 300 wide on a screen from 0 to 200 first goes
    // to -100, then back to 0.
    if (box.Left < screen.Left) box.Left = screen.Left;
    return box;
}
