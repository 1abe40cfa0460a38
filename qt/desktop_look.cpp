/*
 * Gathers what the desktop asks for into one record and gives the form the look that LookAsked
 * makes of it. The X theme name, the portal's high contrast and Qt's palette each update their own
 * part, then Apply passes on the whole record, so changes may come in any order. GTK_THEME is read
 * only once, at the start.
 */
#include "qt/desktop_look.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include "app/desktop_look.h"
#include "model/controls.h"
#include "qt/desktop_settings.h"
#include "qt/xsettings.h"

namespace {

constexpr const char* kXThemeName = "Net/ThemeName";
constexpr const char* kA11yGroup = "org.gnome.desktop.a11y.interface";
constexpr const char* kHighContrastKey = "high-contrast";

// Red takes the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. Alpha is dropped.
TColor ColorOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

TDesktopPalette PaletteOf(const QPalette& p) {
    auto c = [&p](QPalette::ColorRole role) { return ColorOf(p.color(QPalette::Active, role)); };
    return {c(QPalette::Window), c(QPalette::WindowText),  c(QPalette::Base),      c(QPalette::Text),
            c(QPalette::Button), c(QPalette::ButtonText), c(QPalette::Highlight), c(QPalette::HighlightedText)};
}

class TDesktopLook : public QObject {
public:
    TDesktopLook(TForm& form, QWidget& window) : QObject(&window), form_(form) {
        asks_.GtkTheme = qEnvironmentVariable("GTK_THEME").toStdString();
        // GNOME's setting on X11 and XWayland, as its settings daemon names the theme.
        TXSettings& x = TXSettings::Desktop();
        asks_.XThemeName = x.String(kXThemeName).value_or("");
        xListener_ = x.Listen([this](const std::vector<std::string>& changed) {
            if (std::find(changed.begin(), changed.end(), kXThemeName) == changed.end()) return;
            asks_.XThemeName = TXSettings::Desktop().String(kXThemeName).value_or("");
            Apply();
        });
        // Natively on Wayland, GNOME's setting as its settings portal tells of it.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            TDesktopSettings& portal = TDesktopSettings::Instance();
            connect(&portal, &TDesktopSettings::SettingChanged, this,
                    [this](const QString& group, const QString& key, const QVariant& value) {
                        if (group != QLatin1String(kA11yGroup) || key != QLatin1String(kHighContrastKey)) return;
                        asks_.HighContrast = value.toBool();
                        Apply();
                    });
            portal.Read(QLatin1String(kA11yGroup), QLatin1String(kHighContrastKey));
            // Value may itself take in the answer and send SettingChanged, which the connection
            // above handles. A value learned earlier sends no new signal, so the result is also
            // stored here.
            if (const auto v = portal.Value(QLatin1String(kA11yGroup), QLatin1String(kHighContrastKey)))
                asks_.HighContrast = v->toBool();
        }
        qApp->installEventFilter(this);
        Apply();
    }
    // The listener captures this and is not a Qt connection, so it must be removed by hand;
    // QObject's destructor ends the portal connection and the event filter.
    ~TDesktopLook() override { TXSettings::Desktop().Unlisten(xListener_); }

protected:
    // A platform theme hands over a new palette (KDE's scheme changed).
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A filter on the application sees other objects' events too, hence the check of the
        // target.
        if (watched == qApp && e->type() == QEvent::ApplicationPaletteChange) Apply();
        return false;
    }

private:
    void Apply() {
        asks_.Palette = PaletteOf(QGuiApplication::palette());
        form_.SetLook(LookAsked(asks_));
    }
    TForm& form_;
    TDesktopAsks asks_;
    int xListener_ = 0;
};

}  // namespace

// The window, as QObject parent, deletes this object; the form must live at least as long.
void FollowDesktopLook(TForm& form, QWidget& window) { new TDesktopLook(form, window); }
