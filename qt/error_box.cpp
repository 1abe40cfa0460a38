#include "qt/error_box.h"

#include <functional>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "model/types.h"
#include "qt/fonts.h"
#include "qt/latin1.h"
#include "qt/translation.h"
#include "qt/qt_private/wayland_dialog.h"
#include "qt/widgets.h"
#include "qt/window_manager.h"

namespace {

// What Qt 6.4.2 writes first into the window's _NET_WM_WINDOW_TYPE list, before
// the dialog type it writes for every dialog (QXcbWindow's menu type).
constexpr int kXcbMenuType = 0x10;

// openbox 3.6.1 offers minimise on every dialog and leaves it off menus and
// toolbars only. A menu first, the dialog after it: openbox, xfwm4 4.18
// and weston 10.0.1 frame it with its title and offer no minimise (mutter
// leaves a toolbar without a frame). mutter 43 takes the first type it
// knows, and attaches a box to its window only when that is a dialog (and
// it is modal and transient): under GNOME's window manager the box stays
// a plain dialog, which mutter frames with its title and never offers to
// minimise. Qt reads the list when it makes the native window, so the
// window is made again.
void ChooseX11WindowType(QWidget* box) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || AttachesModalDialogs()) return;
    box->winId();
    box->windowHandle()->setProperty("_q_xcb_wm_window_type", kXcbMenuType);
    box->windowHandle()->destroy();
    box->windowHandle()->create();
}

}  // namespace

namespace {
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
}  // namespace

