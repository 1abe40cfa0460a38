/*
 * Turns raw keys, mouse events and input method text into calls of the form's handlers, and tells
 * the view what is left for a widget to do itself. Handler calls go through RunReportingErrors,
 * which ends mouse holds and shows the error box when one throws. A press stores a held label or
 * spin button, later moves and releases are judged by that hold, and a timer repeats the held spin
 * half. Focus changes meet in MoveFocus, whether they come from Tab, an Alt letter or a press. A
 * count of error boxes lets committed text and assistive input notice that a box has opened since
 * they were asked for.
 */
#include "model/delivery.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "model/controls.h"
#include "model/hints.h"
#include "model/timer.h"

namespace {

// Virtual-key codes share one number range with capital letters, which is why the key tests below
// can compare Vk with 'V' or 'A' directly.
constexpr std::uint16_t VK_TAB = 9;
constexpr int kRepeatDelayMs = 400, kRepeatIntervalMs = 100;

// Controls in tab order: a container before its children, children by TabOrder.
void Walk(TWinControl& c, std::vector<TWinControl*>& out) {
    // Pushing the container first and recursing after the sort puts its whole subtree before its
    // next sibling.
    out.push_back(&c);
    std::vector<TWinControl*> kids;
    for (TControl* k : c.Controls())
        if (auto* w = dynamic_cast<TWinControl*>(k)) kids.push_back(w);
    // The sort must be stable: controls with equal TabOrder keep their order in Controls(). With
    // orders 1, 0, 0 the second child comes first, then the third, then the first.
    std::stable_sort(kids.begin(), kids.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* k : kids) Walk(*k, out);
}

bool IsStop(const TWinControl* c) { return c->TabStop && c->CanFocus(); }

// Clamping comes before the narrowing, since a plain cast would wrap: 40000 would reach a handler
// as -25536 instead of 32767.
std::int16_t Clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

bool IsTab(const TKeyInput& key) { return key.Vk == VK_TAB; }
bool CtrlOrAlt(TShiftState s) { return (s & (ssCtrl | ssAlt)) != 0; }

// Ctrl+V and Shift+Insert, with no other modifier, as Qt 6.4 has them for
// X11 and Wayland desktops.
constexpr std::uint16_t VK_INSERT = 45;
bool IsPasteKey(const TKeyInput& key, TShiftState shift) {
    // Masking drops the mouse button bits, so a held button does not stop a paste, while
    // Ctrl+Shift+V still fails the exact comparison.
    const TShiftState mods = shift & (ssShift | ssAlt | ssCtrl);
    return (key.Vk == 'V' && mods == ssCtrl) || (key.Vk == VK_INSERT && mods == ssShift);
}

// Only the left button works an edit or the list; the release of another
// goes on to the panel below them.
TMouseUse LeftOnly(TMouseAct act, TButtonIn button, TShiftState shift) {
    // A move names no button, so the held buttons in the shift state decide whether it is a drag.
    if (act == TMouseAct::Move) return shift & ssLeft ? TMouseUse::Own : TMouseUse::Drop;
    if (button == mbLeft) return TMouseUse::Own;
    return act == TMouseAct::Release ? TMouseUse::PassOn : TMouseUse::Drop;
}

}  // namespace

TEventDelivery::TEventDelivery(TForm& form)
    : form_(form), repeat_(MakeTimer()), hints_(std::make_unique<THints>(form)) {
    // The callback keeps a bare this; the timer is owned by this object and goes with it.
    repeat_->OnTimer = [this] { SpinTick(); };
}

// Defined here because the header only forward-declares TTimer and THints, and unique_ptr needs
// the complete types to delete them.
TEventDelivery::~TEventDelivery() = default;

// ---- the error path

