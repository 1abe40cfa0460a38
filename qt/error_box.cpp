#include "qt/error_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include "model/types.h"
#include "qt/latin1.h"
#include "qt/wayland_dialog.h"

namespace {

// What Qt writes first into the window's _NET_WM_WINDOW_TYPE list, before
// the dialog type it writes for every dialog (QXcbWindow's menu type).
constexpr int kXcbMenuType = 0x10;

// openbox offers minimise on every dialog and leaves it off menus and
// toolbars only. A menu first, the dialog after it: openbox, xfwm4, weston
// and mutter frame it with its title and offer no minimise (mutter leaves a
// toolbar without a frame). Qt reads the list when it makes the native
// window, so the window is made again.
void ChooseX11WindowType(QWidget* box) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    box->winId();
    box->windowHandle()->setProperty("_q_xcb_wm_window_type", kXcbMenuType);
    box->windowHandle()->destroy();
    box->windowHandle()->create();
}

}  // namespace

TErrorBox::TErrorBox(std::string title) : title_(std::move(title)) {}

TErrorBox::~TErrorBox() { delete box_; }

void TErrorBox::Show(QWidget* owner, const Exception& e) {
    if (!box_ || box_->parentWidget() != owner) {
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
        AnnounceModalOnWayland(box_);
    }
    box_->setText(FromLatin1(e.Message() + "."));
    box_->adjustSize();
    if (owner) {
        QRect r = box_->frameGeometry();
        r.moveCenter(owner->frameGeometry().center());
        if (QScreen* s = owner->screen()) {
            const QRect area = s->availableGeometry();
            r.moveRight(std::min(r.right(), area.right()));
            r.moveBottom(std::min(r.bottom(), area.bottom()));
            r.moveLeft(std::max(r.left(), area.left()));
            r.moveTop(std::max(r.top(), area.top()));
        }
        box_->move(r.topLeft());
    }
    box_->exec();
}
