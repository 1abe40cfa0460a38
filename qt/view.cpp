/*
 * Builds a tree of Qt widgets from a form's controls and keeps it in step with the model. The
 * constructor makes the window and then, through Make, the widgets below it, recording each in
 * widgets_, by which later calls find their target. Model changes arrive through Changed and the
 * entry methods, which update the widget first and tell the listener afterwards. The rest handles
 * showing, a new layout, and giving focus back to the window after a modal box, with extra work on
 * X11.
 */
#include "qt/view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

#include "model/delivery.h"
#include "model/hints.h"
#include "qt/error_box.h"
#include "qt/hint.h"
#include "qt/latin1.h"
#include "qt/list_widget.h"
#include "qt/style.h"
#include "qt/widgets.h"

TQtView::TQtView(TForm& form) : form_(form) {
    // The function is called later, at each activation of the window, so it gives the control
    // active at that time. It captures this, which holds because the window is destroyed with the
    // view.
    auto window = std::make_unique<FormWidget>(form, [this]() -> QWidget* {
        const TWinControl* c = form_.ActiveControl();
        return c ? WidgetOf(*c) : nullptr;
    });
    window->setWindowTitle(FromLatin1(form.Caption()));
    window->setWindowIconText(FromLatin1(form.IconText()));
    window->setFont(ToQFont(form.Font()));
    window->setPalette(PaletteOf(form.Look()));
    window->SetDesignedSize({form.Bounds().Width, form.Bounds().Height});
    // The form is entered too, so WidgetOf ends at the window when it climbs from a control that
    // has no widget on the way.
    widgets_[&form] = window.get();
    window_ = std::move(window);
    hintBox_ = std::make_unique<THintBox>(window_.get(), form);
    for (TControl* c : form.Controls())
        if (auto* w = dynamic_cast<TWinControl*>(c)) Make(*w, window_.get());
}

TQtView::~TQtView() {
    // The hint box was made on the window, so it goes before it.
    hintBox_.reset();
    window_.reset();  // every widget with it
}

THints& TQtView::Hints() { return form_.Delivery().Hints(); }

void TQtView::Make(TWinControl& c, QWidget* parent) {
    QWidget* w = nullptr;
    if (auto* panel = dynamic_cast<TPanel*>(&c)) w = new PanelWidget(*panel, parent);
    else if (auto* edit = dynamic_cast<TEdit*>(&c)) w = new EditWidget(*edit, parent);
    else if (auto* spin = dynamic_cast<TSpinButton*>(&c)) w = new SpinWidget(*spin, parent);
    else if (auto* list = dynamic_cast<TListBox*>(&c)) w = new ListWidget(*list, parent);
    else if (auto* memo = dynamic_cast<TMemo*>(&c)) w = new MemoWidget(*memo, parent);
    // A control of another kind, such as a label, gets no widget, and nothing below it is visited.
    if (!w) return;
    widgets_[&c] = w;
    for (TControl* k : c.Controls())
        if (auto* kw = dynamic_cast<TWinControl*>(k)) Make(*kw, w);
}

// Climbs to the nearest ancestor with a widget: a label in a panel gives the panel's widget. Null
// comes back only when no ancestor was recorded either, so a widget returned need not be the
// control's own.
QWidget* TQtView::WidgetOf(const TControl& c) const {
    const auto it = widgets_.find(&c);
    if (it != widgets_.end()) return it->second;
    return c.Parent() ? WidgetOf(*c.Parent()) : nullptr;
}

void TQtView::Changed(const TControl& c, TChange what) {
    Apply(c, what);
    if (OnChanged) OnChanged(c, what);
}

