#include "qt/desktop_look.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include "app/desktop_look.h"
#include "model/controls.h"

namespace {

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
        qApp->installEventFilter(this);
        Apply();
    }

protected:
    // A platform theme hands over a new palette (KDE's scheme changed).
    bool eventFilter(QObject* watched, QEvent* e) override {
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
};

}  // namespace

void FollowDesktopLook(TForm& form, QWidget& window) { new TDesktopLook(form, window); }
