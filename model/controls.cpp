/*
 * Keeps the state and geometry of a window's controls and reports changes to its view. A setter
 * stores the new value first and then calls the view, which it reaches by climbing the parents to
 * the form, so the view can read the finished state back. Until a view is attached, a silent one
 * takes the calls, so a form can be built without one. Bounds are relative to the parent, and both
 * alignment and hit tests walk the tree of children in the order they were added.
 */
#include "model/controls.h"

namespace {

// Tells nobody: the view of a form that has none yet.
class NoView final : public TView {
public:
    void Changed(const TControl&, TChange) override {}
    void EntryInserted(const TListBox&, int) override {}
    void EntryRemoved(const TListBox&, int) override {}
    void SelectAll(const TEdit&) override {}
    void FocusMoved(const TWinControl&, bool) override {}
    void Show(int, int) override {}
    void Close() override {}
    void ModalStarts() override {}
    void ModalEnded() override {}
};

}  // namespace

// ---- TControl

TControl::TControl(TWinControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
    // The order of construction is the stacking order: hit tests walk this vector backwards, so a
    // later sibling wins where two overlap.
    if (parent_) parent_->controls_.push_back(this);
}

TControl::~TControl() = default;

TForm& TControl::Form() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // The cast holds only because the control without a parent is the form; any other root would
    // break it.
    return *static_cast<TForm*>(const_cast<TControl*>(c));
}

TView& TControl::View() const { return Form().View(); }

void TControl::SetBounds(const TRect& r) {
    bounds_ = r;
    View().Changed(*this, TChange::Bounds);
}

void TControl::FormOrigin(int& x, int& y) const {
    x = 0;
    y = 0;
    // Stops before adding the form's own corner. A label at (3, 4) in a panel at (10, 20) gives
    // (13, 24).
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        x += c->bounds_.Left;
        y += c->bounds_.Top;
    }
}

// ---- TWinControl

TWinControl::TWinControl(TWinControl* parent, std::string name) : TControl(parent, std::move(name)) {}

