#include "qt/drawn_frame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWindow> shown;  // the main window's, once shown natively on Wayland

}  // namespace

std::optional<TFrameExtents> DrawnFrame() {
    if (!shown || !shown->isVisible()) return std::nullopt;
    // Qt 6.4.2 makes its decoration (3 pixels at the sides and below, a
    // 30-pixel title bar) as the window is shown: 0 before, and 0 under a
    // compositor that draws the frame.
    const QMargins m = shown->frameMargins();
    if (m.isNull()) return std::nullopt;
    return TFrameExtents{m.left(), m.right(), m.top(), m.bottom()};
}

bool FrameDrawnRound(QWidget& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    shown = window.windowHandle();
    return true;
}