bool TEventDelivery::RunReportingErrors(const std::function<void()>& call) {
    // Declared outside the try so that the catch blocks only pick the text; the box opens after
    // the exception has been dealt with.
    TText message;
    try {
        call();
        return true;
    } catch (const Exception& e) {
        message = e.Text();  // whole, even past a NUL that what() would stop at
    } catch (const std::bad_alloc&) {
        message = TText("Error", TW_TEXT("Error", "Out of memory"));
    } catch (const std::exception& e) {
        message = TText::Plain(e.what());
    } catch (...) {
        message = TText("Error", TW_TEXT("Error", "Unknown error"));
    }
    // This can run a label's OnMouseUp, which may throw and come back into this method. The
    // recursion ends because EndMouseHold clears each hold before it calls anything.
    EndMouseHold();
    hints_->Cancel();
    ShowKeys(false);  // the box takes the keys, and their release
    TView& view = form_.View();
    view.ModalStarts();
    // A handler that fails while a box is open nests here. Only the outermost call clears
    // errorShowing_, so closing an inner box does not reopen the gate for input.
    const bool outer = !errorShowing_;
    errorShowing_ = true;
    // Counted before the box opens, so input asked for earlier is already out of date while the
    // box is up and stays so after it closes.
    ++errorsShown_;
    try {
        if (ShowError) ShowError(Exception(message));
    } catch (...) {
        // The error box itself failed; there is nowhere left to report it.
    }
    if (outer) errorShowing_ = false;
    view.ModalEnded();
    return false;
}

bool TEventDelivery::AssistiveInput(const TAssistiveAsk& asked, const std::function<void()>& input) {
    // The count catches a box that has opened and closed in between: asked at 2, run at 3, the
    // input is dropped although no box is showing now.
    if (errorShowing_ || asked.Boxes != errorsShown_) return false;
    input();
    return true;
}

void TEventDelivery::Create() {
    RunReportingErrors([this] {
        if (form_.OnCreate) form_.OnCreate(&form_);
    });
}

// ---- focus

std::vector<TWinControl*> TEventDelivery::TabStops() const {
    std::vector<TWinControl*> all;
    Walk(form_, all);
    std::vector<TWinControl*> stops;
    std::copy_if(all.begin(), all.end(), std::back_inserter(stops), IsStop);
    return stops;
}

TWinControl* TEventDelivery::Focused() const { return form_.ActiveControl(); }

void TEventDelivery::FirstFocus() {
    const auto stops = TabStops();
    if (!stops.empty()) MoveFocus(stops.front(), false);
}

void TEventDelivery::Tab(bool forward) {
    std::vector<TWinControl*> all;
    Walk(form_, all);
    const auto n = static_cast<int>(all.size());
    // With no active control the walk starts from the form, which Walk put at index 0.
    TWinControl* focused = form_.ActiveControl();
    auto at = std::find(all.begin(), all.end(), focused ? focused : &form_);
    int i = static_cast<int>(at - all.begin());
    for (int step = 1; step <= n; ++step) {
        // The double modulo keeps the index in range going backwards, where % gives a negative
        // result: with n = 5, i = 0 and step 1, -1 becomes 4. The last step, n, comes back to the
        // start, where MoveFocus has nothing to do.
        TWinControl* c = all[((forward ? i + step : i - step) % n + n) % n];
        if (IsStop(c)) {
            MoveFocus(c, false);
            return;
        }
    }
}

void TEventDelivery::MoveFocus(TWinControl* to, bool byMouse) {
    TWinControl* cur = form_.ActiveControl() ? form_.ActiveControl() : &form_;
    if (!to || to == cur) return;
    // Climbs from the old control to the nearest one that holds the target, running OnExit on the
    // way. From edit A in panel P to edit B in panel Q, A and P exit and cur ends at the form,
    // which gets neither exit nor enter.
    while (cur != to && !cur->Contains(to)) {
        TWinControl* c = cur;
        RunReportingErrors([c] {
            if (c->OnExit) c->OnExit(c);
        });
        cur = cur->Parent();
    }
    // The active control changes between the exits and the enters, so OnEnter handlers already
    // find the new one in Focused(). A failing exit handler reports its error and does not stop
    // the move.
    form_.SetActiveControl(to);
    if (auto* edit = dynamic_cast<TEdit*>(to); edit && !byMouse && edit->AutoSelect) edit->SelectAll();
    form_.View().FocusMoved(*to, byMouse);
    std::vector<TWinControl*> path;
    // Collected from the target upwards and run in reverse, so containers enter before what they
    // hold: Q, then B. Moving from a child to its own container leaves the path empty and runs no
    // OnEnter.
    for (TWinControl* c = to; c != cur; c = c->Parent()) path.push_back(c);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        TWinControl* c = *it;
        RunReportingErrors([c] {
            if (c->OnEnter) c->OnEnter(c);
        });
    }
}

