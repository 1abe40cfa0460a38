#include "qt/widgets.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <qdrawutil.h>

#include "app/scaling.h"
#include "app/window_size.h"
#include "model/characters.h"
#include "model/delivery.h"
#include "qt/clipboard.h"
#include "qt/keys.h"
#include "qt/latin1.h"
#include "qt/style.h"
#include "qt/window_manager.h"
#include "qt/translation.h"
#include "qt/widget_parts.h"

namespace {

// One pixel of bevel: the lit colour on the top row and left column, the
// other on the right column and bottom row, which also take the corners.
void DrawBevel(QPainter& p, const QRect& r, TBevelCut cut, const TLook& look) {
    if (cut == bvNone || r.width() <= 0 || r.height() <= 0) return;
    const QColor light = ToQColor(clBtnHighlight, look), dark = ToQColor(clBtnShadow, look);
    const QColor& topLeft = cut == bvRaised ? light : dark;
    const QColor& bottomRight = cut == bvRaised ? dark : light;
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.fillRect(l, t, rt - l, 1, topLeft);
    p.fillRect(l, t, 1, b - t, topLeft);
    p.fillRect(rt, t, 1, b - t + 1, bottomRight);
    p.fillRect(l, b, rt - l + 1, 1, bottomRight);
}

void DrawLabel(QPainter& p, const TLabel& label) {
    if (label.Caption().empty()) return;
    const TLabelDrawing drawing = DrawingOf(label, label.Form().Look());
    if (!drawing.Drawn) return;
    const TRect& b = label.Bounds();
    const QRect r(b.Left, b.Top, b.Width, b.Height);
    p.save();
    p.setClipRect(r);
    p.setFont(drawing.Font);
    p.setPen(drawing.Color);
    int align = Qt::AlignTop | Qt::TextSingleLine | (label.Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    QString caption = Translated(label.CaptionText());
    // The key's letter underlined as Qt underlines a mnemonic, the rest as it is.
    const TEventDelivery& d = label.Form().Delivery();
    auto plain = [](const QString& part) { return QString(part).replace(QLatin1Char('&'), QLatin1String("&&")); };
    if (const int at = d.UnderlinedAt(label, ToLatin1(caption)); at >= 0) {
        caption = plain(caption.left(at)) + QLatin1Char('&') + plain(caption.mid(at));
        align |= Qt::TextShowMnemonic;
    } else if (const char key = d.KeyAfter(label, ToLatin1(caption))) {
        caption = plain(caption) + QStringLiteral(" (&") + QLatin1Char(key) + QLatin1Char(')');
        align |= Qt::TextShowMnemonic;
    }
    p.drawText(r, align, caption);
    p.restore();
}

// The arrow picture, 9 by 6 at the designed size with rows 1 to 4 of 1, 3,
// 5 and 7 pixels; scaled, each row and each step of width grows with it.
struct TArrow {
    int Width, Height, Rows, Step;
};

TArrow ArrowOf(const TForm& f) {
    auto scaled = [&f](int v) { return std::max(1, MulDiv(v, f.ScaleM, f.ScaleD)); };
    return {scaled(9), scaled(6), scaled(4), scaled(1)};
}

void DrawArrow(QPainter& p, const TArrow& a, int x, int y, bool up, const QColor& c) {
    const int tip = a.Width / 2;
    for (int row = 0; row < a.Rows; ++row) {
        const int half = up ? row : a.Rows - 1 - row;
        p.fillRect(x + tip - half, y + a.Step + row, 2 * half + 1, 1, c);
    }
}

}  // namespace

// ---- form

FormWidget::FormWidget(TForm& form, std::function<QWidget*()> focused)
    : QWidget(nullptr), form_(form), focused_(std::move(focused)) {
    setMouseTracking(true);
}

// Not a fixed size, which would take the maximise button away: a resize step
// wider than any screen rounds every drag back to the designed size, and
// window managers leave the step aside when they maximise.
void FormWidget::SetDesignedSize(QSize size) {
    designed_ = size;
    setMinimumSize(size);
    if (TilingDesktop()) setMaximumSize(size);
    else setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
}

void FormWidget::ShowAt(int left, int top) {
    constexpr int kNoResizeStep = 32767;
    move(left, top);  // before the native window exists, so the frame's corner goes there
    winId();          // the resize step reaches the window manager only from a native window
    setBaseSize(designed_);
    // KWin would keep to the step when maximising: there a drag is undone
    // by the window going back to its size.
    if (!MaximiseKeepsTheResizeStep()) setSizeIncrement(kNoResizeStep, kNoResizeStep);
    windowHandle()->installEventFilter(this);
    show();
    activateWindow();
}

void FormWidget::TakeDesignedSize(QSize size) {
    designed_ = size;
    if (TilingDesktop()) setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // not below the new least size
    setMinimumSize(size);
    if (TilingDesktop()) setMaximumSize(size);
    setBaseSize(size);
    if (isMaximized() || isFullScreen()) {
        form_.ClientResized(width(), height());
        return;
    }
    const QRect frame = frameGeometry();
    int left = frame.left(), top = frame.top();
    if (const QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        const QSize grown = size + (frame.size() - this->size());
        left = std::clamp(left, a.left(), std::max(a.left(), a.right() + 1 - grown.width()));
        top = std::clamp(top, a.top(), std::max(a.top(), a.bottom() + 1 - grown.height()));
    }
    resize(size);
    if (QPoint(left, top) != frame.topLeft()) move(left, top);
}

// After a modal box Qt 6.4.2 may drop a release that belongs to no widget (its
// grab went stale with the box). The window sees it first: let Qt deliver
// it, then the rules end any hold it should have ended.
bool FormWidget::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        // Every key of the window, before the widget with the focus has it.
        const auto* k = static_cast<QKeyEvent*>(e);
        form_.Delivery().KeyHeld(TranslateKey(*k).Vk, e->type() == QEvent::KeyPress);
        return false;
    }
    if (watched != windowHandle() || e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    static bool delivering = false;
    if (delivering) return false;
    delivering = true;
    watched->event(e);
    delivering = false;
    TEventDelivery& d = form_.Delivery();
    const QPoint p = m->position().toPoint();
    d.ReleaseUndelivered(ButtonOf(m->button()), p.x(), p.y(), ShiftOf(m->modifiers(), m->buttons()));
    return true;
}

