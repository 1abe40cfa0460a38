#include "fuzz/model/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/buttons.h"
#include "app/field_number.h"
#include "app/startup.h"
#include "calc/duration.h"
#include "fuzz/invariants.h"
#include "fuzz/quote.h"
#include "model/delivery.h"
#include "model/hints.h"
#include "model/view.h"
#include "tests/support/fake_clock.h"

namespace {

// Compares the character directly, so a pasted byte above 127, negative where char is signed, is
// simply no digit; std::isdigit would need a cast first.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Virtual-key codes the inputs choose from: digits, the Alt letters, the
// editing and moving keys, the stepping keys, the keypad, and a few more.
const std::uint16_t kVks[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'C', 'D', 'E', 'L', 'Q',
                              'S', 'V', 'X', 'Z', 8,   9,   13,  27,  32,  33,  34,  35,  36,  37,  38,  39,
                              40,  45,  46,  12,  16,  17,  18,  112, 96,  101, 105, 107, 109, 189, 187, 190,
                              0xFF, 0};
// Inputs pick a key by byte modulo this count (50), so adding or reordering codes changes what a
// stored input means.
constexpr int kVkCount = sizeof kVks / sizeof kVks[0];

// The character a key types, as the view reports it: none with Ctrl or Alt.
bool NaturalChar(std::uint16_t vk, TShiftState shift, char& ch) {
    const bool ctrl = shift & ssCtrl;
    // These keys are settled before the Ctrl and Alt test below, so Backspace, Enter and Escape
    // report a character with those modifiers too, while Tab and Delete report none.
    switch (vk) {
    case 8: ch = ctrl ? '\x7f' : '\b'; return true;
    case 13: ch = ctrl ? '\n' : '\r'; return true;
    case 27: ch = '\x1b'; return true;
    case 9: case 46: return false;
    default: break;
    }
    if (shift & (ssCtrl | ssAlt)) return false;
    if (vk >= '0' && vk <= '9') { ch = static_cast<char>(vk); return true; }
    // Codes of letters equal their capitals: 'A' is 65, and without Shift 65 + 32 = 97 gives 'a'.
    if (vk >= 'A' && vk <= 'Z') { ch = static_cast<char>((shift & ssShift) ? vk : vk + 32); return true; }
    // The keypad's ten digits: 101 becomes '0' + 5, the same '5' as from the main row.
    if (vk >= 96 && vk <= 105) { ch = static_cast<char>('0' + vk - 96); return true; }
    switch (vk) {
    case 32: ch = ' '; return true;
    case 107: case 187: ch = '+'; return true;
    case 109: case 189: ch = '-'; return true;
    case 190: ch = '.'; return true;
    default: return false;
    }
}

// Fifty of the 56 characters are digits, so that typed text is mostly what a field accepts; the
// other six try what it should turn down.
const char kTypeAlphabet[] = "01234567890123456789012345678901234567890123456789 -+$aF";
const char kAltLetters[] = "SDAEQLXBZ";

TMouseButton ButtonOf(std::uint8_t b) {
    // Six of the eight remainders give the left button, 5 the right one and 6 the middle one, so
    // other buttons are tried without crowding out left clicks.
    switch (b % 8) {
    case 5: return mbRight;
    case 6: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState BitOf(TMouseButton b) { return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle; }


}  // namespace

// ---- the view: records what the model tells it, and keeps what a widget keeps of its own

class TRecordingView final : public TView {
public:
    explicit TRecordingView(TModelDriver& d) : d_(d) {}

    struct TField {
        int Caret = 0, Anchor = 0;
        bool Pasted = false;  // a paste or an outside write brought this text: it may hold any characters
    };
    std::map<const TEdit*, TField> Fields;
    const TWinControl* Focus = nullptr;
    int Rows = 0, Top = 0;
    // The depth of modal boxes: 1 while ShowBox runs, and back at 0 when an input is done.
    int Modal = 0;
    bool Shown = false;

    void Changed(const TControl& c, TChange what) override {
        if (what != TChange::Text) return;
        const auto& edit = static_cast<const TEdit&>(c);
        const std::string& t = edit.Text();
        // The program writes a field only with two digits.
        if (t.size() != 2 || !IsDigit(t[0]) || !IsDigit(t[1]))
            d_.Fail(d_.what_, "the program wrote " + Quote(t) + " into " + edit.Name);
        TField& f = Fields[&edit];
        // A line edit given a new text: the caret at its end, or all of it
        // selected when all of the old one was.
        const bool whole = f.Anchor != f.Caret && std::min(f.Anchor, f.Caret) == 0;
        f.Caret = static_cast<int>(t.size());
        f.Anchor = whole ? 0 : f.Caret;
        f.Pasted = false;
    }
    void EntryInserted(const TListBox&, int row) override {
        if (row != Rows) d_.Fail(d_.what_, "an entry inserted at row " + std::to_string(row) + " of " + std::to_string(Rows));
        ++Rows;
    }
    void EntryRemoved(const TListBox&, int row) override {
        if (row < 0 || row >= Rows) d_.Fail(d_.what_, "entry " + std::to_string(row) + " removed of " + std::to_string(Rows));
        --Rows;
        Top = std::clamp(Top, 0, std::max(0, Rows - 1));
    }
    void SelectAll(const TEdit& edit) override {
        TField& f = Fields[&edit];
        f.Anchor = 0;
        f.Caret = static_cast<int>(edit.Text().size());
    }
    void FocusMoved(const TWinControl& to, bool) override {
        if (!to.CanFocus()) d_.Fail(d_.what_, "the focus went to " + to.Name + ", which cannot hold it");
        Focus = &to;
    }
    void Show(int, int) override { Shown = true; }
    void Close() override { Shown = false; }
    void ModalStarts() override { ++Modal; }
    void ModalEnded() override {
        if (--Modal < 0) d_.Fail(d_.what_, "the end of a modal box that never started");
    }
    void HintChanged() override { d_.HintChanged(); }

private:
    TModelDriver& d_;
};

// ---- building

TModelDriver::TModelDriver(TOptions options) : options_(options) {}

TModelDriver::~TModelDriver() = default;

// Drops the old window with everything that refers to it, then starts a new one and checks it
// before any input. The clipboard is left as it is, since it belongs to no window.
void TModelDriver::Build() {
    // Queued presses hold references to the old form's delivery and controls, so they have to go
    // before the form does.
    queued_.clear();
    form_.reset();
    view_ = nullptr;
    pointerLabel_ = nullptr;
    // A point outside the window, so that the first move onto a label counts as the pointer
    // arriving there.
    pointerX_ = pointerY_ = -50;
    buttons_ = 0;
    grab_ = nullptr;
    entered_.clear();
    boxOpen_ = false;
    TStartup s;
    s.Title = "Tockwise";
    // Runs in the middle of whatever input raised the error, and the rest of that input goes on
    // after ShowBox returns.
    s.ShowError = [this](const Exception& e) { ShowBox(e); };
    s.MakeView = [this](TForm1&) {
        auto v = std::make_unique<TRecordingView>(*this);
        // Only a plain pointer is kept; ownership goes to the caller with the returned view. Build
        // therefore clears view_ when it destroys the form.
        view_ = v.get();
        return v;
    };
    // Set before the window starts, because the view's callbacks name what_ when they fail and can
    // be called during the start.
    what_ = "build";
    form_ = StartMainWindow(s);
    // The view counts on from what the list holds at this point; later notifications keep the two
    // equal.
    view_->Rows = form_->ListBox1->Count();
    // The lookup itself creates the record of each field, with the caret at 0 and Pasted false,
    // unless a write during the start has made it already.
    for (const TEdit* e : {form_->minedit1, form_->secedit1, form_->minedit2, form_->secedit2}) view_->Fields[e];
    // Has to follow the start, since the handlers it wraps must already be assigned; focus events
    // raised before are made up for at its end.
    WrapHandlers();
    form_->Delivery().Hints().Activated(true);  // the window shown is the active one
    ++stats_.Builds;
    if (options_.Trace) std::fprintf(stderr, "    a new window (%ld)\n", stats_.Builds);
    if (!view_->Shown) Fail("build", "the window was not shown");
    if (form_->ActiveControl() != form_->minedit1) Fail("build", "the first focus is not minedit1's");
    Check("build", true);
}

// Every handler goes through Called first: the driver sees each event the
// delivery raises, and which controls are entered.
void TModelDriver::WrapHandlers() {
    // A stack instead of recursion: each window control is popped, its handlers are wrapped and
    // its window children are pushed. Labels are no window controls and are handled while their
    // parent's children are gone through.
    std::vector<TWinControl*> todo{form_.get()};
    while (!todo.empty()) {
        TWinControl* c = todo.back();
        todo.pop_back();
        auto notify = [this, c](TNotifyEvent& ev, const char* name) {
            // An unset handler stays unset. The chain of entered controls counts just those with
            // an OnEnter, so giving one to a control without it would change what
            // CheckEnteredChain expects.
            if (!ev) return;
            // The old handler is copied into the closure before ev is overwritten; held by
            // reference, the wrapper would call itself without end.
            ev = [this, c, name, inner = ev](TObject* s) {
                // Noted before the program's handler runs, so the event is counted even when that
                // handler throws.
                Called(c, name);
                inner(s);
            };
        };
        notify(c->OnEnter, "enter");
        notify(c->OnExit, "exit");
        if (auto* e = dynamic_cast<TEdit*>(c)) {
            if (e->OnKeyDown)
                e->OnKeyDown = [this, e, inner = e->OnKeyDown](TObject* s, std::uint16_t& k, TShiftState sh) {
                    Called(e, "keydown");
                    inner(s, k, sh);
                };
            if (e->OnKeyPress)
                e->OnKeyPress = [this, e, inner = e->OnKeyPress](TObject* s, char& k) {
                    Called(e, "keypress");
                    inner(s, k);
                };
        }
        if (auto* sp = dynamic_cast<TSpinButton*>(c)) {
            notify(sp->OnUpClick, "upclick");
            notify(sp->OnDownClick, "downclick");
        }
        if (auto* l = dynamic_cast<TListBox*>(c)) notify(l->OnClick, "click");
        for (TControl* k : c->Controls()) {
            if (auto* w = dynamic_cast<TWinControl*>(k)) todo.push_back(w);
            if (auto* label = dynamic_cast<TLabel*>(k)) {
                for (TMouseEvent* ev : {&label->OnMouseDown, &label->OnMouseUp}) {
                    if (!*ev) continue;
                    // One loop serves both events, so the name comes from which of the two members
                    // the pointer refers to.
                    const char* name = ev == &label->OnMouseDown ? "mousedown" : "mouseup";
                    *ev = [this, label, name, inner = *ev](TObject* s, TMouseButton b, TShiftState sh, std::int16_t x,
                                                           std::int16_t y) {
                        Called(label, name);
                        inner(s, b, sh, x, y);
                    };
                }
            }
        }
    }
    // The first focus entered these before the wrappers were in place.
    for (TWinControl* c = form_->ActiveControl(); c && c != form_.get(); c = c->Parent())
        if (c->OnEnter) entered_.push_back(c);
}

// Each wrapped handler reports here. The counters are cleared at the start of a Deliver and give
// its later checks their evidence; entered_ carries over from one input to the next.
void TModelDriver::Called(const TControl* c, const char* event) {
    ++calls_;
    ++stats_.Handlers;
    if (options_.Trace) std::fprintf(stderr, "      %s %s\n", c->Name.c_str(), event);
    if (boxOpen_) Fail(what_, std::string("a handler ran while the error box was open: ") + c->Name + " " + event);
    const std::string ev = event;
    // Compared as a string, by content, since the event comes as a plain character pointer.
    if (ev == "enter" || ev == "exit") {
        ++enterExitCalls_;
        const auto it = std::find(entered_.begin(), entered_.end(), c);
        if (ev == "enter") {
            if (it != entered_.end()) Fail(what_, c->Name + " entered twice without an exit");
            // Several controls can be in here at once, such as a field and the panels around it,
            // but each one at most once.
            entered_.push_back(c);
        } else {
            if (it == entered_.end()) Fail(what_, c->Name + " left without having been entered");
            entered_.erase(it);
        }
    }
    if (ev == "click") ++listClicks_;
    if (ev == "upclick" || ev == "downclick") ++spinClicks_;
}

// ---- the error box

void TModelDriver::ShowBox(const Exception& e) {
    const std::string& m = e.Message();
    ++stats_.Errors;
    errors_.push_back(m);
    if (options_.Trace) std::fprintf(stderr, "    error box: %s\n", Quote(m).c_str());
    if (boxOpen_) Fail(what_, "a second error box opened while one was open: " + Quote(m));
    static const std::string suffix = "' is not a valid integer value";
    bool known = m == "List index out of bounds" ||
                 (m == "Unable to insert a line" && form_->ListBox1->Count() == TListBox::Capacity);
    if (m.size() >= suffix.size() + 1 && m.size() <= suffix.size() + 3 && m[0] == '\'' &&
        m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0)
        known = true;
    if (!known) Fail(what_, "an error that is none of the program's: " + Quote(m));
    TEventDelivery& d = form_->Delivery();
    if (!d.ErrorShowing()) Fail(what_, "the error box opened with the delivery not knowing it");
    if (view_->Modal != 1) Fail(what_, "the view was not told of the box (modal depth " + std::to_string(view_->Modal) + ")");
    if (d.LabelHoldingMouse()) Fail(what_, d.LabelHoldingMouse()->Name + " still holds the mouse under the error box");
    for (const TSpinButton* s : {form_->minspin1, form_->secspin1, form_->minspin2, form_->secspin2})
        if (s->PressedHalf() != TSpinButton::None) Fail(what_, s->Name + " is still held under the error box");
    // The box takes the mouse: the control that had it gets no release now.
    grab_ = nullptr;

    form_->Delivery().Hints().Activated(false);  // the box is the active window now
    if (form_->Delivery().Hints().Shown()) Fail(what_, "a hint stays on show over the error box");
    if (d.KeysShown()) Fail(what_, "the keys stay shown over the error box");
    boxOpen_ = true;
    boxState_ = State();
    const char* outer = what_;
    for (int n = 0; n < 24 && !AtEnd(); ++n) {
        const int op = Byte() % kModelBoxOpCount;
        if (op == mbClose) break;
        ++stats_.BoxInputs;
        what_ = op == mbAdvance ? "box: advance" : "box: outside";
        if (options_.Trace) std::fprintf(stderr, "    %s\n", what_);
        if (op == mbAdvance) {
            const std::uint8_t b = Byte();
            FakeClock::Instance().Advance(b < 200 ? b * 5 : (b - 200) * 250);
        } else {
            AssistiveInput(Byte());
        }
        if (State() != boxState_) Fail(what_, "the window changed while the error box was open");
    }
    boxOpen_ = false;
    what_ = outer;
    form_->Delivery().Hints().Activated(true);
}

// A hint comes 800 ms after the pointer came onto its label, or at once on a
// move from another hint on show; never while the error box is open.
void TModelDriver::HintChanged() {
    const TLabel* shown = form_->Delivery().Hints().Shown();
    // The view reports hiding as well as showing; with no hint on show there is nothing to judge.
    if (!shown) return;
    if (boxOpen_) Fail(what_, shown->Name + "'s hint showed while the error box was open");
    if (!shown->ShowHint || shown->Hint.empty()) Fail(what_, "a hint showed for " + shown->Name + ", which has none");
    // moving_ is set just while Move tells the hints of the pointer, which separates a hint caused
    // by a move from one caused by the clock. In the second case, with the pointer on its label
    // since 1,000, a hint at 1,799 is too early and one at 1,800 is right.
    if (moving_) {
        if (!hintBefore_) Fail(what_, shown->Name + "'s hint showed at once with no hint on show before");
    } else if (const long since = FakeClock::Instance().Now() - overSince_; since < THints::PauseMs) {
        Fail(what_, shown->Name + "'s hint showed " + std::to_string(since) + " ms after the pointer came onto it");
    }
}

// ---- the inputs, as the widgets hand them to the delivery. Every call of the delivery is in this part.

void TModelDriver::Key(std::uint16_t vk, bool typed, char ch, TShiftState shift) {
    TEventDelivery& d = form_->Delivery();
    d.Hints().Input(THints::TInput::Key);
    // The window hands every key's press and release to the keys on screen,
    // before the focused widget has it; Alt held shows them.
    constexpr std::uint16_t kAlt = 18;
    d.KeyHeld(vk, true);
    if ((vk == kAlt) != d.KeysShown()) Fail(what_, "the keys are shown other than while Alt is held");
    TWinControl* focus = form_->ActiveControl();
    if (auto* edit = dynamic_cast<TEdit*>(focus)) EditKey(*edit, vk, typed, ch, shift);
    else if (dynamic_cast<TListBox*>(focus)) ListKey(vk, typed, ch, shift);
    d.KeyHeld(vk, false);
    if (vk == kAlt && d.KeysShown()) Fail(what_, "the keys stay shown after Alt is released");
}

void TModelDriver::EditKey(TEdit& edit, std::uint16_t vk, bool typed, char ch, TShiftState shift) {
    const TKeyOutcome out = form_->Delivery().EditKey(edit, {vk, typed, ch}, shift);
    if (form_->ActiveControl() != &edit) return;  // Tab took it elsewhere
    switch (out.Do) {
    case TKeyOutcome::Nothing: return;
    case TKeyOutcome::AsTyped:
        // The edit's own keys first (Backspace, Delete, the caret), then the character.
        if (!EditBareKey(edit, vk, shift) && static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f)
            EditInsert(edit, std::string(1, ch));
        break;
    case TKeyOutcome::AsBareKey:
    case TKeyOutcome::Paste: EditBareKey(edit, vk, shift); break;  // the line edit pastes on that key
    case TKeyOutcome::InsertChar: EditInsert(edit, std::string(1, out.Char)); break;
    case TKeyOutcome::Backspace: EditBareKey(edit, 8, 0); break;
    }
    ClampCaret(edit);
}

void TModelDriver::ListKey(std::uint16_t vk, bool typed, char ch, TShiftState shift) {
    TListBox& list = *form_->ListBox1;
    form_->Delivery().ListKey(list, {vk, typed, ch}, shift, ListVisibleRows());
    // The view shows the current row the rules left.
    if (form_->ActiveControl() == &list && list.CurrentRow() >= 0) ListShow(list.CurrentRow());
}

// A press goes to the control under the pointer, or to the one that took
// the first button still down; a control that does nothing with it hands it
// to its panel, as a widget that ignores an event.
void TModelDriver::Press(int fx, int fy, TMouseButton b, TShiftState shift, bool dbl) {
    const TShiftState bit = BitOf(b);
    TWinControl* target = grab_ ? grab_ : ControlAt(fx, fy);
    if (!target) return;  // outside the window: another program's
    if (!grab_) grab_ = target;
    buttons_ |= bit;
    shift = (shift & (ssShift | ssAlt | ssCtrl)) | buttons_ | (dbl ? ssDouble : 0);
    TEventDelivery& d = form_->Delivery();
    d.Hints().Input(THints::TInput::ButtonPress);
    int ox = 0, oy = 0;
    target->FormOrigin(ox, oy);
    const int lx = fx - ox, ly = fy - oy;
    const TMouseAct act = dbl ? TMouseAct::DoubleClick : TMouseAct::Press;
    if (auto* edit = dynamic_cast<TEdit*>(target)) {
        if (d.EditMouse(*edit, act, b, shift) != TMouseUse::Own) return;
        auto& f = view_->Fields[edit];
        const int n = static_cast<int>(edit->Text().size());
        f.Caret = std::clamp((lx - 2) / 8, 0, n);
        f.Anchor = dbl ? 0 : f.Caret;
        if (dbl) f.Caret = n;
        return;
    }
    if (auto* spin = dynamic_cast<TSpinButton*>(target)) {
        d.SpinPress(*spin, b, lx, ly);
        return;
    }
    if (auto* list = dynamic_cast<TListBox*>(target)) {
        const int row = ListRowAt(lx, ly);
        if (row == -2) {  // the scroll bar: the list takes the focus, the page moves
            d.ListPressed(*list, b);
            if (b != mbLeft) return;
            const int page = ListVisibleRows();
            view_->Top = std::clamp(view_->Top + (ly < list->Bounds().Height / 2 ? -page : page), 0,
                                    std::max(0, list->Count() - page));
            return;
        }
        if (d.ListMouse(*list, act, b, shift) != TMouseUse::Own) return;
        d.ListSelected(*list, row >= 0 ? row : list->ItemIndex(), row >= 0 && !dbl);
        return;
    }
    TWinControl* c = target;
    while (c && !dynamic_cast<TPanel*>(c)) c = c->Parent();  // a box takes no mouse: its panel does
    if (auto* panel = dynamic_cast<TPanel*>(c)) {
        int px = 0, py = 0;
        panel->FormOrigin(px, py);
        d.MousePress(*panel, b, shift, fx - px, fy - py);
    }
}

void TModelDriver::Release(int fx, int fy, TMouseButton b, TShiftState shift) {
    const TShiftState bit = BitOf(b);
    // A button that is not down has no release. Step relies on this when it releases a button
    // before pressing it, just in case.
    if (!(buttons_ & bit)) return;
    buttons_ &= ~bit;
    shift = (shift & (ssShift | ssAlt | ssCtrl)) | buttons_;
    TEventDelivery& d = form_->Delivery();
    // The holder is saved first, since grab_ is given up with the last button. With left and right
    // down, letting go of left keeps the grab for right.
    TWinControl* c = grab_;
    if (!buttons_) grab_ = nullptr;
    if (c) {
        int ox = 0, oy = 0;
        c->FormOrigin(ox, oy);
        // The edit, the list and a spin button keep a left release; another goes on to the panel.
        TMouseUse use = TMouseUse::PassOn;
        if (auto* spin = dynamic_cast<TSpinButton*>(c)) use = d.SpinRelease(*spin, b, fx - ox, fy - oy);
        else if (auto* edit = dynamic_cast<TEdit*>(c)) use = d.EditMouse(*edit, TMouseAct::Release, b, shift);
        else if (auto* list = dynamic_cast<TListBox*>(c)) use = d.ListMouse(*list, TMouseAct::Release, b, shift);
        // Anything but PassOn ends the way here; setting c to null makes the search for a panel
        // find nothing. It is null from the start when an error box has taken the mouse since the
        // press.
        if (use != TMouseUse::PassOn) c = nullptr;
        while (c && !dynamic_cast<TPanel*>(c)) c = c->Parent();
        if (auto* panel = dynamic_cast<TPanel*>(c)) {
            panel->FormOrigin(ox, oy);
            d.MouseRelease(*panel, b, shift, fx - ox, fy - oy);
        }
    }
    // The window sees every release, delivered or not.
    d.ReleaseUndelivered(b, fx, fy, shift);
}

void TModelDriver::Move(int fx, int fy) {
    TEventDelivery& d = form_->Delivery();
    // The window follows the pointer over it, and anywhere while a button is down; else it is told it left.
    const bool inside = TRect{0, 0, form_->Bounds().Width, form_->Bounds().Height}.Contains(fx, fy);
    const bool moved = fx != pointerX_ || fy != pointerY_;
    pointerX_ = fx;
    pointerY_ = fy;
    if (moved) {
        hintBefore_ = d.Hints().Shown() != nullptr;
        moving_ = true;
        if (inside || buttons_) d.Hints().PointerAt(fx, fy);
        else d.Hints().PointerLeft(fx, fy);
        moving_ = false;
        if (TLabel* over = form_->LabelAtPoint(fx, fy); over != pointerLabel_) {
            pointerLabel_ = over;
            overSince_ = FakeClock::Instance().Now();
        }
    }
    if (!grab_ || !buttons_) return;  // no control follows the pointer with no button down
    int ox = 0, oy = 0;
    grab_->FormOrigin(ox, oy);
    const int lx = fx - ox, ly = fy - oy;
    if (auto* spin = dynamic_cast<TSpinButton*>(grab_)) {
        d.SpinMove(*spin, lx, ly);
    } else if (auto* edit = dynamic_cast<TEdit*>(grab_); edit && d.EditMouse(*edit, TMouseAct::Move, mbLeft, buttons_) == TMouseUse::Own) {
        view_->Fields[edit].Caret = std::clamp((lx - 2) / 8, 0, static_cast<int>(edit->Text().size()));
    } else if (auto* list = dynamic_cast<TListBox*>(grab_); list && d.ListMouse(*list, TMouseAct::Move, mbLeft, buttons_) == TMouseUse::Own) {
        if (const int row = ListRowAt(lx, ly); row >= 0) {
            form_->Delivery().ListSelected(*list, row, false);
        }
    }
}

// What an assistive technology asks: a caption button or a spin half
// pressed, an entry selected, a field's value or text written. It passes the
// delivery's gate: refused while the error box is open. A press is asked
// now and runs after the next input, as a queued call does; it is dropped
// when an error box opened in between.
void TModelDriver::AssistiveInput(std::uint8_t what) {
    TEventDelivery& d = form_->Delivery();
    TForm1& f = *form_;
    const std::uint8_t a = Byte(), b = Byte();
    TEdit* edits[] = {f.minedit1, f.secedit1, f.minedit2, f.secedit2};
    std::function<void()> input;
    switch (what % 5) {
    case 0: {
        TLabel* labels[] = {f.Label17, f.Label13, f.Label15, f.Label21, f.Label25};
        if (a % 5 == 4 && a < 0xF0) return;  // Quit, rarely
        TLabel* label = labels[a % 5];
        input = [&d, label] { d.ClickLabel(*label); };
        break;
    }
    case 1: {
        TSpinButton* spins[] = {f.minspin1, f.secspin1, f.minspin2, f.secspin2};
        TSpinButton* spin = spins[a % 4];
        const bool up = a & 4;
        input = [&d, spin, up] { d.SpinClick(*spin, up); };
        break;
    }
    case 2: {
        const int row = view_->Top + a % 12 - 1;  // -1 and past the end too
        input = [&d, &f, row] {
            d.ListSelected(*f.ListBox1, row, false);
        };
        break;
    }
    case 3: {
        // A number written as the field's value: what the delivery makes of it, pasted over the whole text.
        TEdit* e = edits[a % 4];
        const long long value = static_cast<std::int16_t>((b << 8) | Byte()) * ((a & 0x80) ? 1000LL : 1LL);
        input = [this, e, value] {
            auto& fs = view_->Fields[e];
            fs.Anchor = 0;
            fs.Caret = static_cast<int>(e->Text().size());
            EditInsert(*e, FieldTextFor(*e, value));
            ClampCaret(*e);
        };
        break;
    }
    default: {
        // Text inserted at a place, as the field's text interface does it: within the field's limit.
        TEdit* e = edits[a % 4];
        std::string text;
        for (int i = 0, n = b % 4; i < n; ++i) text += static_cast<char>(Byte());
        const int at = a >> 4;
        input = [this, e, text, at] {
            auto& fs = view_->Fields[e];
            fs.Caret = fs.Anchor = std::min<int>(at, static_cast<int>(e->Text().size()));
            const std::string before = e->Text();
            EditInsert(*e, text);
            if (e->Text() != before) fs.Pasted = true;
            ClampCaret(*e);
        };
        break;
    }
    }
    if ((what & 0x80) && what % 5 < 2) {
        if (d.AdmitsAssistive()) queued_.push_back({d.AskAssistive(), input});
        return;
    }
    d.AssistiveInput(input);
}

// ---- what the view does of its own: a line edit

void TModelDriver::EditInsert(TEdit& edit, const std::string& s) {
    // Replaces the selection with as much of s as fits, as typing and pasting do. Caret and anchor
    // must lie within the text, since erase throws on a start past its end.
    auto& f = view_->Fields[&edit];
    std::string t = edit.Text();
    const int from = std::min(f.Anchor, f.Caret), to = std::max(f.Anchor, f.Caret);
    t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // Room is counted after the selection is gone. With a limit of 2, "345" over a fully selected
    // "12" gives "34"; with the caret in "12" and nothing selected there is no room, and the
    // program hears of no edit.
    const int room = std::max(0, edit.MaxLength() - static_cast<int>(t.size()));
    const std::string in = s.substr(0, static_cast<size_t>(room));
    // An empty insertion still goes on when something is selected, because it deletes the
    // selection.
    if (in.empty() && from == to) return;
    t.insert(static_cast<size_t>(from), in);
    // The caret is put in place before TextEdited, so anything that sets off finds the view
    // already up to date.
    f.Caret = f.Anchor = from + static_cast<int>(in.size());
    edit.TextEdited(t);
}

void TModelDriver::EditErase(TEdit& edit, int from, int to) {
    auto& f = view_->Fields[&edit];
    std::string t = edit.Text();
    // Callers may pass a range that runs over an end, as Delete at the end of the text does; it is
    // cut to the text here. TextEdited is called even when nothing remains to erase.
    from = std::clamp(from, 0, static_cast<int>(t.size()));
    to = std::clamp(to, from, static_cast<int>(t.size()));
    t.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    f.Caret = f.Anchor = from;
    edit.TextEdited(t);
}

// The line edit's own keys; false for a key it does nothing with.
bool TModelDriver::EditBareKey(TEdit& edit, std::uint16_t vk, TShiftState shift) {
    auto& f = view_->Fields[&edit];
    const int n = static_cast<int>(edit.Text().size());
    const bool ctrl = shift & ssCtrl, sh = shift & ssShift;
    const int from = std::min(f.Anchor, f.Caret), to = std::max(f.Anchor, f.Caret);
    auto paste = [&] {
        // Pasted is set on a real change alone. An empty clipboard still counts as a paste when
        // text is selected, and removes it.
        const std::string before = edit.Text();
        if (!clipboard_.empty() || from != to) EditInsert(edit, clipboard_);
        if (edit.Text() != before) f.Pasted = true;
    };
    auto move = [&](int to) {
        f.Caret = std::clamp(to, 0, n);
        // Without Shift the anchor follows the caret and the selection ends; with Shift it stays
        // and the selection grows or shrinks.
        if (!sh) f.Anchor = f.Caret;
    };
    switch (vk) {
    case 8:
        // A selection goes first, whatever the modifiers; else Ctrl erases back to the start of
        // the text, and a plain key one character. At the start it does nothing but still counts
        // as handled.
        if (from != to) EditErase(edit, from, to);
        else if (ctrl) EditErase(edit, 0, f.Caret);
        else if (f.Caret > 0) EditErase(edit, f.Caret - 1, f.Caret);
        return true;
    case 46:
        // Shift+Delete cuts: the selection goes to the clipboard and out of the text. With no
        // selection the clipboard keeps what it had.
        if (sh && !ctrl) {
            if (from != to) clipboard_ = edit.Text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
            EditErase(edit, from, to);
        } else if (from != to) {
            EditErase(edit, from, to);
        } else {
            EditErase(edit, f.Caret, ctrl ? n : f.Caret + 1);
        }
        return true;
    // With a selection and no Shift, Left goes to its start and Right to its end rather than one
    // character on. In a fully selected "12" that is 0 and 2.
    case 37: move(ctrl ? 0 : (from != to && !sh ? from : f.Caret - 1)); return true;
    case 39: move(ctrl ? n : (from != to && !sh ? to : f.Caret + 1)); return true;
    case 36: move(0); return true;
    case 35: move(n); return true;
    case 45:
        if (sh) paste();
        else if (ctrl && from != to) clipboard_ = edit.Text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
        // Insert alone is not one of the edit's keys; with Shift it pastes and with Ctrl it
        // copies.
        return sh || ctrl;
    default: break;
    }
    // Letters are commands with Ctrl only. False lets EditKey insert the character, while true
    // keeps it from typing one as well as acting.
    if (!ctrl) return false;
    switch (vk) {
    case 'V': paste(); return true;
    case 'X':
    case 'C':
        if (from != to) {
            clipboard_ = edit.Text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
            if (vk == 'X') EditErase(edit, from, to);
        }
        return true;
    case 'A':
        f.Anchor = 0;
        f.Caret = n;
        return true;
    default: return false;
    }
}

// The caret and the selection stay within the text.
void TModelDriver::ClampCaret(TEdit& edit) {
    auto& f = view_->Fields[&edit];
    const int n = static_cast<int>(edit.Text().size());
    f.Caret = std::clamp(f.Caret, 0, n);
    f.Anchor = std::clamp(f.Anchor, 0, n);
}

// ---- what the view does of its own: a list view

int TModelDriver::ListVisibleRows() const {
    const TListBox& l = *form_->ListBox1;
    // Counts whole rows inside a border of 2 pixels at top and bottom: a height of 104 with rows
    // of 16 gives 100 / 16 = 6. Both lower limits of 1 matter, one against dividing by zero, the
    // other so that a page key moves at all.
    return std::max(1, (l.Bounds().Height - 4) / std::max(1, l.ItemHeight));
}

// The row under a point of the list, -1 for none, -2 for the scroll bar.
int TModelDriver::ListRowAt(int lx, int ly) const {
    const TListBox& l = *form_->ListBox1;
    const int w = l.Bounds().Width, h = l.Bounds().Height;
    const bool bar = l.Count() > ListVisibleRows();
    // The bar exists only when the entries do not fit. It is tested before the rows because its
    // strip of 16 pixels lies within the area that would otherwise count as a row.
    if (bar && lx >= w - 18 && lx < w - 2 && ly >= 2 && ly < h - 2) return -2;
    if (lx < 2 || lx >= w - 2 || ly < 2 || ly >= h - 2) return -1;
    // With Top 10 and rows of 16, ly 35 gives 10 + 33 / 16 = 12.
    const int row = view_->Top + (ly - 2) / std::max(1, l.ItemHeight);
    return row < l.Count() ? row : -1;
}

void TModelDriver::ListShow(int row) {
    const int page = ListVisibleRows();
    if (row < view_->Top) view_->Top = row;
    if (row >= view_->Top + page) view_->Top = row - page + 1;
}

// ---- points

TWinControl* TModelDriver::ControlAt(int fx, int fy) const {
    int ox = 0, oy = 0;
    return form_->WinControlAtPoint(fx, fy, ox, oy);
}

void TModelDriver::ReadPoint(int& fx, int& fy) {
    const std::uint8_t mode = Byte();
    // Six of eight modes aim at a control, since points spread over the whole range would mostly
    // miss the window.
    if (mode % 8 < 6) {
        // On or just around one of the window's controls.
        const std::vector<TControl*> all = form_->AllControls();
        const TControl* c = all[Byte() % all.size()];
        int ox = 0, oy = 0;
        c->FormOrigin(ox, oy);
        // The area is the control with 2 pixels more on each side. For a width of 40, byte 0 gives
        // ox - 2 and byte 255 gives ox - 2 + 255 x 44 / 256 = ox + 41, so both edges get tried
        // from either side.
        const int w = c->Bounds().Width + 4, h = c->Bounds().Height + 4;
        fx = ox - 2 + Byte() * w / 256;
        fy = oy - 2 + Byte() * h / 256;
    } else if (mode % 8 == 6) {
        // Any 16-bit position, mostly far outside. One read per statement keeps the order of the
        // bytes fixed.
        fx = static_cast<std::int16_t>(Word());
        fy = static_cast<std::int16_t>(Word());
    } else {
        const int w = form_->Bounds().Width, h = form_->Bounds().Height;
        const std::uint8_t bx = Byte(), by = Byte();
        // Within -128 to 127 pixels of a corner of the window; bits 4 and 5 of the mode choose the
        // right and the bottom edge.
        fx = static_cast<std::int8_t>(bx) + ((mode & 0x10) ? w : 0);
        fy = static_cast<std::int8_t>(by) + ((mode & 0x20) ? h : 0);
    }
}

// ---- the inputs from the bytes

void TModelDriver::Deliver(const char* what, bool direct, const std::function<void()>& input) {
    what_ = what;
    if (options_.Trace) std::fprintf(stderr, "[%ld] %s\n", stats_.Inputs, what);
    const int count = form_->ListBox1->Count(), selected = form_->ListBox1->ItemIndex();
    const std::string total = form_->Label23->Caption(), line = form_->Memo2->Lines()[1];
    const TWinControl* focus = form_->ActiveControl();
    calls_ = enterExitCalls_ = listClicks_ = spinClicks_ = 0;
    errors_.clear();
    const std::string escaped = EscapeProblem([&] {
        auto queued = std::move(queued_);
        queued_.clear();
        input();
        for (auto& [asked, call] : queued) form_->Delivery().AssistiveInput(asked, call);
    });
    if (!escaped.empty()) Fail(what, escaped);
    ++stats_.Inputs;
    TForm1& f = *form_;
    // The total display shows the entries' total whenever the list or the display changed.
    if (!direct && (f.ListBox1->Count() != count || f.Label23->Caption() != total || f.Memo2->Lines()[1] != line))
        if (const std::string p = TotalProblem(f); !p.empty()) Fail(what, p);
    // A new selection always comes with the list's OnClick.
    if (!direct && f.ListBox1->ItemIndex() != selected && f.ListBox1->ItemIndex() >= 0 && listClicks_ == 0)
        Fail(what, "entry " + std::to_string(f.ListBox1->ItemIndex()) + " became selected with no OnClick");
    // The focus stays where it is, with no OnEnter or OnExit, unless it moved.
    if (f.ActiveControl() == focus && enterExitCalls_ != 0 && !f.Closed())
        Fail(what, "OnEnter or OnExit raised with the focus staying on " + focus->Name);
    Check(what, direct);
    if (options_.Trace)
        std::fprintf(stderr, "    %s, %d entries (%d selected), total %s, result %s, focus %s%s%s\n", Fields().c_str(),
                     f.ListBox1->Count(), f.ListBox1->ItemIndex(), Quote(f.Label23->Caption()).c_str(),
                     Quote(f.Label19->Caption()).c_str(), f.ActiveControl() ? f.ActiveControl()->Name.c_str() : "-",
                     f.Delivery().LabelHoldingMouse() ? ", held by " : "",
                     f.Delivery().LabelHoldingMouse() ? f.Delivery().LabelHoldingMouse()->Name.c_str() : "");
    if (f.Closed()) {
        if (view_->Shown) Fail(what, "the window closed but the view still shows it");
        Build();  // Quit ends the program; the fuzzer goes on with a new one
    }
}

// One input of each kind, in the order of TModelOp: its name in a trace and
// in a report, and what reads its bytes and delivers it.
const TModelDriver::TAction TModelDriver::kActions[] = {
    {"key", &TModelDriver::ActKey},
    {"type", &TModelDriver::ActType},
    {"tab", &TModelDriver::ActTab},
    {"alt", &TModelDriver::ActAlt},
    {"clipboard", &TModelDriver::ActClipboard},
    {"press", &TModelDriver::ActMouse},
    {"release", &TModelDriver::ActMouse},
    {"move", &TModelDriver::ActMove},
    {"click", &TModelDriver::ActMouse},
    {"dclick", &TModelDriver::ActMouse},
    {"listclick", &TModelDriver::ActListClick},
    {"advance", &TModelDriver::ActAdvance},
    {"holdspin", &TModelDriver::ActHoldSpin},
    {"button", &TModelDriver::ActButton},
    {"outside", &TModelDriver::ActAssistive},
    {"fill", &TModelDriver::ActFill},
    {"trim", &TModelDriver::ActTrim},
    {"resize", &TModelDriver::ActResize},
    {"scroll", &TModelDriver::ActScroll},
};
void TModelDriver::Step() {
    static_assert(std::size(kActions) == kModelOpCount);
    const int op = Byte() % kModelOpCount;
    (this->*kActions[op].Run)(op, kActions[op].Name);
}

void TModelDriver::ActKey(int, const char* name) {
    const std::uint8_t k = Byte();
    const std::uint16_t vk = k >= 0xF0 ? Byte() : kVks[k % kVkCount];
    const TShiftState shift = Byte() & (ssShift | ssAlt | ssCtrl);
    const std::uint8_t how = Byte();
    char ch = 0;
    bool typed = false;
    if (how % 4 == 0) typed = NaturalChar(vk, shift, ch);
    else if (how % 4 == 1) { typed = true; ch = static_cast<char>(Byte()); }
    Deliver(name, false, [&] { Key(vk, typed, ch, shift); });
}

void TModelDriver::ActType(int, const char* name) {
    std::string chars;
    for (int i = 0, n = Byte() % 5; i < n; ++i) chars += kTypeAlphabet[Byte() % (sizeof kTypeAlphabet - 1)];
    Deliver(name, false, [&] {
        for (char c : chars) {
            // The key that types it on a US keyboard: '$' and '+' are shifted.
            const std::uint16_t vk = IsDigit(c) ? c : c == ' ' ? 32 : c == '-' ? 189 : c == '+' ? 187 : c == '$' ? '4' : c >= 'a' ? c - 32 : c;
            Key(vk, true, c, (c == '$' || c == '+' || c == 'F') ? ssShift : 0);
        }
    });
}

void TModelDriver::ActTab(int, const char* name) {
    const std::uint8_t flags = Byte();
    const TShiftState shift = ((flags & 1) ? ssShift : 0) | ((flags & 2) ? ssCtrl : 0) | ((flags & 4) ? ssAlt : 0);
    Deliver(name, false, [&] { Key(9, false, 0, shift); });
}

void TModelDriver::ActAlt(int, const char* name) {
    const std::uint8_t b = Byte();
    const std::uint16_t vk = static_cast<std::uint16_t>(kAltLetters[b % (sizeof kAltLetters - 1)]);
    if (vk == 'Q' && b < 0xF0) return;  // Quit, rarely
    const TShiftState shift = ssAlt | ((b & 0x80) ? ssShift : 0);
    Deliver(name, false, [&] { Key(vk, false, 0, shift); });
}

void TModelDriver::ActClipboard(int, const char*) {
    std::string clip;
    for (int i = 0, n = Byte() % 6; i < n; ++i) clip += static_cast<char>(Byte());
    clipboard_ = clip;
    if (options_.Trace) std::fprintf(stderr, "    clipboard %s\n", Quote(clip).c_str());
}

void TModelDriver::ActMouse(int op, const char* name) {
    int x = 0, y = 0;
    ReadPoint(x, y);
    const TMouseButton b = ButtonOf(Byte());
    const TShiftState shift = Byte() & (ssShift | ssAlt | ssCtrl);
    Deliver(name, false, [&] {
        Move(x, y);
        if (op == moRelease) return Release(x, y, b, shift);
        Release(x, y, b, shift);  // a button goes down only once
        Press(x, y, b, shift, false);
        if (op == moPress) return;
        Release(x, y, b, shift);
        if (op == moDoubleClick) {
            Press(x, y, b, shift, true);
            Release(x, y, b, shift);
        }
    });
}

void TModelDriver::ActMove(int, const char* name) {
    int x = 0, y = 0;
    ReadPoint(x, y);
    Deliver(name, false, [&] { Move(x, y); });
}

void TModelDriver::ActListClick(int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t r = Byte(), flags = Byte();
    const TListBox& l = *f.ListBox1;
    int ox = 0, oy = 0;
    l.FormOrigin(ox, oy);
    const int x = ox + l.Bounds().Width / 3, y = oy + 2 + (r % 10) * l.ItemHeight + l.ItemHeight / 2;
    Deliver(name, false, [&] {
        Move(x, y);
        Release(x, y, mbLeft, 0);
        Press(x, y, mbLeft, 0, false);
        Release(x, y, mbLeft, 0);
        if (flags & 1) {
            Press(x, y, mbLeft, 0, true);
            Release(x, y, mbLeft, 0);
        }
    });
}

void TModelDriver::ActAdvance(int, const char* name) {
    const std::uint8_t b = Byte();
    const int ms = b < 200 ? b * 5 : (b - 200) * 250;
    const bool held = buttons_ & ssLeft;
    long raised = 0;
    Deliver(name, false, [&] {
        const long before = calls_;
        FakeClock::Instance().Advance(ms);
        raised = calls_ - before;
    });
    // Time alone raises nothing unless a spin half is held.
    if (!held && raised != 0) Fail(name, "time passing raised a handler with no button down");
}

void TModelDriver::ActHoldSpin(int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t which = Byte(), flags = Byte();
    const int ticks = Byte() % 40;
    TSpinButton* spins[] = {f.minspin1, f.secspin1, f.minspin2, f.secspin2};
    TSpinButton* spin = spins[which % 4];
    const bool up = which & 4;
    int ox = 0, oy = 0;
    spin->FormOrigin(ox, oy);
    const int h = spin->Bounds().Height;
    const int x = ox + spin->Bounds().Width / 2, y = oy + (up ? h / 4 : (3 * h) / 4);
    const int total = 400 + ticks * 100 - ((flags & 0x40) ? 1 : 0);
    const bool straight = !(flags & 3);
    long clicks = 0;
    Deliver(name, false, [&] {
        const long before = spinClicks_;
        for (TMouseButton b : {mbLeft, mbRight, mbMiddle}) Release(-20, -20, b, 0);
        Move(x, y);
        Press(x, y, mbLeft, 0, false);
        if (flags & 1) {
            FakeClock::Instance().Advance(total / 2);
            Move(ox - 40, y);
            FakeClock::Instance().Advance(250);
            Move(x, y);
            FakeClock::Instance().Advance(total - total / 2);
        } else {
            FakeClock::Instance().Advance(total);
        }
        if (flags & 2) Move(ox - 40, y);
        Release((flags & 2) ? ox - 40 : x, y, mbLeft, 0);
        clicks = spinClicks_ - before;
    });
    // A click at 400 ms, one every 100 ms after, and one on the release over the half.
    const int expected = (total >= 400 ? (total - 400) / 100 + 1 : 0) + 1;
    if (straight && errors_.empty() && clicks != expected)
        Fail(name, "a hold of " + std::to_string(total) + " ms clicked " + std::to_string(clicks) +
                       " times, not " + std::to_string(expected));
}

void TModelDriver::ActButton(int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t which = Byte();
    const TMouseButton b = ButtonOf(Byte());
    const TLabel* label = nullptr;
    switch (which % 8) {
    case 0: case 1: case 6: label = f.Label17; break;
    case 2: label = f.Label13; break;
    case 3: label = f.Label15; break;
    case 4: case 5: label = f.Label21; break;
    default: label = which >= 0xF0 ? f.Label25 : f.Label13; break;
    }
    int x = 0, y = 0;
    label->FormOrigin(x, y);
    x += label->Bounds().Width / 2;
    y += label->Bounds().Height / 2;
    Deliver(name, false, [&] {
        for (int n = which % 8 == 6 ? 2 : 1; n > 0 && !form_->Closed(); --n) {
            Move(x, y);
            Release(x, y, b, 0);
            Press(x, y, b, 0, false);
            Release(x, y, b, 0);
        }
    });
}

void TModelDriver::ActAssistive(int, const char* name) {
    const std::uint8_t what = Byte();
    Deliver(name, false, [&] { AssistiveInput(what); });
}

void TModelDriver::ActFill(int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t b = Byte();
    const int n = f.ListBox1->Count();
    // A list near its capacity makes every later Add and total cost a pass over
    // 32,767 entries: one such fill an input keeps the inputs fast.
    const bool full = b == 0xFF;
    const int shortOf = full ? Byte() % 5 : 0;
    if (full && fullFills_++ > 0) return;
    const int to = std::min<int>(TListBox::Capacity, full ? TListBox::Capacity - shortOf : n + (b % 32) * 2);
    Deliver(name, true, [&] {
        while (form_->ListBox1->Count() < to) form_->ListBox1->Append(" 00:01");
    });
}

void TModelDriver::ActTrim(int, const char* name) {
    TForm1& f = *form_;
    const std::uint8_t b = Byte();
    const int n = f.ListBox1->Count();
    const int keep = b < 128 ? std::max(0, n - b) : (b - 128) * 4;
    Deliver(name, true, [&] {
        while (form_->ListBox1->Count() > keep) form_->ListBox1->DeleteAt(form_->ListBox1->Count() - 1);
    });
}

void TModelDriver::ActResize(int, const char* name) {
    const std::uint8_t b = Byte();
    const int w = 353 + (b & 0x80 ? 0 : (b & 0x7F) * 12), h = 465 + (b & 0x80 ? 0 : (b & 0x7F) * 6);
    Deliver(name, false, [&] { form_->ClientResized(w, h); });
}

void TModelDriver::ActScroll(int, const char* name) {
    const int delta = static_cast<std::int8_t>(Byte());
    const int page = ListVisibleRows();
    Deliver(name, false, [&] {
        view_->Top = std::clamp(view_->Top + delta, 0, std::max(0, form_->ListBox1->Count() - page));
    });
}

// Each button still down gets an input of its own, so the window is checked after every release. A
// window rebuilt on the way has no button down, and the rest is skipped.
void TModelDriver::ReleaseAll() {
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle})
        if (buttons_ & BitOf(b)) Deliver("let go", false, [&] { Release(-20, -20, b, 0); });
}

