// The layout on any screen: the window fits the screen's area, no font is
// smaller than 6 pixels, every back label sits one pixel off its front label,
// and labels that size themselves do so in the font they end up with.
#include <gtest/gtest.h>

#include "app/build.h"
#include "app/scaling.h"
#include "app/startup.h"

namespace {

// A screen to lay the window out for, and what it stands for.
struct ScreenCase {
    const char* what;
    int dpi;
    TFaceMetrics face;
    TRect available;
};

TScreenInfo Screen(int dpi, TFaceMetrics face = {}, TRect available = {}) {
    TScreenInfo s;
    s.Dpi = dpi;
    s.TextHeight = [face](int px) { return ClassicTextHeight(px, face); };
    s.Available = available;
    return s;
}

std::vector<TLabel*> Labels(TWinControl& c) {
    std::vector<TLabel*> out;
    for (TControl* k : c.Controls()) {
        if (auto* l = dynamic_cast<TLabel*>(k)) out.push_back(l);
        if (auto* w = dynamic_cast<TWinControl*>(k))
            for (TLabel* l : Labels(*w)) out.push_back(l);
    }
    return out;
}

TEST(FitTest, EveryBackLabelSitsOnePixelRightOfAndBelowItsFrontLabel) {
    for (int dpi : {72, 96, 120, 144, 192, 300}) {
        SCOPED_TRACE(dpi);
        const auto f = BuildForm1(MainWindowLayout(), Screen(dpi));
        for (const TCaptionPair& p : MainWindowLayout().Pairs) {
            const TRect& front = ((*f).*p.Front)->Bounds();
            const TRect& back = ((*f).*p.Back)->Bounds();
            EXPECT_EQ(back.Left, front.Left + 1) << ((*f).*p.Front)->Name;
            EXPECT_EQ(back.Top, front.Top + 1) << ((*f).*p.Front)->Name;
        }
    }
}

TEST(FitTest, TheWindowFitsTheScreenAndKeepsItsPlaceWhereItFits) {
    const ScreenCase cases[] = {
        {"a face with tall metrics on 1280 by 1024", 120, {2048, 8000, 2000}, {0, 0, 1280, 1024}},
        {"300 dpi on 640 by 480", 300, {}, {0, 0, 640, 480}},
        {"192 dpi on 800 by 600 below a panel", 192, {}, {0, 40, 800, 560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = BuildForm1(MainWindowLayout(), Screen(c.dpi, c.face, c.available));
        const TRect& client = f->Bounds();
        EXPECT_LE(client.Width + kFrameAllowanceW, c.available.Width);
        EXPECT_LE(client.Height + kFrameAllowanceH, c.available.Height);
        int left = 277, top = 157;
        PlaceWindow(left, top, client.Width, client.Height, c.available);
        EXPECT_GE(left, c.available.Left);
        EXPECT_GE(top, c.available.Top);
        EXPECT_LE(left + client.Width, c.available.Left + c.available.Width);
        EXPECT_LE(top + client.Height, c.available.Top + c.available.Height);
    }
    int left = 277, top = 157;
    PlaceWindow(left, top, 353, 465, {0, 0, 1280, 1024});
    EXPECT_EQ(left, 277);
    EXPECT_EQ(top, 157);
}

// A window manager's frame thicker than the allowance (openbox's title bar
// at 400 dpi) bounds the window where it is asked for, and only near the
// screen's edges is it asked at all.
TEST(FitTest, TheWindowManagersOwnFrameBoundsTheWindowNearTheEdges) {
    struct Case {
        const char* what;
        int dpi;
        TRect available;
        bool asked;
    } cases[] = {
        {"400 dpi on 1024 by 768", 400, {0, 0, 1024, 768}, true},
        {"192 dpi on 800 by 600", 192, {0, 0, 800, 600}, true},
        {"120 dpi on 1280 by 1024", 120, {0, 0, 1280, 1024}, false},
    };
    const TFrameExtents openbox{1, 1, 68, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScreenInfo s = Screen(c.dpi, {}, c.available);
        int asked = 0;
        s.FrameExtents = [&]() -> std::optional<TFrameExtents> {
            ++asked;
            return openbox;
        };
        const auto f = BuildForm1(MainWindowLayout(), s);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        const TFrameExtents frame = c.asked ? openbox : TFrameExtents{};
        EXPECT_EQ(f->Frame, frame);
        const TRect& client = f->Bounds();
        EXPECT_LE(client.Width + frame.Width(), c.available.Width);
        EXPECT_LE(client.Height + frame.Height(), c.available.Height);
        int left = 277, top = 157;
        PlaceWindow(left, top, client.Width, client.Height, c.available, f->Frame);
        EXPECT_GE(top, 0);
        EXPECT_LE(top + client.Height + frame.Height(), c.available.Height);
        EXPECT_LE(left + client.Width + frame.Width(), c.available.Width);
    }
}

// A frame known only once the window is shown (the one Qt draws natively on
// Wayland, a title bar one pixel taller than the allowance's) lays the
// window out anew at its density where it is near the screen's edges, and
// leaves it alone elsewhere.
TEST(FitTest, AFrameKnownOnceShownBoundsTheWindowAnewNearTheEdges) {
    struct Case {
        const char* what;
        int dpi;
        TRect available;
        bool relaid;
    } cases[] = {
        {"192 dpi on 800 by 600", 192, {0, 0, 800, 600}, true},
        {"288 dpi on 1280 by 1024", 288, {0, 0, 1280, 1024}, true},
        {"96 dpi on 1280 by 1024", 96, {0, 0, 1280, 1024}, false},
    };
    const TFrameExtents drawn{3, 3, 30, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStartup s;
        s.Screen = Screen(c.dpi, {}, c.available);
        const auto f = StartMainWindow(s);
        const TRect before = f->Bounds();
        // Laid out with the allowance, the drawn frame's bottom edge was off the screen.
        if (c.relaid) {
            EXPECT_GT(before.Height + drawn.Height(), c.available.Height);
        }
        s.Screen.FrameExtents = [&] { return std::optional<TFrameExtents>(drawn); };
        FrameKnown(*f, s.Screen);
        EXPECT_EQ(f->Frame, c.relaid ? drawn : TFrameExtents{});
        EXPECT_EQ(f->Dpi, c.dpi);
        const TRect& client = f->Bounds();
        EXPECT_LE(client.Width + drawn.Width(), c.available.Width);
        EXPECT_LE(client.Height + drawn.Height(), c.available.Height);
        if (!c.relaid) {
            EXPECT_EQ(client.Width, before.Width);
            EXPECT_EQ(client.Height, before.Height);
        }
    }
}

// Where the screen's area is the whole output (natively on Wayland), the
// room the compositor gives a new window (less GNOME Shell's top bar)
// bounds it near the edges, before it is shown and again with the frame
// Qt draws; far from the edges the compositor is not asked, and without
// an answer the output bounds it.
TEST(FitTest, TheCompositorsRoomBoundsTheWindowNearTheEdges) {
    struct Case {
        const char* what;
        int dpi;
        std::optional<TRect> room;
        bool asked;
        int roomH;  // the height the window and its frame fit
    } cases[] = {
        {"192 dpi on 800 by 600 below a 32-pixel bar", 192, TRect{0, 0, 800, 568}, true, 568},
        {"288 dpi on 800 by 600 below a 64-pixel bar", 288, TRect{0, 0, 800, 536}, true, 536},
        {"192 dpi on 800 by 600, no answer", 192, std::nullopt, true, 600},
        {"96 dpi on 1280 by 1024", 96, TRect{0, 0, 1280, 992}, false, 992},
    };
    const TFrameExtents drawn{3, 3, 30, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStartup s;
        s.Screen = Screen(c.dpi, {}, c.dpi == 96 ? TRect{0, 0, 1280, 1024} : TRect{0, 0, 800, 600});
        int asked = 0;
        s.Screen.WorkArea = [&] {
            ++asked;
            return c.room;
        };
        bool shown = false;
        s.Screen.FrameExtents = [&]() -> std::optional<TFrameExtents> {
            if (!shown) return std::nullopt;
            return drawn;
        };
        const auto f = StartMainWindow(s);
        EXPECT_LE(f->Bounds().Height + kFrameAllowanceH, c.roomH);
        shown = true;
        FrameKnown(*f, s.Screen);
        EXPECT_EQ(asked > 0, c.asked);
        const TRect& client = f->Bounds();
        EXPECT_LE(client.Width + drawn.Width(), s.Screen.Available.Width);
        EXPECT_LE(client.Height + drawn.Height(), c.roomH);
        if (c.asked) {
            EXPECT_EQ(f->Frame, drawn);
            EXPECT_GT(client.Height + drawn.Height(), c.roomH - 22) << "the room bounds it";
        }
    }
}

TEST(FitTest, NoFontIsSmallerThanSixPixelsAtAnyDensity) {
    for (int dpi : {1, 2, 3, 10, 40}) {
        SCOPED_TRACE(dpi);
        const auto f = BuildForm1(MainWindowLayout(), Screen(dpi));
        EXPECT_GE(-f->Font().Height, kMinFontPx);
        for (const TLabel* l : Labels(*f)) EXPECT_GE(-l->Font().Height, kMinFontPx) << l->Name;
        EXPECT_GT(f->Bounds().Width, 0);
        EXPECT_GT(f->Bounds().Height, 0);
    }
}

TEST(FitTest, SelfSizingLabelsTakeTheSizeOfTheirTextInTheScaledFont) {
    TScreenInfo s = Screen(192);
    // A stand-in for the face: 7 pixels of advance for every 10 of font height and character.
    s.TextWidth = [](const TFont& font, const std::string& text) {
        return static_cast<int>(text.size()) * -font.Height * 7 / 10;
    };
    const auto f = BuildForm1(MainWindowLayout(), s);
    for (const TLabel* l : {f->Label3, f->Label4, f->Label5, f->Label1, f->Label27}) {
        SCOPED_TRACE(l->Name);
        EXPECT_EQ(l->Bounds().Width, s.TextWidth(l->Font(), l->Caption()));
        EXPECT_EQ(l->Bounds().Height, s.TextHeight(-l->Font().Height));
    }
    const auto designed = BuildForm1(MainWindowLayout(), [] {
        TScreenInfo d = Screen(120);
        d.TextWidth = [](const TFont&, const std::string&) { return 1; };
        return d;
    }());
    EXPECT_EQ(designed->Label3->Bounds().Width, 29) << "at the designed size the table holds";
    EXPECT_EQ(f->Label13->Bounds().Width, MulDiv(2 + 115, 34, 21) - MulDiv(2, 34, 21)) << "centred labels keep their size";
}

TEST(FitTest, ListRowsScaleWithTheRest) {
    EXPECT_EQ(BuildForm1(MainWindowLayout(), Screen(120))->ListBox1->ItemHeight, 21);
    EXPECT_EQ(BuildForm1(MainWindowLayout(), Screen(192))->ListBox1->ItemHeight, 34);
    EXPECT_EQ(BuildForm1(MainWindowLayout(), Screen(96))->ListBox1->ItemHeight, 16);
}

// Maximised, the window is larger: the two frame panels fill it and every
// other control keeps its place; restored, all is as designed.
TEST(FitTest, ALargerWindowIsFilledByTheFramePanelsAlone) {
    const auto f = BuildForm1(MainWindowLayout(), Screen(120));
    auto str = [](const TRect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
               std::to_string(r.Height);
    };
    const std::string panel3 = str(f->Panel3->Bounds()), quit = str(f->Panel19->Bounds());
    f->ClientResized(1280, 997);
    EXPECT_EQ(str(f->Panel1->Bounds()), "0,0 1280x997");
    EXPECT_EQ(str(f->Panel2->Bounds()), "6,6 1268x985");
    EXPECT_EQ(str(f->Panel3->Bounds()), panel3);
    EXPECT_EQ(str(f->Panel19->Bounds()), quit);
    f->ClientResized(353, 465);
    EXPECT_EQ(str(f->Panel1->Bounds()), "0,0 353x465");
    EXPECT_EQ(str(f->Panel2->Bounds()), "6,6 341x453");
}

// Damaged faces and absurd screens, as the fuzzer found them: no division by
// zero, no control of negative size, and never less than a third of the design.
TEST(FitTest, DamagedFacesAndTinyScreensKeepTheLayoutWhole) {
    const ScreenCase cases[] = {
        {"a face of 0 units per em", 120, {0, 1854, 434}, {}},
        {"a face that measures nothing", 120, {2048, 0, 0}, {0, 0, 1280, 1024}},
        {"a screen of 50 by 40", 120, {}, {0, 0, 50, 40}},
        {"ascent and descent far past the em", 1, {1, 2570, 33355}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = BuildForm1(MainWindowLayout(), Screen(c.dpi, c.face, c.available));
        EXPECT_GE(f->Bounds().Width * 3, 353 - 3);
        EXPECT_LE(f->Bounds().Width, 353 * 16);
        std::vector<const TControl*> todo{f.get()};
        while (!todo.empty()) {
            const TControl* k = todo.back();
            todo.pop_back();
            EXPECT_GE(k->Bounds().Width, 0) << k->Name;
            EXPECT_GE(k->Bounds().Height, 0) << k->Name;
            if (auto* w = dynamic_cast<const TWinControl*>(k))
                for (const TControl* kid : w->Controls()) todo.push_back(kid);
        }
    }
}

}  // namespace

namespace {

// Bounded by the screen, the window's font shrinks with the controls: at 800
// by 600 and 192 dpi the factor is 568/465 in place of 34/21, and the 29 px
// the density asks for become 22, as "Sum" and every other label shrink.
TEST(FitTest, TheWindowsFontShrinksWithTheBoundedFactor) {
    const auto f = BuildForm1(MainWindowLayout(), Screen(192, {}, {0, 0, 800, 600}));
    EXPECT_EQ(f->Bounds().Height, 568);
    EXPECT_EQ(f->Font().Height, -22);
    EXPECT_EQ(f->Label13->Font().Height, -22) << "Sum";
    EXPECT_EQ(BoundFontPx(29, LayoutScale(34), LayoutScale(34)), 29) << "unbounded, unchanged";
    EXPECT_EQ(BoundFontPx(29, LayoutScale(34), {568, 465}), 22);
    EXPECT_EQ(BoundFontPx(9, LayoutScale(34), kMinScale), kMinFontPx);
}

}  // namespace