void TQtView::Apply(const TControl& c, TChange what) {
    QWidget* w = WidgetOf(c);
    if (!w) return;
    if (&c == &form_) {
        // A maximised window keeps the screen's size when it is laid out anew.
        const QSize size(c.Bounds().Width, c.Bounds().Height);
        // The window reports its size to the form when it is resized; a size that is already right
        // is left alone, so that such a report does not set off another resize.
        if (what == TChange::Bounds && w->size() != size && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            w->resize(size);
        if (what == TChange::Looks && w->palette() != PaletteOf(form_.Look())) w->setPalette(PaletteOf(form_.Look()));
        if (what == TChange::Looks)
            for (const auto& [control, widget] : widgets_) {
                widget->update();
                // A scroll area shows its contents in a separate viewport widget, which an update
                // of the area itself does not repaint.
                if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->update();
            }
        return;
    }
    const bool label = dynamic_cast<const TLabel*>(&c) != nullptr;
    switch (what) {
    case TChange::Bounds:
        // For a label w is the widget of its parent, and setting the geometry would move the whole
        // panel. A repaint is enough, since the panel draws its labels at their bounds.
        if (!label) {
            const TRect& r = c.Bounds();
            w->setGeometry(r.Left, r.Top, r.Width, r.Height);
        }
        w->update();
        return;
    case TChange::Looks:
        w->update();
        return;
    case TChange::Text:
        // The cast is unchecked: a Text change must come from a TEdit, just as Selection below
        // must come from a TListBox.
        static_cast<EditWidget*>(w)->ShowText();
        return;
    case TChange::Lines:
        w->update();
        return;
    case TChange::Selection:
        static_cast<ListWidget*>(w)->ShowSelection();
        return;
    }
}

void TQtView::EntryInserted(const TListBox& list, int row) {
    // The list must be one this view made a widget for, as neither the pointer nor its type is
    // checked. Qt's rows are brought up to date before OnEntry, so a listener finds the new row in
    // place.
    static_cast<ListWidget*>(WidgetOf(list))->Inserted(row);
    if (OnEntry) OnEntry(list, row, true);
}

void TQtView::EntryRemoved(const TListBox& list, int row) {
    static_cast<ListWidget*>(WidgetOf(list))->Removed(row);
    if (OnEntry) OnEntry(list, row, false);
}

void TQtView::Computed(const TControl& c, TComputed what, std::int32_t value) {
    if (OnComputed) OnComputed(c, what, value);
}

void TQtView::SelectAll(const TEdit& edit) { static_cast<EditWidget*>(WidgetOf(edit))->selectAll(); }

void TQtView::FocusMoved(const TWinControl& to, bool byMouse) {
    // The reason passed on tells Qt whether a click moved the focus; for an edit it matters, as
    // QLineEdit selects its text for some reasons and not for others.
    if (QWidget* w = WidgetOf(to)) w->setFocus(byMouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
}

// The look may have been set before the view was the form's.
void TQtView::Show(int left, int top) {
    Apply(form_, TChange::Looks);
    static_cast<FormWidget*>(window_.get())->ShowAt(left, top);
}

void TQtView::Close() { window_->close(); }

void TQtView::ModalStarts() {}

void TQtView::BoxPassedBy() { BringErrorBoxBack(*window_); }

void TQtView::HintChanged() {
    if (hintBox_) hintBox_->Update();
}

void TQtView::LaidOut() {
    auto* window = static_cast<FormWidget*>(window_.get());
    window->setFont(ToQFont(form_.Font()));
    window->TakeDesignedSize({form_.Bounds().Width, form_.Bounds().Height});
    // Runs after the window has its new font and size, so the lists adjust to the final layout.
    for (const auto& [control, widget] : widgets_)
        if (dynamic_cast<const TListBox*>(control)) static_cast<ListWidget*>(widget)->Relaid();
    window->update();
    if (hintBox_) hintBox_->Update();
}

namespace {

// Some window managers (weston 10.0.1's for X11) ignore a request to activate a
// window and, a moment after a box closes, put the focus nowhere. The
// program had the focus in its box, so it hands it to its window itself:
// at once, and again if within that moment the focus goes nowhere.
void SetX11Focus(QWidget& window) {
    // X11 answers a focus request for a window that is not viewable with an error, and while
    // another modal box is open the focus belongs to that box.
    if (window.isMinimized() || !window.isVisible() || QApplication::activeModalWidget()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

void TakeBackX11Focus(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    SetX11Focus(window);
    constexpr int kWindowManagerMs = 1000;
    // The watch is the context of both the connection and the timer, so deleting it ends the
    // watching after one second. As a child of the window it also goes if the window is destroyed
    // sooner, and then neither lambda runs with a dead pointer.
    auto* watch = new QObject(&window);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch, [w = &window](QWindow* now) {
        if (!now) SetX11Focus(*w);
    });
    QTimer::singleShot(kWindowManagerMs, watch, [watch] { delete watch; });
}
}  // namespace

void TQtView::ModalEnded() {
    // A box may end while the window is hidden or already closed; then the focus is left alone.
    if (!window_->isVisible()) return;
    window_->activateWindow();
    TakeBackX11Focus(*window_);
    // Getting the window active is not enough: within it, the keyboard goes back to the control
    // the model holds as active.
    if (const TWinControl* c = form_.ActiveControl()) WidgetOf(*c)->setFocus(Qt::ActiveWindowFocusReason);
}

// Holds only for a form whose attached view is a TQtView; the cast checks neither the type nor for
// null.
TQtView& QtViewOf(const TForm& form) { return *static_cast<TQtView*>(form.AttachedView()); }

QWidget* WidgetOf(const TControl& c) { return QtViewOf(c.Form()).WidgetOf(c); }
