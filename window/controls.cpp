/*
 * Keeps the model of the controls and the Qt widgets that show them in step: a setter stores the
 * new value and then has the widget repaint, and a changed bevel or memo line is also reported to
 * assistive technology. Children enlist with their parent as they are built, so a parent must come
 * first. Spin clicks reach their handlers through the form's event delivery, which catches what a
 * handler throws. The text of an edit and the selection of a list are not copied here but read
 * from the widget.
 */
#include "window/controls.h"

#include <QItemSelectionModel>

#include "window/accessibility.h"
#include "window/delivery.h"
#include "window/hint.h"
#include "window/latin1.h"
#include "window/timer.h"
#include "window/widgets.h"

// ---- TControl

TControl::TControl(TWinControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
    // The order of construction becomes the order of controls_, and with it which label counts as
    // topmost. The pointer is plain: a parent does not delete its children.
    if (parent_) parent_->controls_.push_back(this);
}

TControl::~TControl() = default;

TForm& TControl::Form() const {
    // Climbs to the control without a parent. The cast holds because TForm passes nullptr as its
    // parent, so any other control must be built with one.
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return *static_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(const TRect& r) { bounds_ = r; }

void TControl::FormOrigin(int& x, int& y) const {
    x = 0;
    y = 0;
    // Stops before the root, so the form's own position is not added. A label at 5,3 in a panel at
    // 10,20 on the form gives 15,23.
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        x += c->bounds_.Left;
        y += c->bounds_.Top;
    }
}

// ---- TWinControl

TWinControl::TWinControl(TWinControl* parent, std::string name) : TControl(parent, std::move(name)) {}

// The form's widget owns every widget below it and deletes them all at once.
TWinControl::~TWinControl() = default;

bool TWinControl::Contains(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::SetBounds(const TRect& r) {
    TControl::SetBounds(r);
    if (widget_) widget_->setGeometry(r.Left, r.Top, r.Width, r.Height);
}

void TWinControl::Realign() {
    // A child gets its new bounds before the walk goes into it, because its own ClientArea is
    // worked out from them. Children with alNone keep their bounds but are still walked.
    const TRect area = ClientArea();
    for (TControl* c : controls_) {
        if (c->Align == alClient) c->SetBounds(area);
        if (c->Align == alTop) c->SetBounds({area.Left, area.Top, area.Width, c->Bounds().Height});
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->Realign();
    }
}

// ---- TLabel

TLabel::TLabel(TWinControl* parent, std::string name) : TControl(parent, std::move(name)) {}

void TLabel::Invalidate() {
    // A label has no widget, so its rectangle, which is in the parent's coordinates, is repainted
    // on the parent's widget.
    if (QWidget* w = Parent()->Widget()) w->update(bounds_.Left, bounds_.Top, bounds_.Width, bounds_.Height);
}

void TLabel::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    Invalidate();
}

void TLabel::SetFontColor(TColor c) {
    if (c == font_.Color) return;
    font_.Color = c;
    Invalidate();
}

void TLabel::SetFont(const TFont& f) {
    font_ = f;
    Invalidate();
}

void TLabel::SetBounds(const TRect& r) {
    // The first call repaints the place the label leaves, the second the place it takes. With one
    // of them missing, the old text would stay or the new one not appear.
    Invalidate();
    TControl::SetBounds(r);
    Invalidate();
}

// ---- TPanel

