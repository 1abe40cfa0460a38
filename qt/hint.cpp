#include "qt/hint.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include "model/controls.h"
#include "model/delivery.h"
#include "model/timer.h"
#include "qt/latin1.h"
#include "qt/style.h"

namespace {

class HintBox : public QWidget {
public:
    HintBox()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text;
    QColor colour;
    int flags = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawText(rect().adjusted(2, 1, -1, -1), flags, text);
    }
};

}  // namespace

class THints::Impl : public QObject {
public:
    explicit Impl(THints& owner) : owner_(owner), timer_(MakeTimer()) {
        timer_->OnTimer = [this] {
            timer_->Stop();
            if (current_ && window_ && window_->isActiveWindow()) Show(*current_);
        };
        qApp->installEventFilter(this);
    }
    ~Impl() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Cancel();
            break;
        case QEvent::MouseMove:
            Pointer(o, static_cast<QMouseEvent*>(e)->globalPosition());
            break;
        case QEvent::Enter:
            // Onto an edit, the list or a box, which report no moves; or
            // straight from one panel into the next.
            Pointer(o, static_cast<QEnterEvent*>(e)->globalPosition());
            break;
        default:
            break;
        }
        return false;
    }

    // The box takes no input, yet Qt may still hand it the pointer's events
    // when the pointer goes under it: they count as the window's below.
    void Pointer(QObject* o, QPointF global) {
        if (!window_ || !form_) return;
        auto* w = qobject_cast<QWidget*>(o);
        auto* native = qobject_cast<QWindow*>(o);
        const bool box = box_ && (w == box_.get() || (native && native == box_->windowHandle()));
        if (!box && (!w || w->window() != window_)) return;
        const QPoint p = window_->mapFromGlobal(global.toPoint());
        PointerOver(form_->Delivery().LabelAtFormPoint(p.x(), p.y()));
    }

    void PointerOver(TLabel* label) {
        TLabel* hinted = label && label->ShowHint && !label->Hint.empty() ? label : nullptr;
        if (hinted == current_) return;
        // Only while a hint is on show does the next one come at once.
        const bool showing = shown_ != nullptr;
        current_ = hinted;
        Hide();
        if (!hinted) return timer_->Stop();
        if (!window_ || !window_->isActiveWindow()) return;
        if (showing)
            Show(*hinted);
        else
            timer_->Start(owner_.Settings.PauseMs);
    }

    void Cancel() {
        timer_->Stop();
        Hide();
    }

    void Hide() {
        shown_ = nullptr;
        if (box_) box_->hide();
    }

    void Show(TLabel& label) {
        if (!box_) box_ = std::make_unique<HintBox>();
        const THintSettings& s = owner_.Settings;
        QFont font(QString::fromStdString(s.FontFamily));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(s.FontPoints);
        box_->setFont(font);
        box_->colour = ToQColor(s.Color);
        box_->text = FromLatin1(label.Hint);

        int lx = 0, ly = 0;
        label.FormOrigin(lx, ly);
        const QPoint topLeft = window_->mapToGlobal(QPoint(lx, ly + label.Bounds().Height));
        QScreen* screen = window_->screen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
        const QFontMetrics fm(font);
        QRect text(0, 0, fm.horizontalAdvance(box_->text), fm.height());  // advance, not ink
        box_->flags = Qt::AlignLeft | Qt::AlignTop;
        if (text.width() > area.width()) {
            box_->flags |= Qt::TextWordWrap;
            text = fm.boundingRect(QRect(0, 0, area.width(), 1 << 15), box_->flags, box_->text);
        }
        QRect r(topLeft.x(), topLeft.y() + 6, text.width() + 6, text.height() + 2);
        if (r.right() > area.right()) r.moveRight(area.right());
        if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
        if (r.left() < area.left()) r.moveLeft(area.left());
        box_->setGeometry(r);
        box_->show();
        box_->update();
        shown_ = &label;
    }

    THints& owner_;
    QWidget* window_ = nullptr;
    const TForm* form_ = nullptr;
    std::unique_ptr<TTimer> timer_;
    std::unique_ptr<HintBox> box_;
    TLabel* current_ = nullptr;
    TLabel* shown_ = nullptr;
};

THints::THints() : impl_(std::make_unique<Impl>(*this)) {}
void THints::SetWindow(QWidget* window, const TForm& form) {
    impl_->window_ = window;
    impl_->form_ = &form;
}
THints::~THints() = default;
void THints::PointerOver(TLabel* label) { impl_->PointerOver(label); }
void THints::Cancel() {
    impl_->Cancel();
    impl_->current_ = nullptr;
}
TLabel* THints::Shown() const { return impl_->shown_; }