TWindowSizes FormWidget::Sizes() const {
    TWindowSizes s{width(), height(), designed_.width(), designed_.height(), isMaximized(), isFullScreen()};
    const QRect frame = frameGeometry();
    s.FrameWidth = frame.width();
    s.FrameHeight = frame.height();
    if (const QScreen* screen = this->screen()) {
        s.AreaWidth = screen->availableGeometry().width();
        s.AreaHeight = screen->availableGeometry().height();
    }
    return s;
}

void FormWidget::resizeEvent(QResizeEvent* e) {
    form_.ClientResized(width(), height());
    // A request from another program may still resize the window; it goes
    // back, once the window manager has said whether it maximised it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (GoesBackToDesignedSize(Sizes())) resize(designed_);
        },
        Qt::QueuedConnection);
    QWidget::resizeEvent(e);
}

void FormWidget::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) form_.Delivery().WindowActive(isActiveWindow());
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Without a window manager nobody hands the focus back; do it here.
        if (QWidget* w = focused_(); w && QApplication::focusWidget() != w) w->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::changeEvent(e);
}

// ---- panel

PanelWidget::PanelWidget(TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setMouseTracking(true);  // the hints follow the pointer
    Place(*this, panel);
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    const TLook& look = panel_.Form().Look();
    p.fillRect(r, ToQColor(panel_.Color, look));
    DrawBevel(p, r, panel_.BevelOuter(), look);
    if (panel_.BevelOuter() != bvNone) r.adjust(1, 1, -1, -1);
    r.adjust(panel_.BorderWidth, panel_.BorderWidth, -panel_.BorderWidth, -panel_.BorderWidth);
    DrawBevel(p, r, panel_.BevelInner(), look);
    for (const TControl* c : panel_.Controls())
        if (auto* label = dynamic_cast<const TLabel*>(c)) DrawLabel(p, *label);
}

void PanelWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(panel_).MousePress(panel_, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pos.x(),
                                  pos.y());
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(panel_).MouseDoubleClick(panel_, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()),
                                        pos.x(), pos.y());
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(panel_).MouseRelease(panel_, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pos.x(),
                                    pos.y());
}

// ---- edit

EditWidget::EditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
    setFocusPolicy(Qt::NoFocus);  // the window decides where the focus goes
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setFrame(false);
    setTextMargins(2, 0, 0, 0);
    setAttribute(Qt::WA_InputMethodEnabled, false);  // no platform composes into a field; see Committed
    if (edit.MaxLength() > 0) setMaxLength(edit.MaxLength());
    Place(*this, edit);
    setText(FromLatin1(edit.Text()));
    // Each way once: the model's text comes in through ShowText, which Qt
    // does not tell as an edit; what the user typed, deleted or pasted goes
    // back to the model, single-byte.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString limited = FromLatin1(ToLatin1(t));
        if (limited != t) {
            const int caret = std::min<int>(cursorPosition(), static_cast<int>(limited.size()));
            setText(limited);
            setCursorPosition(caret);
        }
        edit_.TextEdited(ToLatin1(text()));
    });
}

void EditWidget::ShowText() {
    const QString q = FromLatin1(edit_.Text());
    if (q == text()) return;
    const bool whole = hasSelectedText() && selectedText() == text();
    setText(q);
    if (whole) selectAll();
}

bool EditWidget::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        Key(static_cast<QKeyEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::InputMethod) {
        Committed(static_cast<QInputMethodEvent*>(e)->commitString());
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void EditWidget::Key(QKeyEvent* e) {
    const TKeyOutcome out = DeliveryOf(edit_).EditKey(edit_, TranslateKey(*e), KeyShift(*e));
    ApplyOutcome(out, e, 0);
}

// An input method (an on-screen keyboard, a compose engine) hands in text,
// not keys, and Qt 6.4.2 asks it in even with input methods off. Each character
// goes through the key rules as the key that types it would; the text it
// is still composing is never shown.
void EditWidget::Committed(const QString& text) {
    std::vector<TKeyInput> keys;
    for (const char32_t cp : text.toUcs4()) keys.push_back(CommittedKey(cp));
    DeliveryOf(edit_).EditCommit(edit_, keys, [this](const TKeyOutcome& out, char typed) {
        ApplyOutcome(out, nullptr, typed);
    });
}

// What the rules made of a key (e) or of a committed character (typed).
void EditWidget::ApplyOutcome(const TKeyOutcome& out, QKeyEvent* e, char typed) {
    // Qt's own handling may fail too (a clipboard too large for memory): it
    // goes the way of a handler's error, and the program goes on.
    DeliveryOf(edit_).RunReportingErrors([&] {
        switch (out.Do) {
        case TKeyOutcome::Nothing: return;
        case TKeyOutcome::AsTyped:
            if (!e) return insert(QString(QChar(static_cast<unsigned char>(typed))));
            return QLineEdit::keyPressEvent(e);
        case TKeyOutcome::Paste: return Paste();
        case TKeyOutcome::AsBareKey: {
            if (!e) return;
            // Qt's own paste would go round the paste rules.
            if (e->matches(QKeySequence::Paste)) return;
            // Without its text the key can only do what it does as a key:
            // move, delete or cut; it cannot type past the character filter.
            QKeyEvent bare(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                           e->nativeModifiers(), QString(), e->isAutoRepeat(), e->count());
            return QLineEdit::keyPressEvent(&bare);
        }
        case TKeyOutcome::Backspace: return backspace();
        case TKeyOutcome::InsertChar: return insert(QString(QChar(static_cast<unsigned char>(out.Char))));
        }
    });
}

// Every paste key reads the clipboard, never the X primary selection. The
// text is made single-byte first and then cut to what the field takes, so
// "e" with a combining accent is one character.
void EditWidget::Paste() {
    const std::optional<QString> clip = ReadClipboardText();
    if (!clip) return;  // its owner did not answer: the field stays as it was
    PasteText(*clip);
}

void EditWidget::PasteText(const QString& text) {
    const std::optional<std::string> put = PastedText(Composed(text), hasSelectedText());
    if (put) insert(FromLatin1(*put));  // insert keeps maxLength
}

void EditWidget::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), true);
}

