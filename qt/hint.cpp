#include "qt/hint.h"

#include <optional>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include "model/controls.h"
#include "model/delivery.h"
#include "model/hints.h"
#include "qt/fonts.h"
#include "qt/latin1.h"
#include "qt/translation.h"
#include "qt/style.h"

namespace {

class HintWidget : public QWidget {
public:
    HintWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text;
    QColor colour, ink = Qt::black;
    int flags = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour);
        p.setPen(ink);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawText(rect().adjusted(2, 1, -1, -1), flags, text);
    }
};

}  // namespace

class THintBox::Impl : public QObject {
public:
    Impl(THintBox& owner, QWidget* window, TForm& form) : owner_(owner), window_(window), form_(form) {
        qApp->installEventFilter(this);
        HintRules().Activated(window_->isActiveWindow());
    }
    ~Impl() override { qApp->removeEventFilter(this); }

    THints& HintRules() const { return form_.Delivery().Hints(); }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            HintRules().Input(THints::TInput::Key);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            HintRules().Input(THints::TInput::ButtonPress);
            break;
        case QEvent::Wheel:
            HintRules().Input(THints::TInput::Wheel);
            break;
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(e);
            Pointer(o, m->position(), m->globalPosition());
            break;
        }
        case QEvent::Enter: {
            // Onto an edit, the list or a box, which report no moves; or
            // straight from one panel into the next.
            const auto* m = static_cast<QEnterEvent*>(e);
            Pointer(o, m->position(), m->globalPosition());
            break;
        }
        case QEvent::Leave:
            if (o == window_) {
                const QPoint p = QCursor::pos() - Origin();
                HintRules().PointerLeft(p.x(), p.y());
            }
            break;
        case QEvent::ActivationChange:
            if (o == window_) HintRules().Activated(window_->isActiveWindow());
            break;
        default:
            break;
        }
        return false;
    }

    // The pointer's place in the window from the event's own position in
    // its widget, never from the window's place on the screen as Qt has
    // it, which a window manager may never have told. The screen and window
    // positions of one event tell where the window really is. The box takes
    // no input, yet Qt 6.4.2 may still hand it the pointer's events when the
    // pointer goes under it: they count as the window's below. The box may
    // have moved since such an event was sent, so its place on the screen
    // is what counts, against the window's.
    void Pointer(QObject* o, QPointF local, QPointF global) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* native = qobject_cast<QWindow*>(o);
        QPoint p;
        if (box_ && (w == box_.get() || (native && native == box_->windowHandle()))) {
            p = global.toPoint() - Origin();
        } else if (w && w->window() == window_) {
            p = w->mapTo(window_, local.toPoint());
            origin_ = global.toPoint() - p;
        } else {
            return;
        }
        HintRules().PointerAt(p.x(), p.y());
    }

    QPoint Origin() const { return origin_ ? *origin_ : window_->mapToGlobal(QPoint()); }

    void Update() {
        const TLabel* label = HintRules().Shown();
        if (!label) {
            if (box_) box_->hide();
            return;
        }
        if (!box_) box_ = std::make_unique<HintWidget>();
        const THintSettings& s = owner_.Settings;
        QFont font(SmallFaceFamily(s.FontFamily));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(s.FontPoints);
        font = AtWindowDensity(font, form_, window_->screen());
        // The hint's own colour in the design's look, the look's ground in
        // another, with whole pixels of text as the captions have there.
        const TLook& look = form_.Look();
        if (!look.Fringe) font.setStyleStrategy(QFont::NoAntialias);
        box_->setFont(font);
        box_->colour = ToQColor(look.Fringe ? s.Color : look.Ground, look);
        box_->ink = ToQColor(look.Text, look);
        box_->text = Translated("Hint", label->Hint);

        int fx = 0, fy = 0;
        HintRules().BoxOrigin(fx, fy);
        const QPoint at = Origin() + QPoint(fx, fy);
        QScreen* screen = window_->screen();
        const QRect area = screen ? screen->geometry() : QRect();
        const QFontMetrics fm(font);
        QRect text(0, 0, fm.horizontalAdvance(box_->text), fm.height());  // advance, not ink
        box_->flags = Qt::AlignLeft | Qt::AlignTop;
        if (area.isValid() && text.width() > area.width()) {
            box_->flags |= Qt::TextWordWrap;
            text = fm.boundingRect(QRect(0, 0, area.width(), 1 << 15), box_->flags, box_->text);
        }
        const TRect placed = PlaceHintBox({at.x(), at.y(), text.width() + 6, text.height() + 2},
                                          {area.x(), area.y(), area.width(), area.height()});
        const QRect r(placed.Left, placed.Top, placed.Width, placed.Height);
        box_->setGeometry(r);
        box_->show();
        box_->update();
    }

    THintBox& owner_;
    QWidget* window_;
    TForm& form_;
    std::unique_ptr<HintWidget> box_;
    std::optional<QPoint> origin_;  // the window's top left corner on the screen, as events show it
};

THintBox::THintBox(QWidget* window, TForm& form) : impl_(std::make_unique<Impl>(*this, window, form)) {}
THintBox::~THintBox() = default;
void THintBox::Update() { impl_->Update(); }