// Needs a window from Build. Neither the window nor the clipboard is reset here, so a caller that
// wants a fresh window for each input calls Build itself.
void TModelDriver::Run(const std::uint8_t* data, std::size_t size) {
    data_ = data;
    size_ = size;
    pos_ = 0;
    fullFills_ = 0;
    while (!AtEnd()) Step();
    // The bytes are used up by now, so an error box opened by one of these releases closes without
    // inputs.
    ReleaseAll();
    data_ = nullptr;
    size_ = pos_ = 0;
}

// ---- the checks

std::string TModelDriver::Fields() const {
    const TForm1& f = *form_;
    return "fields " + Quote(f.minedit1->Text()) + " " + Quote(f.secedit1->Text()) + " " + Quote(f.minedit2->Text()) +
           " " + Quote(f.secedit2->Text());
}

// All a user sees that no input may change while the error box is open.
std::string TModelDriver::State() const {
    const TForm1& f = *form_;
    std::string s = Fields() + "|" + std::to_string(f.ListBox1->Count()) + "|" + std::to_string(f.ListBox1->ItemIndex());
    // The count and the last entry stand for the whole list, which keeps the comparison cheap
    // after each input to a box, even for a full list.
    if (f.ListBox1->Count() > 0) s += f.ListBox1->Entries().back();
    for (const TLabel* l : {f.Label19, f.Label23}) s += "|" + l->Caption();
    for (const TMemo* m : {f.Memo1, f.Memo2}) s += "|" + m->Lines()[1];
    for (const TLabel* l : {f.Label1, f.Label3, f.Label5, f.Label7, f.Label9, f.Label11, f.Label13, f.Label15, f.Label17,
                            f.Label21, f.Label25})
        s += std::to_string(l->FontColor());
    for (const TPanel* p : {f.Panel13, f.Panel14, f.Panel15, f.Panel17, f.Panel20})
        s += std::to_string(p->BevelInner()) + std::to_string(p->BevelOuter());
    s += f.ActiveControl() ? f.ActiveControl()->Name : "-";
    return s;
}

