#include "qt/window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "qt/accessibility.h"
#include "qt/compositor_bounds.h"
#include "qt/desktop_look.h"
#include "qt/drawn_frame.h"
#include "qt/fonts.h"
#include "qt/window_manager.h"
#include "qt/style.h"
#include "qt/text_scaling.h"
#include "qt/translation.h"
#include "qt/view.h"

std::unique_ptr<TForm1> OpenMainWindow(TStartup startup) {
    startup.MakeView = [](TForm1& form) {
        auto view = std::make_unique<TQtView>(form);
        FollowDesktopLook(form, *view->Window());
        MakeAccessible(form, *view);
        return view;
    };
    std::unique_ptr<TForm1> form = StartMainWindow(startup);
    // Laid out with the allowance, as the frame Qt draws was not known yet.
    if (FrameDrawnRound(*QtViewOf(*form).Window())) FrameKnown(*form, PrimaryScreenInfo());
    return form;
}

int CaptionWidth(const TFont& font, const std::string& caption) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(Translated("Caption", caption));
}

TScreenInfo PrimaryScreenInfo() {
    TScreenInfo info;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        info.Dpi = qRound(s->logicalDotsPerInch());
        // Natively on Wayland the density is 96 whatever the desktop says,
        // unless Qt was told one; the portal's factor counts if it has come.
        if (const double factor = DesktopTextScaling(); factor > 0) info.Dpi = qRound(info.Dpi * factor);
        const QRect a = s->availableGeometry();
        info.Available = {a.x(), a.y(), a.width(), a.height()};
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) info.FrameExtents = AskFrameExtents;
    else if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        info.FrameExtents = DrawnFrame;
        // Asked once for each size of the screen and density: the layout
        // before the window is shown and the one with the frame Qt draws
        // ask the same, and GNOME Shell's top bar grows with its text scaling.
        info.WorkArea = [output = info.Available, dpi = info.Dpi] {
            static std::optional<std::pair<TRect, int>> askedFor;
            static std::optional<TRect> answer;
            if (askedFor != std::pair{output, dpi}) {
                answer = AskCompositorBounds();
                askedFor = {output, dpi};
            }
            return answer;
        };
    }
    info.TextHeight = WindowTextHeight;
    info.TextWidth = CaptionWidth;
    info.Translated = Translating();
    return info;
}