// ---- keys

TKeyOutcome TEventDelivery::EditKey(TEdit& edit, const TKeyInput& key, TShiftState shift) {
    // Plain Tab and Shift+Tab are taken before OnKeyDown, so the edit's handlers do not see them;
    // with Ctrl or Alt they go on as ordinary keys.
    if (IsTab(key) && !CtrlOrAlt(shift)) {
        Tab(!(shift & ssShift));
        return {};
    }
    // A working copy, since the key is const. The tests after OnKeyDown read this copy, and 0 in
    // it ends the key before OnKeyPress.
    std::uint16_t vk = key.Vk;
    if (!RunReportingErrors([&] {
            if (edit.OnKeyDown) edit.OnKeyDown(&edit, vk, shift);
        }))
        return {};
    if (vk == 0) return {};
    if (AltKey({vk, key.Typed, key.Char}, shift)) return {};
    // Paste is decided only for keys that carry no character; a typed key goes through OnKeyPress
    // instead.
    if (!key.Typed) return {IsPasteKey({vk, key.Typed, key.Char}, shift) ? TKeyOutcome::Paste : TKeyOutcome::AsBareKey};
    char ch = key.Char;
    if (!RunReportingErrors([&] {
            if (edit.OnKeyPress) edit.OnKeyPress(&edit, ch);
        }))
        return {};
    // 0 drops the character; a line feed is one a one-line edit never inserts.
    if (ch == 0 || ch == '\n') return {};
    // An unchanged character goes back as the original key, control characters included, so the
    // filter below applies only to replacements.
    if (ch == key.Char) return {TKeyOutcome::AsTyped};
    if (ch == '\b') return {TKeyOutcome::Backspace};
    // The cast matters where char is signed: a byte such as 0xE4 would be negative and fail the
    // test for 0x20. Other control characters put in by a handler fall through and do nothing.
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) return {TKeyOutcome::InsertChar, ch};
    return {};
}

void TEventDelivery::EditCommit(TEdit& edit, const std::vector<TKeyInput>& keys,
                                const std::function<void(const TKeyOutcome&, char typed)>& apply) {
    const unsigned boxes = errorsShown_;
    for (const TKeyInput& key : keys) {
        if (!key.Typed) continue;
        apply(EditKey(edit, key, 0), key.Char);
        // Checked after apply, so the key whose handler failed is still reported, as Nothing, and
        // the keys after it are dropped.
        if (errorsShown_ != boxes) return;
    }
}

namespace {
// The entry a list key selects, or -1.
int ListKeyRow(const TListBox& list, std::uint16_t vk, TShiftState shift, int pageRows) {
    const int n = list.Count();
    // The early return for an empty list also protects the clamp at the end, which needs an upper
    // bound of at least 0.
    if (n == 0 || (shift & ssAlt)) return -1;
    const int from = list.Current();
    const bool selected = list.ItemIndex() >= 0;
    // With 5 rows shown a page moves by 4, so Page Down from row 3 goes to 7. The floor of 1 keeps
    // the key moving when one row or none fits.
    const int page = std::max(1, pageRows - 1);
    int row = -1;
    switch (vk) {
    case VK_DOWN: case VK_RIGHT: row = selected ? from + 1 : from; break;
    case VK_UP: case VK_LEFT: row = from - 1; break;
    case VK_NEXT: row = from + page; break;
    case VK_PRIOR: row = from - page; break;
    case VK_HOME: row = 0; break;
    case VK_END: row = n - 1; break;
    case VK_SPACE: row = from; break;
    default: return -1;
    }
    // Keys past either end stay on the end entry. ListSelected then sees no change and runs no
    // OnClick.
    return std::clamp(row, 0, n - 1);
}
}  // namespace