TPanel::TPanel(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {
    widget_ = new PanelWidget(*this, parent->Widget());
}

// Children stay where they are until the next Realign, although ClientArea counts the bevels.
void TPanel::SetBevelOuter(TBevelCut b) {
    if (b == outer_) return;
    outer_ = b;
    widget_->update();
    AccessibleStateChanged(widget_);
}

void TPanel::SetBevelInner(TBevelCut b) {
    if (b == inner_) return;
    inner_ = b;
    widget_->update();
    AccessibleStateChanged(widget_);
}

TRect TPanel::ClientArea() const {
    // A bevel other than bvNone adds one pixel. With a raised outer bevel, no inner one and a
    // BorderWidth of 2 the inset is 3, and a panel 100 wide has 94 left inside.
    const int inset = (outer_ != bvNone) + BorderWidth + (inner_ != bvNone);
    return {inset, inset, bounds_.Width - 2 * inset, bounds_.Height - 2 * inset};
}

TLabel* TPanel::LabelAt(int x, int y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (auto* label = dynamic_cast<TLabel*>(*it); label && label->Bounds().Contains(x, y)) return label;
    return nullptr;
}

// ---- TEdit

namespace {
// The cast is unchecked, so only the widget of a TEdit may be passed.
EditWidget& EditOf(QWidget* w) { return *static_cast<EditWidget*>(w); }
}  // namespace

TEdit::TEdit(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {
    widget_ = new EditWidget(*this, parent->Widget());
    TabStop = true;
}

std::string TEdit::Text() const { return ToLatin1(EditOf(widget_).text()); }

void TEdit::SetText(const std::string& text) {
    EditWidget& e = EditOf(widget_);
    const QString q = FromLatin1(text);
    // Setting an equal text would still move the cursor and drop the selection, so it is skipped.
    if (q == e.text()) return;
    // A field whose whole text was selected keeps it selected, so the next
    // digit typed still replaces it.
    const bool whole = e.hasSelectedText() && e.selectedText() == e.text();
    e.setText(q);
    if (whole) e.selectAll();
}

int TEdit::MaxLength() const { return EditOf(widget_).maxLength(); }
void TEdit::SetMaxLength(int n) { EditOf(widget_).setMaxLength(n); }
void TEdit::SelectAll() { EditOf(widget_).selectAll(); }

// ---- TSpinButton

TSpinButton::TSpinButton(TWinControl* parent, std::string name)
    : TWinControl(parent, std::move(name)), timer_(MakeTimer()) {
    widget_ = new SpinWidget(*this, parent->Widget());
    timer_->OnTimer = [this] { Tick(); };
}

// Defined here, where TTimer is a complete type, as the unique_ptr needs to delete it.
TSpinButton::~TSpinButton() = default;

TSpinButton::Half TSpinButton::HalfAt(int x, int y) const {
    // With a height of 20, upper is 10: rows 0 to 8 are Up and rows 9 to 19 are Down.
    const int w = bounds_.Width, h = bounds_.Height, upper = h / 2;
    if (x < 0 || x >= w || y < 0 || y >= h) return None;
    return y < upper - 1 ? Up : Down;  // the shared row belongs to the lower half
}

void TSpinButton::Repaint() { widget_->update(); }

void TSpinButton::LeftPress(int x, int y) {
    const Half h = HalfAt(x, y);
    if (h == None) return;
    held_ = h;
    over_ = true;
    Form().Delivery().SpinHoldStarted(this);
    // The press itself does not click. A short hold clicks once, on release; one of 650 ms clicks
    // at about 400, 500 and 600 ms and once more on release.
    timer_->Start(400);
    Repaint();
}

void TSpinButton::PointerMove(int x, int y) {
    if (held_ == None) return;
    // Leaving the half does not end the hold. The timer runs on without clicking until the pointer
    // comes back or the button is released.
    const bool over = HalfAt(x, y) == held_;
    if (over == over_) return;
    over_ = over;
    Repaint();
}

void TSpinButton::LeftRelease(int x, int y) {
    if (held_ == None) return;
    // The half is saved because CancelHold clears held_. The hold ends before the click, so the
    // handler runs with the timer stopped.
    const Half h = held_;
    const bool click = HalfAt(x, y) == h;
    CancelHold();
    if (click) Click(h);
}

void TSpinButton::CancelHold() {
    if (held_ == None) return;
    held_ = None;
    over_ = false;
    timer_->Stop();
    Form().Delivery().SpinHoldEnded(this);
    Repaint();
}

void TSpinButton::Tick() {
    if (held_ == None) return timer_->Stop();
    // Restarted before the click: a handler that throws makes Raise cancel the hold, and that Stop
    // must come after this Start.
    timer_->Start(100);
    if (over_) Click(held_);
}

void TSpinButton::Click(Half h) {
    Form().Delivery().Raise([this, h] {
        const TNotifyEvent& handler = h == Up ? OnUpClick : OnDownClick;
        if (handler) handler(this);
    });
}

// ---- TListBox

namespace {
ListWidget& ListOf(QWidget* w) { return *static_cast<ListWidget*>(w); }
}  // namespace

TListBox::TListBox(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {
    auto* view = new ListWidget(*this, parent->Widget());
    widget_ = view;
    model_ = new Model(*this, view);
    view->setModel(model_);
}

TListBox::~TListBox() = default;

const std::string& TListBox::EntryAt(int i) const {
    if (i < 0 || i >= Count()) throw Exception("List index out of bounds");
    return items_[static_cast<size_t>(i)];
}

void TListBox::Append(const std::string& text) {
    // Capacity is the largest number Count can return; with one more entry it would come out as
    // -32768.
    if (items_.size() >= Capacity) throw Exception("Unable to insert a line");
    const int row = static_cast<int>(items_.size());
    // Qt's item models must be told before and after rows change, so the change to items_ stays
    // between the two calls.
    model_->BeginAppend(row);
    items_.push_back(text);
    model_->EndAppend();
}

void TListBox::DeleteAt(int i) {
    // Unlike EntryAt this ignores a bad index, so the -1 that ItemIndex returns for no selection
    // can be passed straight in.
    if (i < 0 || i >= Count()) return;
    // Asked before the removal, since afterwards the same index belongs to the next entry.
    const bool wasSelected = ItemIndex() == i;
    model_->BeginRemove(i);
    items_.erase(items_.begin() + i);
    model_->EndRemove();
    if (wasSelected) ListOf(widget_).selectionModel()->clearSelection();
}

int TListBox::ItemIndex() const {
    const QModelIndexList rows = ListOf(widget_).selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// ---- TMemo

TMemo::TMemo(TWinControl* parent, std::string name) : TWinControl(parent, std::move(name)) {
    widget_ = new MemoWidget(*this, parent->Widget());
}

bool TMemo::Enabled() const { return widget_->isEnabled(); }

void TMemo::ReplaceLine(int k, const std::string& text) {
    // Lines are replaced but not added, so of the two initial lines only 0 and 1 can be set.
    if (k < 0 || k >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<size_t>(k)] = text;
    shown_ = k;
    widget_->update();
    AccessibleNameChanged(widget_);
}

// ---- TForm

TForm::TForm() : TWinControl(nullptr, "Form1"),
                 delivery_(std::make_unique<TEventDelivery>(*this)) {
    widget_ = new FormWidget(*this);
    hints_ = std::make_unique<THints>(*this);
}

TForm::~TForm() {
    // The hints go while the form's widget still exists. The controls in owned_ are destroyed only
    // after this body, when their widgets are already gone, so their destructors must not touch
    // widget_.
    hints_.reset();
    delete widget_;
    widget_ = nullptr;
}

void TForm::SetCaption(const std::string& text) {
    caption_ = text;
    widget_->setWindowTitle(FromLatin1(text));
}

void TForm::SetIconText(const std::string& text) { widget_->setWindowIconText(FromLatin1(text)); }

void TForm::SetFont(const TFont& f) {
    font_ = f;
    widget_->setFont(ToQFont(f));
}

void TForm::SetClientSize(int width, int height) {
    // Set before Realign, which takes the client area from these bounds.
    bounds_ = {0, 0, width, height};
    widget_->setFixedSize(width, height);
    Realign();
}

void TForm::Show(int left, int top) {
    widget_->move(left, top);
    widget_->show();
    widget_->activateWindow();
    const auto stops = delivery_->TabStops();
    // Passing false makes this count as keyboard focus, so an edit with AutoSelect starts with its
    // text selected.
    if (!stops.empty()) delivery_->MoveFocus(stops.front(), false);
}

void TForm::Close() { widget_->close(); }

TWinControl* TForm::ActiveControl() const { return delivery_->Focused(); }
