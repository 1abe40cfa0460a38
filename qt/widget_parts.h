// What every widget of the main window shares: its place from its
// control, the delivery its input goes to, and a button as the rules name it.
#pragma once

#include <QWidget>

#include "model/controls.h"
#include "model/delivery.h"

inline TButtonIn ButtonOf(Qt::MouseButton b) {
    if (b == Qt::LeftButton) return mbLeft;
    if (b == Qt::RightButton) return mbRight;
    if (b == Qt::MiddleButton) return mbMiddle;
    return std::nullopt;
}

inline TEventDelivery& DeliveryOf(const TControl& c) { return c.Form().Delivery(); }

inline void Place(QWidget& w, const TControl& c) {
    const TRect& r = c.Bounds();
    w.setGeometry(r.Left, r.Top, r.Width, r.Height);
}