// A box out of sight leaves a window that takes no input, and a box that
// fills the screen hides it. Whatever minimises or maximises the box (a
// compositor's own decoration draws both buttons on it), it goes back to
// its size; a minimised box is hidden and shown anew, since a Wayland
// client has no other way to bring a minimised surface back.
class TKeepShown : public QObject {
public:
    explicit TKeepShown(QMessageBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    // The box was hidden here, to be shown again.
    bool TakeHidden() { return std::exchange(hidden_, false); }
    // The window was made active past the box. Asked on the next turn:
    // while Qt 6.4.2's Wayland plugin takes the window's activation it asks
    // the compositor to activate the window at each move of the focus, and
    // the box's request must come after those. KWin 5.27 brings a minimised
    // window back as it activates it (qt/qt_private/README.md).
    void BringBack() {
        QTimer::singleShot(0, this, [this] {
            if (!box_->isVisible() || box_->isActiveWindow()) return;
            box_->raise();
            box_->activateWindow();
        });
    }
    // Told when the box takes another size as it is shown: QMessageBox
    // sizes itself for a message that wraps only then, before it is mapped.
    std::function<void()> Resized;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != box_) return false;
        // Wayland clients cannot place their windows.
        if (e->type() == QEvent::Resize && box_->isVisible() && Resized && !OnWayland() &&
            !(box_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            Resized();
        if (e->type() == QEvent::WindowStateChange) Check(box_->windowState());
        // The native window exists once the box is shown (made any earlier,
        // the offscreen platform never activates the box).
        if (e->type() == QEvent::Show && !watching_ && box_->windowHandle()) {
            watching_ = true;
            connect(box_->windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState s) { Check(s); });
        }
        if (!OnWayland() || (e->type() != QEvent::LayoutRequest && e->type() != QEvent::Show)) return false;
        // QMessageBox fixes its size whenever it lays itself out. A Wayland
        // compositor that maximises it (Qt's frame asks, whatever the size)
        // ends the program if the box does not take the size it is given:
        // there it may grow, and the compositor gives it its own size back
        // once it is no longer maximised.
        box_->removeEventFilter(this);
        static_cast<QObject*>(box_)->event(e);
        box_->installEventFilter(this);
        box_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return true;
    }

private:
    // Qt 6.4.2's Wayland plugin tells of a minimise only as it asks for it, and
    // then takes the state back, since the compositor never says. A
    // maximised box on Wayland first shows a frame at the size it was
    // given, as the compositor demands, and only then asks to be itself.
    void Check(Qt::WindowStates s) {
        if (!(s & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
        const bool minimised = s & Qt::WindowMinimized;
        constexpr int kFrameShownMs = 100;
        QTimer::singleShot(OnWayland() && !minimised ? kFrameShownMs : 0, this, [this, minimised] {
            box_->setWindowState(Qt::WindowNoState);
            if (minimised && box_->isVisible()) {
                hidden_ = true;
                box_->hide();  // ends its modal loop; Show runs it again
            }
        });
    }
    QMessageBox* box_;
    bool hidden_ = false;
    bool watching_ = false;
};

namespace {

// No size but its own, so that no window manager offers to maximise it
// (but on Wayland: see TKeepShown).
void FitSize(QMessageBox& box) {
    box.setMinimumSize(0, 0);
    box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    box.adjustSize();
    box.setFixedSize(box.size());
    if (OnWayland()) box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The box's frame centred on the window's frame, inside the screen. Before
// the box is first shown its frame is not known: it takes the window's, as
// the same window manager frames both.
QMargins FrameOf(const QWidget& w) {
    const QRect f = w.frameGeometry(), c = w.geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

void Centre(QMessageBox& box, const QWidget& owner) {
    QMargins frame = FrameOf(owner);
    if (box.frameGeometry() != box.geometry()) frame = FrameOf(box);
    QRect r = QRect(QPoint(), box.size()) + frame;
    r.moveCenter(owner.frameGeometry().center());
    if (QScreen* s = owner.screen()) {
        const QRect area = s->availableGeometry();
        r.moveRight(std::min(r.right(), area.right()));
        r.moveBottom(std::min(r.bottom(), area.bottom()));
        r.moveLeft(std::max(r.left(), area.left()));
        r.moveTop(std::max(r.top(), area.top()));
    }
    // Qt can place a frame it knows. One it does not know yet goes around
    // the place asked for, but for a dialog of GNOME's window manager, which
    // puts its frame there.
    const bool framed = box.frameGeometry() != box.geometry();
    const QMargins known = framed || !AttachesModalDialogs() ? FrameOf(box) : frame;
    box.move(r.topLeft() + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

}  // namespace

void BringErrorBoxBack(QWidget& owner) {
    for (auto* box : owner.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        for (QObject* child : box->children())
            if (auto* keep = dynamic_cast<TKeepShown*>(child)) keep->BringBack();
}

TErrorBox::TErrorBox(std::string title) : title_(std::move(title)) {}

TErrorBox::~TErrorBox() { delete box_; }

void TErrorBox::Show(QWidget* owner, const Exception& e, const std::optional<QPalette>& palette) {
    // Made anew for another density, which its layout does not follow.
    const auto* window = dynamic_cast<const FormWidget*>(owner);
    const QScreen* screen = owner ? owner->screen() : nullptr;
    const std::pair<int, int> density{screen ? qRound(screen->logicalDotsPerInch()) : 0, window ? window->Form().Dpi : 0};
    if (!box_ || box_->parentWidget() != owner || density != density_) {
        density_ = density;
        delete box_;
        // Transient for the window, so a window manager keeps it over it and
        // offers no minimise: a box out of sight would leave a window that
        // takes no input.
        box_ = new QMessageBox(QMessageBox::Critical, FromLatin1(title_.substr(0, 63)), QString(),
                               QMessageBox::Ok, owner);
        box_->setWindowModality(Qt::ApplicationModal);  // sets the flags anew, so they come after
        box_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        box_->setTextFormat(Qt::PlainText);
        ChooseX11WindowType(box_);
        keepShown_ = new TKeepShown(box_);  // its filter sees the box's events after the next one's
        keepShown_->Resized = [box = box_.data()] {
            if (QWidget* owner = box->parentWidget()) Centre(*box, *owner);
        };
        AnnounceModalOnWayland(box_);
    }
    if (palette) box_->setPalette(*palette);
    else if (box_->testAttribute(Qt::WA_SetPalette)) box_->setPalette(QPalette());
    box_->setText(Translated(e.Text()) + QLatin1Char('.'));
    // Sized as the window's layout was; the desktop's own font where that agrees.
    if (window) {
        const QFont font = AtWindowDensity(QApplication::font(), window->Form(), screen);
        box_->setFont(font == QApplication::font() ? QFont() : font);
    }
    FitSize(*box_);
    if (owner) Centre(*box_, *owner);
    Run(owner);
}

// Until the user answers it: a box hidden to bring it back opens again.
void TErrorBox::Run(QWidget* owner) {
    for (;;) {
        bool answered = false;
        const auto done = QObject::connect(box_, &QDialog::finished, [&answered] { answered = true; });
        box_->exec();
        QObject::disconnect(done);
        if (answered || !box_ || !keepShown_->TakeHidden()) return;
        if (owner && !owner->isVisible()) return;
    }
}