void TEventDelivery::ListKey(TListBox& list, const TKeyInput& key, TShiftState shift, int pageRows) {
    if (AltKey(key, shift)) return;
    if (IsTab(key)) {
        if (!CtrlOrAlt(shift)) Tab(!(shift & ssShift));
        return;
    }
    if (const int row = ListKeyRow(list, key.Vk, shift, pageRows); row >= 0) ListSelected(list, row, false);
}

// ---- Alt keys

void TEventDelivery::SetShortcut(char letter, TLabel& front) { shortcuts_[letter] = &front; }

// Letters must be registered as capitals, because AltKey looks up codes 'A' to 'Z'. A second call
// for a letter replaces the first, and a letter in both tables clicks the label, since shortcuts
// are searched first. The maps hold plain pointers, so the controls must outlive their use here.
void TEventDelivery::SetFocusKey(char letter, TWinControl& to) { focusKeys_[letter] = &to; }

char TEventDelivery::ShortcutOf(const TLabel& front) const {
    for (const auto& [letter, label] : shortcuts_)
        if (label == &front) return letter;
    return 0;
}

// Alt alone with a letter of the table; the key does nothing else then. A
// label that holds the mouse takes no click from the keyboard.
bool TEventDelivery::AltKey(const TKeyInput& key, TShiftState shift) {
    if ((shift & (ssShift | ssAlt | ssCtrl)) != ssAlt || key.Vk < 'A' || key.Vk > 'Z') return false;
    const char letter = static_cast<char>(key.Vk);
    if (const auto it = shortcuts_.find(letter); it != shortcuts_.end()) {
        if (!labelHold_) ClickLabel(*it->second);
        return true;
    }
    if (const auto it = focusKeys_.find(letter); it != focusKeys_.end()) {
        if (!labelHold_) MoveFocus(it->second, false);
        return true;
    }
    return false;
}

// ---- the keys on screen

void TEventDelivery::KeyHeld(std::uint16_t vk, bool down) {
    constexpr std::uint16_t kAlt = 18;
    if (vk == kAlt) ShowKeys(down && !errorShowing_);
}

void TEventDelivery::WindowActive(bool active) {
    if (!active) ShowKeys(false);  // Alt may be released elsewhere
    // The box takes every input while it is open: the window has none to take.
    if (active && errorShowing_ && form_.AttachedView()) form_.View().BoxPassedBy();
}

void TEventDelivery::ShowKeys(bool shown) {
    // Repeated Alt presses while the key is held stop here and cause no further repaint notice.
    if (shown == keysShown_) return;
    keysShown_ = shown;
    if (form_.AttachedView()) form_.View().Changed(form_, TChange::Looks);
}

int TEventDelivery::UnderlinedAt(const TLabel& label) const { return UnderlinedAt(label, label.Caption()); }

int TEventDelivery::UnderlinedAt(const TLabel& label, std::string_view caption) const {
    // -1 therefore means either that the keys are hidden or that the letter is missing; KeyAfter
    // has to test keysShown_ again to tell them apart.
    if (!keysShown_) return -1;
    const TLabel& front = label.Front ? *label.Front : label;
    const char letter = ShortcutOf(front);
    if (!letter) return -1;
    // The first match in either case wins, and the result is a byte offset: key X in "Exit" gives
    // 1. The cast keeps negative char values away from toupper, which is undefined for them.
    for (size_t i = 0; i < caption.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(caption[i])) == letter) return static_cast<int>(i);
    return -1;
}

char TEventDelivery::KeyAfter(const TLabel& label, std::string_view caption) const {
    if (UnderlinedAt(label, caption) >= 0) return 0;
    const TLabel& front = label.Front ? *label.Front : label;
    return keysShown_ ? ShortcutOf(front) : 0;
}

char TEventDelivery::ShownFocusKey(const TWinControl& c) const {
    if (!keysShown_) return 0;
    for (const auto& [letter, to] : focusKeys_)
        if (to == &c) return letter;
    return 0;
}

