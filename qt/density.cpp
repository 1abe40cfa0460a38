/*
 * Lays the main window out again when the desktop reports a density other than the form's.
 * FollowDesktopDensity registers the handlers once; after that the work runs from signals and
 * listener calls. On X11 a new figure goes through RelayX11 to Qt's screen, whose signal leads
 * back to Relay, while the Wayland handler works out its own figure from the text scaling. The
 * handlers hold the form by reference, so it must outlive them.
 */
#include "qt/density.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include "app/startup.h"
#include "model/form1.h"
#include "qt/desktop_settings.h"
#include "qt/qt_private/screen_density.h"
#include "qt/text_scaling.h"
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
    // Rounding can give zero: an Xft/DPI of 500 is 500 / 1024 = 0.49, which becomes 0 and is
    // dropped here.
    if (dpi < kLeastDpi || dpi > kMostDpi) return;
    QScreen* s = QGuiApplication::primaryScreen();
    // With no screen, or one already at dpi, no signal is set off here, so a form that still
    // differs is relaid directly.
    if (s && qRound(s->logicalDotsPerInch()) != dpi) SetLogicalDpi(s, dpi);  // then Relay, from its signal
    else if (form.Dpi != dpi) Relay(form);
}

}  // namespace

void FollowDesktopDensity(TForm1& form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, screen, [&form] { Relay(form); });
    // Natively on Wayland, GNOME's text scaling as its portal tells of a change.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && screen &&
        !qEnvironmentVariableIsSet("QT_WAYLAND_FORCE_DPI")) {
        QObject::connect(&TDesktopSettings::Instance(), &TDesktopSettings::SettingChanged, screen,
                         [&form, screen](const QString& group, const QString& key, const QVariant& value) {
                             if (group != QLatin1String(kTextScalingGroup) || key != QLatin1String(kTextScalingKey))
                                 return;
                             const double factor = TextScalingOf(value);
                             if (factor <= 0) return;
                             TScreenInfo info = PrimaryScreenInfo();
                             // A logical density of 96 with a factor of 1.25 gives 120.
                             info.Dpi = qRound(screen->logicalDotsPerInch() * factor);
                             if (info.Dpi != form.Dpi) RelayMainWindow(form, info);
                         });
        return;
    }
    // Wayland with QT_WAYLAND_FORCE_DPI set also ends here, following only the screen's signal.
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
                    // If end has not moved, no number was read. The range is tested before
                    // rounding so that the result fits an int; a NaN fails the comparisons.
                    if (end != v->c_str() && dpi >= kLeastDpi && dpi <= kMostDpi) RelayX11(form, static_cast<int>(std::lround(dpi)));
                }
            }
        }
    });
}