// Compares the controls that reported an enter and no exit with those from the focus up to the
// form that have an OnEnter.
void TModelDriver::CheckEnteredChain(const char* what) {
    std::vector<const TControl*> chain;
    for (const TWinControl* c = form_->ActiveControl(); c && c != form_.get(); c = c->Parent())
        if (c->OnEnter) chain.push_back(c);
    std::vector<const TControl*> entered = entered_;
    // Both are sorted copies, since only membership counts; the order in which the controls were
    // entered stays in entered_ for the message.
    std::sort(chain.begin(), chain.end());
    std::sort(entered.begin(), entered.end());
    if (chain != entered) {
        std::string names;
        for (const TControl* c : entered_) names += " " + c->Name;
        Fail(what, "the controls entered and not left (" + names + " ) are not those around the focus, " +
                       form_->ActiveControl()->Name);
    }
}

void TModelDriver::Check(const char* what, bool direct) {
    TForm1& f = *form_;
    TEventDelivery& d = f.Delivery();
    // Fields: two characters at most; digits only, unless a paste or an outside write brought the text.
    for (const std::string& p : {FieldsProblem(f), BoxesProblem(f), DisplaysProblem(f)})
        if (!p.empty()) Fail(what, p);
    for (const TEdit* e : {f.minedit1, f.secedit1, f.minedit2, f.secedit2}) {
        const std::string& t = e->Text();
        if (!view_->Fields[e].Pasted && !std::all_of(t.begin(), t.end(), IsDigit))
            Fail(what, e->Name + " holds " + Quote(t) + " with no paste");
    }
    // The list: entries of " mm:ss", at most the capacity, one selection at most, and the view in step.
    const TListBox& list = *f.ListBox1;
    const int n = list.Count();
    // After an input only the last two entries, the ones it can have added, are checked.
    if (const std::string p = EntriesProblem(list, direct ? n : n - 2); !p.empty()) Fail(what, p);
    if (n != view_->Rows) Fail(what, "the list has " + std::to_string(n) + " entries, its view " + std::to_string(view_->Rows));
    if (list.ItemIndex() < -1 || list.ItemIndex() >= n) Fail(what, "entry " + std::to_string(list.ItemIndex()) + " selected");
    // The keys start from the selected entry, or from a place in the list or just past it.
    if (list.Current() < 0 || list.Current() > n || (list.ItemIndex() >= 0 && list.Current() != list.ItemIndex()))
        Fail(what, "the list keeps place " + std::to_string(list.Current()) + " with entry " +
                       std::to_string(list.ItemIndex()) + " selected of " + std::to_string(n));
    // One focus holder: one of the four edits or the list, the same for the model and the view.
    TWinControl* focus = f.ActiveControl();
    if (focus != f.minedit1 && focus != f.secedit1 && focus != f.minedit2 && focus != f.secedit2 && focus != f.ListBox1)
        Fail(what, std::string("the focus is on ") + (focus ? focus->Name : "nothing"));
    if (view_->Focus != focus) Fail(what, "the view shows the focus elsewhere than on " + focus->Name);
    CheckEnteredChain(what);
    // The focus cues: a time's and a field's caption raised while the focus is inside, engraved otherwise.
    const std::pair<const TPanel*, const TLabel*> cues[] = {{f.Panel3, f.Label1}, {f.Panel4, f.Label3},
                                                            {f.Panel5, f.Label5}, {f.Panel6, f.Label7},
                                                            {f.Panel7, f.Label9}, {f.Panel8, f.Label11}};
    for (const auto& [panel, label] : cues)
        if (label->FontColor() != (panel->Contains(focus) ? clBtnHighlight : clBtnShadow))
            Fail(what, label->Name + "'s caption does not show whether the focus is in " + panel->Name);
    // No hold outlives the left button; one spin half held at most.
    if (!(buttons_ & ssLeft)) {
        if (d.LabelHoldingMouse()) Fail(what, d.LabelHoldingMouse()->Name + " holds the mouse with no button down");
        for (const TSpinButton* s : {f.minspin1, f.secspin1, f.minspin2, f.secspin2})
            if (s->PressedHalf() != TSpinButton::None) Fail(what, s->Name + " is held with no button down");
    }
    int held = 0;
    for (const TSpinButton* s : {f.minspin1, f.secspin1, f.minspin2, f.secspin2}) held += s->PressedHalf() != TSpinButton::None;
    if (held > 1) Fail(what, std::to_string(held) + " spin buttons held at once");
    // A hint on show is the one of the label under the pointer, in the active window.
    if (const TLabel* hint = d.Hints().Shown()) {
        if (!d.Hints().WindowActive()) Fail(what, hint->Name + "'s hint shows on an inactive window");
        if (form_->LabelAtPoint(pointerX_, pointerY_) != hint)
            Fail(what, hint->Name + "'s hint shows with the pointer elsewhere");
    }
    // The box is closed again.
    if (d.ErrorShowing() || view_->Modal != 0) Fail(what, "the error box is still open after the input");
}

// Prints what the window held and ends the process, which is how the fuzzer learns of a finding.
// Since it does not return, callers go on as if the condition held.
void TModelDriver::Fail(const char* what, const std::string& why) const {
    std::fprintf(stderr, "\n*** tockwise fuzz_model: invariant broken after input '%s': %s\n", what, why.c_str());
    // There may be no form yet, as when a check in the view fails while Build is still starting
    // the window.
    if (form_) {
        const TForm1& f = *form_;
        std::fprintf(stderr, "    %s; %d entries, %d selected; focus %s; total %s; result %s\n", Fields().c_str(),
                     f.ListBox1->Count(), f.ListBox1->ItemIndex(), f.ActiveControl() ? f.ActiveControl()->Name.c_str() : "-",
                     Quote(f.Label23->Caption()).c_str(), Quote(f.Label19->Caption()).c_str());
    }
    for (const std::string& e : errors_) std::fprintf(stderr, "    error shown: %s\n", Quote(e).c_str());
    std::fflush(stderr);
    std::abort();
}