void TEventDelivery::ClickLabel(TLabel& label) {
    auto* panel = dynamic_cast<TPanel*>(label.Parent());
    if (!panel) return;
    const TRect& r = label.Bounds();
    const int x = r.Left + r.Width / 2, y = r.Top + r.Height / 2;
    // The press looks up the label at this point again, so a label lying on top would get the
    // click. If the press handler throws, the error path has already released the label, and the
    // MouseRelease that follows finds no hold and does nothing.
    MousePress(*panel, mbLeft, ssLeft, x, y);
    MouseRelease(*panel, mbLeft, 0, x, y);
}

// ---- the list

TMouseUse TEventDelivery::ListMouse(TListBox& list, TMouseAct act, TButtonIn button, TShiftState shift) {
    const TMouseUse use = LeftOnly(act, button, shift);
    if (act == TMouseAct::Press) ListPressed(list, button);
    return use;
}

void TEventDelivery::ListPressed(TListBox& list, TButtonIn button) {
    if (button == mbLeft) MoveFocus(&list, true);
}

void TEventDelivery::ListSelected(TListBox& list, int row, bool pressOnEntry) {
    // Read before the list is told the new row; comparing afterwards could not show a change. The
    // list has its new row by the time OnClick runs.
    const int before = list.ItemIndex();
    // No Ctrl toggle, and a click or drag below the entries selects nothing.
    if (row < 0 || row >= list.Count()) row = before;
    list.Selected(row);
    if (row != before || (pressOnEntry && row >= 0))
        RunReportingErrors([&list] {
            if (list.OnClick) list.OnClick(&list);
        });
}

// ---- edits

TMouseUse TEventDelivery::EditMouse(TEdit& edit, TMouseAct act, TButtonIn button, TShiftState shift) {
    const TMouseUse use = LeftOnly(act, button, shift);
    // The focus moves before the caller learns that it may place the caret, so exit and enter
    // handlers have run by then. A double click moves no focus here.
    if (act == TMouseAct::Press && use == TMouseUse::Own) MoveFocus(&edit, true);
    return use;
}

// ---- labels

TLabel* TEventDelivery::LabelAtFormPoint(int x, int y) const { return form_.LabelAtPoint(x, y); }

void TEventDelivery::RunLabelMouse(TLabel* label, bool down, TMouseButton button, TShiftState shift, int fx,
                                int fy) {
    int lx = 0, ly = 0;
    label->FormOrigin(lx, ly);
    // Handlers get label coordinates: form x 120 on a label whose origin is 100 gives 20. During a
    // hold the pointer may be outside, so negative values and values beyond the width are normal.
    const std::int16_t x = Clamp16(fx - lx), y = Clamp16(fy - ly);
    RunReportingErrors([=] {
        const TMouseEvent& handler = down ? label->OnMouseDown : label->OnMouseUp;
        if (handler) handler(label, button, shift, x, y);
    });
}

void TEventDelivery::MousePress(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y) {
    if (!button) return;
    int ox = 0, oy = 0;
    panel.FormOrigin(ox, oy);
    // While a label holds the mouse, every mouse event goes to it.
    TLabel* target = labelHold_ ? labelHold_ : panel.LabelAt(x, y);
    if (!target) return;
    // Set before the handler runs, so an error in it finds the hold and ends it. Other buttons
    // reach the label without holding it.
    if (button == mbLeft) labelHold_ = target;
    RunLabelMouse(target, true, *button, shift, ox + x, oy + y);
}

void TEventDelivery::MouseDoubleClick(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y) {
    MousePress(panel, button, shift | ssDouble, x, y);
}

void TEventDelivery::MouseRelease(TPanel& panel, TButtonIn button, TShiftState shift, int x, int y) {
    if (!button) return;
    int ox = 0, oy = 0;
    panel.FormOrigin(ox, oy);
    TLabel* target = labelHold_;
    if (target) {
        // Cleared before OnMouseUp, so an error there does not release the label a second time.
        // Another button's release goes to the held label too but leaves the hold in place.
        if (button == mbLeft) labelHold_ = nullptr;
    } else if (button != mbLeft) {
        // The release went to the pressed widget; the label under the
        // pointer now is the one that gets it.
        target = LabelAtFormPoint(ox + x, oy + y);
    }
    if (target) RunLabelMouse(target, false, *button, shift, ox + x, oy + y);
}

