#include "qt/qt_private/screen_density.h"

#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

// Leans on QWindowSystemInterface, the interface between Qt and its
// platform plugins, checked with Qt 6.4.2: with high-density scaling off,
// the logical density a plugin reports is the one fonts in points and the
// styles are sized by; the change is queued, and QScreen's
// logicalDotsPerInchChanged tells when it is made. Watched by tests/e2e/large_text_test.sh (the
// error box after a change is the box of a program started at that density).
void SetLogicalDpi(QScreen* screen, int dpi) {
    if (!screen || dpi <= 0) return;
    QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, dpi, dpi);
}