template <class Own>
void EditWidget::Mouse(QMouseEvent* e, TMouseAct act, Own&& own) {
    TEventDelivery& d = DeliveryOf(edit_);
    switch (d.EditMouse(edit_, act, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()))) {
    case TMouseUse::Drop: return;
    case TMouseUse::Own: d.RunReportingErrors(own); return;
    case TMouseUse::PassOn: e->ignore(); return;  // a label under the pointer gets it
    }
}

void EditWidget::mousePressEvent(QMouseEvent* e) {
    Mouse(e, TMouseAct::Press, [&] { QLineEdit::mousePressEvent(e); });
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    Mouse(e, TMouseAct::DoubleClick, [&] { QLineEdit::mouseDoubleClickEvent(e); });
}

// A middle release left to Qt would paste the X selection into a field without the focus.
void EditWidget::mouseReleaseEvent(QMouseEvent* e) {
    Mouse(e, TMouseAct::Release, [&] { QLineEdit::mouseReleaseEvent(e); });
}

void EditWidget::mouseMoveEvent(QMouseEvent* e) {
    Mouse(e, TMouseAct::Move, [&] { QLineEdit::mouseMoveEvent(e); });
}

// ---- spin button

SpinWidget::SpinWidget(TSpinButton& spin, QWidget* parent) : QWidget(parent), spin_(spin) { Place(*this, spin); }

void SpinWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int w = width(), h = height(), upper = h / 2;
    const QColor arrow = pal.color(QPalette::ButtonText);
    const TArrow a = ArrowOf(spin_.Form());
    for (TSpinButton::Half half : {TSpinButton::Up, TSpinButton::Down}) {
        const QRect r = half == TSpinButton::Up ? QRect(0, 0, w, upper) : QRect(0, upper - 1, w, h - upper + 1);
        const bool sunk = spin_.ShownPressed() && spin_.PressedHalf() == half;
        qDrawWinButton(&p, r, pal, sunk, &pal.brush(QPalette::Button));
        const int shift = sunk ? 1 : 0;
        DrawArrow(p, a, r.left() + (r.width() - a.Width) / 2 + shift, r.top() + (r.height() - a.Height) / 2 + shift,
                  half == TSpinButton::Up, arrow);
    }
}

void SpinWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(spin_).SpinPress(spin_, ButtonOf(e->button()), pos.x(), pos.y());
}

void SpinWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(spin_).SpinDoubleClick(spin_, ButtonOf(e->button()), pos.x(), pos.y());
}

void SpinWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (DeliveryOf(spin_).SpinRelease(spin_, ButtonOf(e->button()), pos.x(), pos.y()) == TMouseUse::PassOn)
        e->ignore();  // on to the panel, as in an edit
}

void SpinWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    DeliveryOf(spin_).SpinMove(spin_, pos.x(), pos.y());
}

// ---- box

MemoWidget::MemoWidget(TMemo& memo, QWidget* parent) : QFrame(parent), memo_(memo) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setEnabled(memo.Enabled);
    Place(*this, memo);
}

void MemoWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Base));
    p.end();
    QFrame::paintEvent(e);
    const auto& lines = memo_.Lines();
    const int k = memo_.ShownLine();
    if (k < 0 || k >= static_cast<int>(lines.size())) return;
    const QString line = FromLatin1(lines[static_cast<size_t>(k)]);
    const QRect area = contentsRect().adjusted(1, 0, 0, 0);
    QPainter t(this);
    t.setFont(FittingFont(line, area.width()));
    t.setPen(palette().color(QPalette::Active, QPalette::Text));
    t.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
}

// The box's font, or a smaller one when the line would not fit in full.
QFont MemoWidget::FittingFont(const QString& line, int width) const {
    QFont f = font();
    for (int px = f.pixelSize(); px > kMinFontPx && QFontMetrics(f).horizontalAdvance(line) > width;)
        f.setPixelSize(--px);
    return f;
}