void TEventDelivery::ReleaseUndelivered(TButtonIn button, int fx, int fy, TShiftState shift) {
    if (button != mbLeft) return;
    if (TLabel* label = labelHold_) {
        labelHold_ = nullptr;
        RunLabelMouse(label, false, mbLeft, shift, fx, fy);
    }
    // Read only after the label's handler, whose error may already have ended the spin hold.
    if (TSpinButton* spin = spinHold_) {
        int sx = 0, sy = 0;
        spin->FormOrigin(sx, sy);
        SpinRelease(*spin, mbLeft, fx - sx, fy - sy);
    }
}

// ---- spin buttons

void TEventDelivery::SpinPress(TSpinButton& spin, TButtonIn button, int x, int y) {
    if (button != mbLeft) return;
    const TSpinButton::Half h = spin.HalfAt(x, y);
    if (h == TSpinButton::None) return;
    // An earlier hold springs back and its timer stops before the new one starts. The press itself
    // gives no click; that comes from the timer or the release.
    EndSpinHold();
    spinHold_ = &spin;
    spin.SetHold(h, true);
    repeat_->Start(kRepeatDelayMs);
}

void TEventDelivery::SpinMove(TSpinButton& spin, int x, int y) {
    if (spinHold_ != &spin) return;
    // Leaving the half shows it unpressed but keeps the hold, so moving back presses it again. The
    // timer runs on meanwhile, and SpinTick skips the click.
    spin.SetHold(spin.PressedHalf(), spin.HalfAt(x, y) == spin.PressedHalf());
}

TMouseUse TEventDelivery::SpinRelease(TSpinButton& spin, TButtonIn button, int x, int y) {
    if (button != mbLeft) return TMouseUse::PassOn;
    if (spinHold_ != &spin) return TMouseUse::Drop;
    const TSpinButton::Half h = spin.PressedHalf();
    // Both values are taken before EndSpinHold, which resets the pressed half to None. The release
    // clicks even after repeats: held for 650 ms, a half clicks at about 400, 500 and 600 ms and
    // once more on release.
    const bool click = spin.HalfAt(x, y) == h;
    EndSpinHold();
    if (click) SpinClick(spin, h == TSpinButton::Up);
    return TMouseUse::Drop;
}

void TEventDelivery::SpinClick(TSpinButton& spin, bool up) {
    RunReportingErrors([&spin, up] {
        const TNotifyEvent& handler = up ? spin.OnUpClick : spin.OnDownClick;
        if (handler) handler(&spin);
    });
}

void TEventDelivery::SpinTick() {
    TSpinButton* spin = spinHold_;
    if (!spin) return repeat_->Stop();
    // Changes the wait from 400 to 100 ms, and does so before the click: if the handler throws,
    // EndSpinHold stops the timer, and starting it afterwards would undo that.
    repeat_->Start(kRepeatIntervalMs);
    if (spin->ShownPressed()) SpinClick(*spin, spin->PressedHalf() == TSpinButton::Up);
}

void TEventDelivery::EndMouseHold() {
    if (TLabel* label = labelHold_) {
        labelHold_ = nullptr;
        int lx = 0, ly = 0;
        label->FormOrigin(lx, ly);
        // One pixel up and left of the label's origin, so OnMouseUp gets (-1, -1) and can tell
        // that the release is not a click on the label.
        RunLabelMouse(label, false, mbLeft, 0, lx - 1, ly - 1);
    }
    EndSpinHold();
}

void TEventDelivery::EndSpinHold() {
    if (TSpinButton* spin = spinHold_) {
        // Does nothing without a hold, so callers need not check first. No click is run here;
        // SpinRelease adds its own.
        spinHold_ = nullptr;
        repeat_->Stop();
        spin->SetHold(TSpinButton::None, false);
    }
}
