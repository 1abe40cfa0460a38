// The window as drawn: bevel colours of raised and lowered panels, the face
// colour inside, and a caption pair's front label drawn over its back label.
#include "tests/support/fixture.h"

#include <set>

#include <QApplication>
#include <QImage>

#include "app/scaling.h"
#include "qt/window.h"

namespace {

class PixelTest : public WindowTest {
protected:
    QImage Shot() { return WidgetOf(F())->grab().toImage(); }
    QColor At(const QImage& img, const TControl& c, int x, int y) {
        const QPoint p = Origin(c) + QPoint(x, y);
        return QColor(img.pixel(p));
    }
    // Points of a rectangle of the form, in exactly the given colour.
    std::set<std::pair<int, int>> PixelsOf(const QImage& img, QRect r, const QColor& colour) {
        std::set<std::pair<int, int>> out;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (QColor(img.pixel(x, y)) == colour) out.insert({x, y});
        return out;
    }
};

std::string Name(const QColor& c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

TEST_F(PixelTest, BevelsAreLitTopLeftWhenRaisedAndBottomRightWhenLowered) {
    const QImage img = Shot();
    ASSERT_EQ(img.size(), QSize(353, 465));
    struct Point {
        const char* what;
        TControl* control;
        int x, y;  // negative: from the right or bottom edge, -1 the last pixel
        QColor colour;
    };
    const Point points[] = {
        // Panel13, "Sum": outer bevel raised, no border, no inner bevel.
        {"Sum top-left corner", F().Panel13, 0, 0, Highlight()},
        {"Sum top edge", F().Panel13, 60, 0, Highlight()},
        {"Sum left edge", F().Panel13, 0, 13, Highlight()},
        {"Sum right edge", F().Panel13, -1, 13, Shadow()},
        {"Sum bottom edge", F().Panel13, 60, -1, Shadow()},
        {"Sum bottom-right corner", F().Panel13, -1, -1, Shadow()},
        {"Sum face inside the bevel", F().Panel13, 1, 1, Face()},
        // Panel4, field panel of Time 1's minutes: outer bevel lowered.
        {"Panel4 top-left corner", F().Panel4, 0, 0, Shadow()},
        {"Panel4 top edge", F().Panel4, 20, 0, Shadow()},
        {"Panel4 left edge", F().Panel4, 0, 13, Shadow()},
        {"Panel4 right edge", F().Panel4, -1, 13, Highlight()},
        {"Panel4 bottom edge", F().Panel4, 20, -1, Highlight()},
        {"Panel4 face below the edit", F().Panel4, 20, 25, Face()},
        // Panel3: outer lowered, border 2, inner raised.
        {"Panel3 outer top", F().Panel3, 70, 0, Shadow()},
        {"Panel3 border", F().Panel3, 70, 1, Face()},
        {"Panel3 inner top", F().Panel3, 70, 3, Highlight()},
        {"Panel3 inner left", F().Panel3, 3, 45, Highlight()},
        {"Panel3 inner right", F().Panel3, -4, 45, Shadow()},
        {"Panel3 inner bottom", F().Panel3, 70, -4, Shadow()},
        {"Panel3 outer bottom", F().Panel3, 70, -1, Highlight()},
        // Panel12: no outer bevel, border 4, inner lowered.
        {"Panel12 border", F().Panel12, 2, 2, Face()},
        {"Panel12 inner top-left", F().Panel12, 4, 4, Shadow()},
        {"Panel12 inner bottom", F().Panel12, 60, -5, Highlight()},
        // Panel1: outer raised, border 4, inner lowered; Panel2 inside it: inner raised.
        {"Panel1 outer top-left", F().Panel1, 0, 0, Highlight()},
        {"Panel1 outer bottom-right", F().Panel1, -1, -1, Shadow()},
        {"Panel1 inner top", F().Panel1, 100, 5, Shadow()},
        {"Panel2 inner top", F().Panel2, 100, 4, Highlight()},
        {"Panel2 face", F().Panel2, 8, 8, Face()},
        // Panel17, "Delete" at rest: inner bevel lowered inside a border of 2.
        {"Delete inner top", F().Panel17, 2, 2, Shadow()},
        {"Delete inner bottom", F().Panel17, 70, -3, Highlight()},
    };
    for (const Point& p : points) {
        const int x = p.x < 0 ? p.control->Bounds().Width + p.x : p.x;
        const int y = p.y < 0 ? p.control->Bounds().Height + p.y : p.y;
        EXPECT_EQ(Name(At(img, *p.control, x, y)), Name(p.colour)) << p.what;
    }
}

// Light letters with a dark fringe become dark letters with a light fringe.
// Whichever label is drawn last shows whole letters; the other only a fringe.
TEST_F(PixelTest, TheFrontLabelIsDrawnOverItsBackLabelAndPressingSumFlipsThem) {
    // Label13's area inside Panel13's bevel.
    const QRect area(Origin(*F().Label13), QSize(114, 23));
    const QImage before = Shot();
    const auto lightBefore = PixelsOf(before, area, Highlight());
    const auto darkBefore = PixelsOf(before, area, Shadow());
    EXPECT_GT(lightBefore.size(), 40u) << "raised: the front label's letters are light";
    EXPECT_GT(darkBefore.size(), 3u) << "raised: the back label shows a dark fringe";
    EXPECT_GT(lightBefore.size(), 3 * darkBefore.size()) << "the front label is drawn over the back label";

    Click(*F().Label13);
    ASSERT_EQ(F().Label19->Caption(), "0 sec.");
    const QImage after = Shot();
    const auto lightAfter = PixelsOf(after, area, Highlight());
    const auto darkAfter = PixelsOf(after, area, Shadow());
    EXPECT_GT(darkAfter.size(), 3 * lightAfter.size()) << "engraved: dark letters over a light fringe";
    // The letters are where they were, in the other colour.
    size_t same = 0;
    for (const auto& p : lightBefore) same += darkAfter.count(p);
    EXPECT_GE(same * 100, lightBefore.size() * 95);
    // And the panel's bevel flipped with it.
    EXPECT_EQ(Name(At(after, *F().Panel13, 0, 0)), Name(Shadow()));
    EXPECT_EQ(Name(At(after, *F().Panel13, 116, 25)), Name(Highlight()));
}

TEST_F(PixelTest, EngravedTimeCaptionShowsItsLightFringeBelowAndRight) {
    // "Time 2:" is engraved at start: dark letters, light fringe one pixel right and down.
    const QImage img = Shot();
    const QRect front(Origin(*F().Label7), QSize(76, 26));
    const auto dark = PixelsOf(img, front, Shadow());
    const auto light = PixelsOf(img, front.adjusted(0, 0, 1, 1), Highlight());
    ASSERT_GT(dark.size(), 40u);
    ASSERT_GT(light.size(), 5u);
    // Every light pixel is the back label's, one pixel right of and below the
    // same point of a front letter, which is dark there.
    int frontUpLeft = 0;
    for (auto [x, y] : light) frontUpLeft += QColor(img.pixel(x - 1, y - 1)) == Shadow();
    EXPECT_EQ(frontUpLeft, static_cast<int>(light.size()));
}

}  // namespace

namespace {

// Whatever the desktop's palette, the window is drawn in the classic colours
// it was designed for: white on 239 would be unreadable.
TEST_F(PixelTest, TheClassicColoursHoldOnAnyDesktopPalette) {
    const QPalette desktop = QApplication::palette();
    QPalette pale = desktop;
    for (auto role : {QPalette::Button, QPalette::Window}) pale.setColor(role, QColor(239, 239, 239));
    pale.setColor(QPalette::Dark, QColor(159, 159, 159));
    QApplication::setPalette(pale);
    const QImage img = Shot();
    QApplication::setPalette(desktop);
    EXPECT_EQ(Name(At(img, *F().Panel13, 1, 1)), Name(Face()));
    EXPECT_EQ(Name(At(img, *F().Panel13, 0, 0)), Name(Highlight()));
    EXPECT_EQ(Name(At(img, *F().Panel13, -1 + F().Panel13->Bounds().Width, 13)), Name(Shadow()));
    // The raised caption of "Sum": white letters, and its shadow fringe.
    const QRect sum(Origin(*F().Label13), QSize(F().Label13->Bounds().Width, F().Label13->Bounds().Height));
    EXPECT_FALSE(PixelsOf(img, sum, Highlight()).empty());
    EXPECT_FALSE(PixelsOf(img, sum, Shadow()).empty());
}

// At high density the arrows grow with the rest: 6 rows, not 4.
TEST(ScaledPixelTest, SpinArrowsScaleWithTheLayout) {
    TStartup s;
    s.Screen.Dpi = 192;
    s.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
    auto f = OpenMainWindow(s);
    QWidget* spin = WidgetOf(*f->minspin1);
    const QImage img = spin->grab().toImage();
    int rows = 0;
    for (int y = 2; y < img.height() / 2 - 2; ++y) {  // inside the half's edges
        bool black = false;
        for (int x = 3; x < img.width() - 3; ++x) black = black || QColor(img.pixel(x, y)) == QColor(Qt::black);
        rows += black;
    }
    EXPECT_EQ(rows, 6) << "the up arrow at 34/21";
    EXPECT_EQ(f->ListBox1->ItemHeight, 34);
}

}  // namespace
