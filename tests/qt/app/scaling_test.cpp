// Adapting the layout to the screen: the window's font follows the density,
// and everything follows the measured height of "0" against the designed 21.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRawFont>
#include <QWidget>
#include <QtEndian>
#include <QtTest/QTest>

#include "app/build.h"
#include "app/layout.h"
#include "app/scaling.h"
#include "qt/view.h"

namespace {

// Checks the arithmetic that fits the layout to a screen, from the rounding helper up to a whole
// window. The density gives the window's font, the height of "0" in that font gives the scale
// against 21, and the scale gives bounds and label fonts. Expected values are written out as
// numbers, so a change of rounding shows as a difference of one pixel. Rectangles are compared as
// text such as "0,0 269x354", which keeps failures readable.
std::string Str(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

// 18 * 96 / 120 is 14.4 and gives 14, while 18 * 144 / 120 is 21.6 and gives 22. The halves go
// outwards on both sides: 3 / 2 gives 2 and -3 / 2 gives -2. In the last case the product is
// 10,000,000,000, which does not fit in 32 bits though the result does.
TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {18, 96, 120, 14},  {18, 144, 120, 22}, {18, 192, 120, 29}, {1, 1, 2, 1},   {3, 1, 2, 2},
        {5, 1, 2, 3},       {-1, 1, 2, -1},     {-3, 1, 2, -2},     {-18, 96, 120, -14},
        {465, 16, 21, 354}, {353, 16, 21, 269}, {0, 5, 7, 0},       {100000, 100000, 100000, 100000},
    };
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

struct Screen {
    int dpi;
    int fontPx;        // the window's font on that screen
    int textHeight;    // "0" in that font, Liberation Sans measured the classic way
    int clientW, clientH;
};

const Screen kScreens[] = {
    {96, 14, 16, 269, 354},
    {120, 18, 21, 353, 465},
    {144, 22, 25, 420, 554},
    {192, 29, 34, 572, 753},
};

// Follows one chain per row. At 144 dpi the font is 22 px, its "0" measures 25, and 353 * 25 / 21
// = 420.2 gives a client width of 420. The factor is thus 25/21 and not the 1.2 of the densities.
TEST(ScalingTest, WindowFontTextHeightAndClientAreaPerDensity) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.dpi);
        EXPECT_EQ(WindowFontPx(s.dpi), s.fontPx);
        EXPECT_EQ(ClassicTextHeight(s.fontPx, TFaceMetrics{}), s.textHeight);
        const TScale scale = LayoutScale(s.textHeight);
        // At 120 dpi the measured height is the designed 21, so nothing may move there.
        EXPECT_EQ(scale.Identity(), s.dpi == 120);
        EXPECT_EQ(Str(ScaleBounds({0, 0, 353, 465}, scale)), Str({0, 0, s.clientW, s.clientH}));
    }
}

// At 6 px the ascent is 5.43 and the descent 1.27, which round up to 6 and 2 and make 8. Rounding
// their sum of 6.7 would give 7.
TEST(ScalingTest, ClassicTextHeightRoundsAscentAndDescentUpSeparately) {
    // Liberation Sans: 1854 and 434 units of 2048.
    const std::pair<int, int> cases[] = {{6, 8}, {11, 13}, {15, 18}, {18, 21}, {21, 25}, {22, 25}, {36, 41}};
    for (auto [px, h] : cases) EXPECT_EQ(ClassicTextHeight(px, TFaceMetrics{}), h) << px << " px";
    // Another face: a round 1000 units, ascent 800, descent 200.
    EXPECT_EQ(ClassicTextHeight(18, {1000, 800, 200}), 15 + 4);
}

