#include "qt/density.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <QScreen>

#include "app/startup.h"
#include "model/form1.h"
#include "qt/qt_private/screen_density.h"
#include "qt/window.h"
#include "qt/xsettings.h"

namespace {

void Relay(TForm1& form) {
    const TScreenInfo screen = PrimaryScreenInfo();
    if (screen.Dpi != form.Dpi) RelayMainWindow(form, screen);
}

// Xft/DPI is the density times 1024; the resource may have a fraction.
constexpr int kXSettingsDpiUnit = 1024;
constexpr int kLeastDpi = 1, kMostDpi = 10000;

// An X11 density: Qt is told first, so that what it sizes in points (the
// hint, the error box) follows with the window.
void RelayX11(TForm1& form, int dpi) {
    if (dpi < kLeastDpi || dpi > kMostDpi) return;
    QScreen* s = QGuiApplication::primaryScreen();
    if (s && qRound(s->logicalDotsPerInch()) != dpi) SetLogicalDpi(s, dpi);  // then Relay, from its signal
    else if (form.Dpi != dpi) Relay(form);
}

}  // namespace

void FollowDesktopDensity(TForm1& form) {
    if (QScreen* s = QGuiApplication::primaryScreen())
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, s,
                         [&form] { Relay(form); });
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    TXSettings& x = TXSettings::Desktop();
    x.Listen([&form, &x](const std::vector<std::string>& changed) {
        for (const std::string& name : changed) {
            if (name == "Xft/DPI") {
                if (const auto v = x.Integer("Xft/DPI"); v && *v > 0)
                    RelayX11(form, static_cast<int>(std::lround(static_cast<double>(*v) / kXSettingsDpiUnit)));
            } else if (name == TXSettings::kResourcesChanged) {
                if (const auto v = XResource(x.Resources(), "Xft.dpi")) {
                    char* end = nullptr;
                    const double dpi = std::strtod(v->c_str(), &end);
                    if (end != v->c_str() && dpi >= kLeastDpi && dpi <= kMostDpi) RelayX11(form, static_cast<int>(std::lround(dpi)));
                }
            }
        }
    });
}