bool TWinControl::Contains(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

std::vector<TControl*> TWinControl::AllControls() const {
    std::vector<TControl*> out;
    std::vector<const TWinControl*> todo{this};
    while (!todo.empty()) {
        const TWinControl* c = todo.back();
        todo.pop_back();
        for (TControl* k : c->Controls()) {
            out.push_back(k);
            if (auto* w = dynamic_cast<const TWinControl*>(k)) todo.push_back(w);
        }
    }
    return out;
}

// Each aligned child gets its place from the whole area, with nothing subtracted for its siblings.
// A child is realigned after its own bounds are set, because its client area is computed from
// them.
void TWinControl::Realign() {
    const TRect area = ClientArea();
    for (TControl* c : controls_) {
        if (c->Align == alClient) c->SetBounds(area);
        if (c->Align == alTop) c->SetBounds({area.Left, area.Top, area.Width, c->Bounds().Height});
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->Realign();
    }
}

// ---- TLabel

TLabel::TLabel(TWinControl* parent, std::string name) : TControl(parent, std::move(name)) {}

void TLabel::SetCaption(const TText& text) {
    std::string english = text.English();
    // Only the English is compared, so a text with the same English neither replaces the stored
    // one nor causes a redraw.
    if (english == caption_) return;
    caption_ = std::move(english);
    text_ = text;
    View().Changed(*this, TChange::Looks);
}

void TLabel::SetFontColor(TColor c) {
    if (c == font_.Color) return;
    font_.Color = c;
    View().Changed(*this, TChange::Looks);
}

void TLabel::SetFont(const TFont& f) {
    font_ = f;
    View().Changed(*this, TChange::Looks);
}

// ---- TPanel

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {}

void TPanel::SetBevelOuter(TBevelCut b) {
    if (b == outer_) return;
    outer_ = b;
    View().Changed(*this, TChange::Looks);
}

void TPanel::SetBevelInner(TBevelCut b) {
    if (b == inner_) return;
    inner_ = b;
    View().Changed(*this, TChange::Looks);
}

TRect TPanel::ClientArea() const {
    // Each bevel present counts one pixel. With a raised outer bevel, no inner one and a
    // BorderWidth of 2 the inset is 3, so a 100 by 40 panel leaves 94 by 34.
    const int inset = (outer_ != bvNone) + BorderWidth + (inner_ != bvNone);
    return {inset, inset, bounds_.Width - 2 * inset, bounds_.Height - 2 * inset};
}

TLabel* TPanel::LabelAt(int x, int y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (auto* label = dynamic_cast<TLabel*>(*it); label && label->Bounds().Contains(x, y)) return label;
    return nullptr;
}

// ---- TEdit

TEdit::TEdit(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) { TabStop = true; }

void TEdit::SetText(const std::string& text) {
    // The line edit cuts every text at its limit; the model holds what it shows.
    const std::string shown = maxLength_ > 0 && text.size() > static_cast<size_t>(maxLength_)
                                  ? text.substr(0, static_cast<size_t>(maxLength_))
                                  : text;
    // Compared after the cut: with a limit of 2 and "12" held, setting "123" changes nothing and
    // tells nobody.
    if (shown == text_) return;
    text_ = shown;
    View().Changed(*this, TChange::Text);
}

void TEdit::SetMaxLength(int n) {
    maxLength_ = n;
    // Cuts the present text to the new limit; raising the limit later does not bring the lost
    // characters back.
    SetText(text_);
}

void TEdit::SelectAll() { View().SelectAll(*this); }

// ---- TSpinButton

TSpinButton::TSpinButton(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {}

TSpinButton::Half TSpinButton::HalfAt(int x, int y) const {
    const int w = bounds_.Width, h = bounds_.Height, upper = h / 2;
    if (x < 0 || x >= w || y < 0 || y >= h) return None;
    // At a height of 21, upper is 10: rows 0 to 8 are Up, and rows 9 to 20 are Down.
    return y < upper - 1 ? Up : Down;  // the shared row belongs to the lower half
}

void TSpinButton::SetHold(Half held, bool over) {
    const bool shownBefore = ShownPressed();
    const Half before = held_;
    held_ = held;
    over_ = held != None && over;
    // The pointer sliding off a held half changes only the pressed look, and a press taken over by
    // the other half changes only held_; either needs a redraw.
    if (shownBefore != ShownPressed() || before != held_) View().Changed(*this, TChange::Looks);
}

// ---- TListBox

TListBox::TListBox(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {}

const std::string& TListBox::EntryAt(int i) const {
    if (i < 0 || i >= Count()) throw Exception(TText("Error", TW_TEXT("Error", "List index out of bounds")));
    return items_[static_cast<size_t>(i)];
}

void TListBox::Append(const std::string& text) {
    // Raised before anything changes, so a full list and its view stay as they were. The limit
    // also keeps Count() within its 16 bits.
    if (items_.size() >= Capacity) throw Exception(TText("Error", TW_TEXT("Error", "Unable to insert a line")));
    items_.push_back(text);
    View().EntryInserted(*this, Count() - 1);
}

void TListBox::Selected(int i) {
    const int before = selected_, current = current_;
    selected_ = i;
    // Clearing the selection with -1 leaves the keys' starting place where it was.
    if (i >= 0) current_ = i;
    if (selected_ != before || current_ != current) View().Changed(*this, TChange::Selection);
}

// Both indices are corrected before the view hears of the removal, so it never reads a stale one.
// With entry 2 selected, deleting entry 0 makes the selection 1; deleting entry 2 itself leaves
// none selected and current_ at 2, now the entry that followed or, after the last, Count().
void TListBox::DeleteAt(int i) {
    if (i < 0 || i >= Count()) return;
    items_.erase(items_.begin() + i);
    const int before = selected_, current = current_;
    if (selected_ == i) selected_ = -1;
    else if (selected_ > i) --selected_;  // the selected entry moved up with the rest
    // The list keeps the deleted entry's place; an entry behind it moved up.
    if (current_ > i) --current_;
    View().EntryRemoved(*this, i);
    if (selected_ != before || current_ != current) View().Changed(*this, TChange::Selection);
}

// ---- TMemo

TMemo::TMemo(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {}

void TMemo::ReplaceLine(int k, const std::string& text) {
    if (k < 0 || k >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<size_t>(k)] = text;
    // The replaced line becomes the visible one even if its text is the same, so the view is told
    // every time.
    shown_ = k;
    View().Changed(*this, TChange::Lines);
}

// ---- TForm

TForm::TForm() : TWinControl(nullptr, "Form1") {}

TForm::~TForm() {
    // The view goes while the form and its controls are still whole; later calls to View() get the
    // silent one. The delivery is shared, so this drops only the form's hold on it.
    view_.reset();
    delivery_.reset();
}

void TForm::SetLook(const TLook& look) {
    if (look == look_) return;
    look_ = look;
    if (view_) view_->Changed(*this, TChange::Looks);
}

TView& TForm::View() const {
    // One instance can serve every form because it keeps no state.
    static NoView none;
    return view_ ? *view_ : none;
}

void TForm::AttachView(std::unique_ptr<TView> view) { view_ = std::move(view); }

void TForm::SetClientSize(int width, int height) {
    bounds_ = {0, 0, width, height};
    Realign();
    View().Changed(*this, TChange::Bounds);
}

void TForm::ClientResized(int width, int height) {
    // Unlike SetClientSize, this does not report the form's own bounds to the view; aligned
    // children still report theirs through Realign.
    if (width == bounds_.Width && height == bounds_.Height) return;
    bounds_ = {0, 0, width, height};
    Realign();
}

TWinControl* TForm::WinControlAtPoint(int x, int y, int& ox, int& oy) const {
    ox = oy = 0;
    if (!TRect{0, 0, Bounds().Width, Bounds().Height}.Contains(x, y)) return nullptr;
    TWinControl* c = const_cast<TForm*>(this);
    for (bool deeper = true; deeper;) {
        deeper = false;
        const auto& kids = c->Controls();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* w = dynamic_cast<TWinControl*>(*it);
            // ox and oy hold the origin of c and must move together with it. For point (50, 60)
            // and a panel at (10, 20), the panel's children are tested at (40, 40); a hit on one
            // at (30, 30) makes the origin (40, 50).
            if (w && w->Bounds().Contains(x - ox, y - oy)) {
                ox += w->Bounds().Left;
                oy += w->Bounds().Top;
                c = w;
                deeper = true;
                break;
            }
        }
    }
    return c;
}

TLabel* TForm::LabelAtPoint(int x, int y) const {
    int ox = 0, oy = 0;
    // A label is found only when the innermost windowed control is a panel, so one lying directly
    // on the form gives nullptr.
    auto* panel = dynamic_cast<const TPanel*>(WinControlAtPoint(x, y, ox, oy));
    return panel ? panel->LabelAt(x - ox, y - oy) : nullptr;
}
void TForm::Show(int left, int top) {
    closed_ = false;
    View().Show(left, top);
}

void TForm::Close() {
    // Closing only sets the flag and tells the view; the controls keep their state, and Show
    // clears the flag again.
    closed_ = true;
    View().Close();
}