// Equal designed sizes can come out unequal. At 96 dpi Panel4 runs from 53 to 80, which scales to
// 40 and 61, a height of 21, while Memo2 with the same 27 gets 20. In return, edges that met in
// the design still meet.
TEST(ScalingTest, ScaleBoundsScalesTheEdgesAndSizesFollow) {
    const struct {
        const char* what;
        TRect designed;
        int measured;
        TRect expected;
    } cases[] = {
        {"Panel3 at 96 dpi", {17, 17, 142, 89}, 16, {13, 13, 108, 68}},
        // Width and height from the scaled edges, 68 by 20, not the scaled size 69 by 21.
        {"Memo2 at 96 dpi", {26, 35, 90, 27}, 16, {20, 27, 68, 20}},
        {"Panel4 at 96 dpi", {13, 53, 54, 27}, 16, {10, 40, 41, 21}},
        {"minspin1 at 96 dpi", {33, 1, 20, 24}, 16, {25, 1, 15, 18}},
        {"Label25 at 96 dpi", {4, 4, 133, 26}, 16, {3, 3, 101, 20}},
        {"Panel19 at 96 dpi", {100, 403, 142, 34}, 16, {76, 307, 108, 26}},
        {"Panel3 at 144 dpi", {17, 17, 142, 89}, 25, {20, 20, 169, 106}},
        {"Memo2 at 144 dpi", {26, 35, 90, 27}, 25, {31, 42, 107, 32}},
        {"Panel3 at 192 dpi", {17, 17, 142, 89}, 34, {28, 28, 229, 144}},
        {"Panel19 at 192 dpi", {100, 403, 142, 34}, 34, {162, 652, 230, 56}},
        {"Panel3 unscaled", {17, 17, 142, 89}, 21, {17, 17, 142, 89}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(ScaleBounds(c.designed, LayoutScale(c.measured))), Str(c.expected)) << c.what;
}

// Pixels become whole points, the points are scaled and rounded, then turned back into pixels. For
// 18 px at 96 dpi that is 13.5 -> 14 pt, 11 pt, 15 px, where scaling the pixels directly would
// give 14.
TEST(ScalingTest, LabelFontsScaleByTheirPointSizeOnTheScreen) {
    const struct {
        int px, dpi, measured, expected;
    } cases[] = {
        // 96 dpi, factor 16/21: 22 px is 16.5 -> 17 pt, 13 pt, 17 px.
        {22, 96, 16, 17},
        {18, 96, 16, 15},
        {15, 96, 16, 11},
        // 144 dpi, factor 25/21.
        {22, 144, 25, 26},
        {18, 144, 25, 22},
        {15, 144, 25, 20},
        // 192 dpi, factor 34/21.
        {22, 192, 34, 35},
        {15, 192, 34, 27},
        // 120 dpi with a "0" of 24 pixels: 22 px is 13 pt, 15 pt, 25 px.
        {22, 120, 24, 25},
        {15, 120, 24, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleFontPx(c.px, c.dpi, LayoutScale(c.measured)), c.expected)
            << c.px << " px at " << c.dpi << " dpi, measured " << c.measured;
}

// The classic measure from the installed face agrees with the built-in metrics.
TEST(ScalingTest, TheInstalledArialFaceHasTheDesignedMetrics) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(18);
    f.setBold(true);
    // The numbers below belong to this face, so the test stops if the system answers "Arial" with
    // another one.
    ASSERT_EQ(QFontInfo(f).family(), "Liberation Sans");
    const QRawFont raw = QRawFont::fromFont(f);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    // The last value read from each table is two bytes long, at offset 76 here and at 18 in
    // "head".
    ASSERT_GE(os2.size(), 78);
    ASSERT_GE(head.size(), 20);
    // Font tables are big-endian. These are the units per em, then the Windows ascent and descent.
    EXPECT_EQ(qFromBigEndian<quint16>(head.constData() + 18), 2048);
    EXPECT_EQ(qFromBigEndian<quint16>(os2.constData() + 74), 1854);
    EXPECT_EQ(qFromBigEndian<quint16>(os2.constData() + 76), 434);
}

TEST(ScalingTest, AWholeWindowBuiltFor96Dpi) {
    TScreenInfo screen;
    screen.Dpi = 96;
    // Uses the built-in metrics, so the sizes below do not depend on the fonts installed.
    screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    const TFormLayout& layout = MainWindowLayout();
    std::unique_ptr<TForm1> f = BuildForm1(layout, screen);
    f->AttachView(std::make_unique<TQtView>(*f));

    EXPECT_EQ(Str(f->Bounds()), "0,0 269x354");
    EXPECT_EQ(WidgetOf(*f)->size(), QSize(269, 354));
    // A negative Height gives the font's size in pixels.
    EXPECT_EQ(f->Font().Height, -14);

    // Bevels and borders keep their width: Panel1 takes 1 + 4 + 1 pixels on each side, so Panel2
    // starts at 6 and is 269 - 12 = 257 wide. Bounds count from the parent, as widget geometry
    // does.
    const struct {
        TControl* c;
        TRect expected;
    } controls[] = {
        {f->Panel1, {0, 0, 269, 354}},      // fills the client area
        {f->Panel2, {6, 6, 257, 342}},      // fills Panel1 inside its bevels and border
        {f->Panel3, {13, 13, 108, 68}},
        {f->Panel4, {10, 40, 41, 21}},
        {f->minspin1, {25, 1, 15, 18}},
        {f->Memo2, {20, 27, 68, 20}},
        {f->Panel19, {76, 307, 108, 26}},
        {f->Panel20, {1, 1, 106, 24}},      // fills Panel19 inside its bevel
        {f->Label25, {3, 3, 101, 20}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(Str(c.c->Bounds()), Str(c.expected)) << c.c->Name;
        if (auto* w = dynamic_cast<TWinControl*>(c.c)) {
            const QRect g = WidgetOf(*w)->geometry();
            EXPECT_EQ(Str({g.x(), g.y(), g.width(), g.height()}), Str(c.expected)) << c.c->Name << " widget";
        }
    }
    // 17, 15 and 11 are what 22, 18 and 15 px become in the label font test at 96 dpi. The
    // window's own 14 comes straight from the density.
    const std::pair<TLabel*, int> fonts[] = {
        {f->Label25, 17}, {f->Label1, 17}, {f->Label13, 15}, {f->Label3, 11}, {f->Label19, 11},
        {f->Label15, 14}, {f->Label16, 14},  // the window's font
    };
    for (auto [label, px] : fonts) EXPECT_EQ(label->Font().Height, -px) << label->Name;
    EXPECT_EQ(WidgetOf(*f->Memo1)->font().pixelSize(), 14);

    // The place on the screen is the designed one, not scaled.
    EXPECT_EQ(layout.Left, 277);
    EXPECT_EQ(layout.Top, 157);
    f->Show(layout.Left, layout.Top);
    // The frame's position can be relied on only once the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*f)));
    // The corner meant is that of the frame, not of the client area. Scaled by 16/21 it would be
    // at 211, 120.
    EXPECT_EQ(WidgetOf(*f)->frameGeometry().topLeft(), QPoint(277, 157));
}

}  // namespace
