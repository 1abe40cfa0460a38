/*
 * Carries user input to the handlers and keeps track of the focused control and of the label or
 * spin button that holds the mouse. Focus moves and label events end in Raise, which turns an
 * exception into an error box after ending any mouse hold. Since a handler can fail at any call,
 * the state of a hold is cleared before the handler for its end runs.
 */
#include "window/delivery.h"

#include <algorithm>

#include "window/controls.h"
#include "window/platform.h"

namespace {

// Controls in tab order: a container before its children, children by TabOrder.
void Walk(TWinControl& c, std::vector<TWinControl*>& out) {
    out.push_back(&c);
    std::vector<TWinControl*> kids;
    for (TControl* k : c.Controls())
        if (auto* w = dynamic_cast<TWinControl*>(k)) kids.push_back(w);
    // Stable, so controls with an equal TabOrder, such as the default 0, keep their order of
    // construction.
    std::stable_sort(kids.begin(), kids.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* k : kids) Walk(*k, out);
}

bool IsStop(const TWinControl* c) { return c->TabStop && c->CanFocus(); }

std::int16_t Clamp16(int v) {
    // A plain cast would turn 40000 into -25536, on the wrong side of the label; clamping gives
    // 32767.
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

bool TEventDelivery::Raise(const std::function<void()>& call) {
    std::string message;
    try {
        call();
        return true;
    } catch (const Exception& e) {
        message = e.Message();  // whole, even past a NUL that what() would stop at
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    // Ended before the error box opens, because the box may take the release the hold is waiting
    // for. This can call Raise again, but the hold is cleared by then, so the nesting ends.
    EndMouseHold();
    BeforeModal(form_);
    try {
        if (ShowError) ShowError(Exception(message));
    } catch (...) {
        // The error box itself failed; there is nowhere left to report it.
    }
    AfterModal(form_);
    return false;
}

std::vector<TWinControl*> TEventDelivery::TabStops() const {
    std::vector<TWinControl*> all;
    Walk(form_, all);
    std::vector<TWinControl*> stops;
    std::copy_if(all.begin(), all.end(), std::back_inserter(stops), IsStop);
    return stops;
}

void TEventDelivery::Tab(bool forward) {
    std::vector<TWinControl*> all;
    Walk(form_, all);
    const auto n = static_cast<int>(all.size());
    // Without a focus the search starts at the form, which Walk puts first.
    auto at = std::find(all.begin(), all.end(), focused_ ? focused_ : &form_);
    int i = static_cast<int>(at - all.begin());
    for (int step = 1; step <= n; ++step) {
        // The second modulo keeps the index positive going back: with n 5, i 1 and step 3, -2
        // becomes 3.
        TWinControl* c = all[((forward ? i + step : i - step) % n + n) % n];
        if (IsStop(c)) {
            MoveFocus(c, false);
            return;
        }
    }
}

void TEventDelivery::MoveFocus(TWinControl* to, bool byMouse) {
    TWinControl* cur = focused_ ? focused_ : &form_;
    if (!to || to == cur) return;
    // Climbs to the nearest control that contains the target, so shared containers get no event.
    // Going from an edit in one panel to an edit in a sibling panel raises exit for the edit and
    // its panel, then enter for the new panel and its edit. Exit handlers still see the old focus,
    // enter handlers the new one. The target must belong to this form, or the climb runs past the
    // root.
    while (cur != to && !cur->Contains(to)) {
        TWinControl* c = cur;
        Raise([c] {
            if (c->OnExit) c->OnExit(c);
        });
        cur = cur->Parent();
    }
    focused_ = to;
    if (auto* edit = dynamic_cast<TEdit*>(to); edit && !byMouse && edit->AutoSelect)
        edit->SelectAll();
    ApplyFocus(*to, byMouse);
    std::vector<TWinControl*> path;
    for (TWinControl* c = to; c != cur; c = c->Parent()) path.push_back(c);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        TWinControl* c = *it;
        Raise([c] {
            if (c->OnEnter) c->OnEnter(c);
        });
    }
}

TLabel* TEventDelivery::LabelAtFormPoint(int x, int y) const {
    TWinControl* c = &form_;
    if (!TRect{0, 0, c->Bounds().Width, c->Bounds().Height}.Contains(x, y)) return nullptr;
    int ox = 0, oy = 0;  // origin of c in form coordinates
    for (bool deeper = true; deeper;) {
        deeper = false;
        const auto& kids = c->Controls();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* w = dynamic_cast<TWinControl*>(*it);
            if (w && w->Bounds().Contains(x - ox, y - oy)) {
                ox += w->Bounds().Left;
                oy += w->Bounds().Top;
                c = w;
                deeper = true;
                break;
            }
        }
    }
    // The innermost control found may be an edit or a list, which covers any label below it; the
    // result is then nullptr.
    auto* panel = dynamic_cast<TPanel*>(c);
    return panel ? panel->LabelAt(x - ox, y - oy) : nullptr;
}

void TEventDelivery::RaiseMouse(TLabel* label, bool down, TMouseButton button,
                                TShiftState shift, int fx, int fy) {
    int lx = 0, ly = 0;
    label->FormOrigin(lx, ly);
    const std::int16_t x = Clamp16(fx - lx), y = Clamp16(fy - ly);
    Raise([=] {
        const TMouseEvent& handler = down ? label->OnMouseDown : label->OnMouseUp;
        if (handler) handler(label, button, shift, x, y);
    });
}

void TEventDelivery::MousePress(TPanel& panel, TMouseButton button, TShiftState shift, int x,
                                int y) {
    int ox = 0, oy = 0;
    panel.FormOrigin(ox, oy);
    // While a label holds the mouse, every mouse event goes to it.
    TLabel* target = labelHold_ ? labelHold_ : panel.LabelAt(x, y);
    if (!target) return;
    if (button == mbLeft) labelHold_ = target;
    RaiseMouse(target, true, button, shift, ox + x, oy + y);
}

void TEventDelivery::MouseRelease(TPanel& panel, TMouseButton button, TShiftState shift, int x,
                                  int y) {
    int ox = 0, oy = 0;
    panel.FormOrigin(ox, oy);
    TLabel* target = labelHold_;
    if (target) {
        // Only the left release ends the hold, and it does so before the handler runs, so a
        // handler that throws does not cause a second release.
        if (button == mbLeft) labelHold_ = nullptr;
    } else if (button != mbLeft) {
        // Qt hands the release to the pressed widget; the label under the
        // pointer now is the one that gets it.
        target = LabelAtFormPoint(ox + x, oy + y);
    }
    if (target) RaiseMouse(target, false, button, shift, ox + x, oy + y);
}

void TEventDelivery::EndMouseHold() {
    if (TLabel* label = labelHold_) {
        labelHold_ = nullptr;
        int lx = 0, ly = 0;
        label->FormOrigin(lx, ly);
        // One pixel up and left of the label, so the handler gets -1,-1, a point outside.
        RaiseMouse(label, false, mbLeft, 0, lx - 1, ly - 1);
    }
    if (TSpinButton* spin = spinHold_) {
        // Cleared first; the SpinHoldEnded call made by CancelHold then finds nothing to do.
        spinHold_ = nullptr;
        spin->CancelHold();
    }
}
