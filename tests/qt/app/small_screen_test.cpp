// A dense screen too small for the window at its density: the screen bounds
// the factor, and every font shrinks with the controls. No caption is cut
// off, "Difference" fits its panel, and the fields show their digits whole.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include "app/layout.h"
#include "app/scaling.h"
#include "qt/fonts.h"
#include "qt/style.h"
#include "qt/view.h"
#include "qt/window.h"

namespace {

struct SmallScreen {
    int dpi;
    TRect available;
};
const SmallScreen kScreens[] = {{192, {0, 0, 800, 600}}, {400, {0, 0, 800, 600}}};

std::unique_ptr<TForm1> Build(const SmallScreen& s) {
    TScreenInfo screen;
    screen.Dpi = s.dpi;
    screen.TextHeight = WindowTextHeight;
    screen.TextWidth = TextAdvance;
    screen.Available = s.available;
    TStartup startup;
    startup.Screen = screen;
    startup.Title = "Tockwise";
    return OpenMainWindow(startup);
}

QRect InForm(const TControl& c) {
    int x = 0, y = 0;
    c.FormOrigin(x, y);
    return {x, y, c.Bounds().Width, c.Bounds().Height};
}

const TControl* Find(const TControl& c, const std::string& name) {
    if (c.Name == name) return &c;
    if (const auto* w = dynamic_cast<const TWinControl*>(&c))
        for (const TControl* k : w->Controls())
            if (const TControl* found = Find(*k, name)) return found;
    return nullptr;
}

const QColor kFace(192, 192, 192);

bool InkIn(const QImage& img, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (QColor(img.pixel(x, y)) != kFace) return true;
    return false;
}

TEST(SmallScreenTest, EveryFontFollowsTheBoundedFactor) {
    for (const SmallScreen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.dpi) + " dpi");
        const auto f = Build(s);
        const double factor = static_cast<double>(f->ScaleM) / f->ScaleD;
        ASSERT_LT(f->Bounds().Width + kFrameAllowanceW, s.available.Width + 1);
        ASSERT_LT(f->Bounds().Height + kFrameAllowanceH, s.available.Height + 1);
        // Point sizes rounded on a dense screen move a font by up to a point.
        auto near = [&](int px, int designed) {
            const double want = designed * factor, slack = std::max(2.0, s.dpi / 72.0 * factor);
            return std::abs(px - want) <= slack;
        };
        EXPECT_PRED2(near, -f->Font().Height, kDesignFontPx) << "the window's font";
        for (const TLayoutRow& row : MainWindowLayout().Controls) {
            const auto* label = dynamic_cast<const TLabel*>(Find(*f, row.Name));
            if (!label) continue;
            EXPECT_PRED2(near, -label->Font().Height, row.FontPx ? row.FontPx : kDesignFontPx) << row.Name;
        }
        EXPECT_EQ(WidgetOf(*f->minedit1)->font().pixelSize(), -f->Font().Height);
        EXPECT_EQ(WidgetOf(*f->ListBox1)->font().pixelSize(), -f->Font().Height);
        EXPECT_EQ(WidgetOf(*f->Memo1)->font().pixelSize(), -f->Font().Height);
    }
}

TEST(SmallScreenTest, CaptionsFitTheirLabelsAndTheFieldsShowTheirDigits) {
    for (const SmallScreen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.dpi) + " dpi");
        const auto f = Build(s);
        QWidget* window = WidgetOf(*f);
        const QImage img = window->grab().toImage();
        ASSERT_EQ(img.size(), window->size());

        for (const TLabel* l : {f->Label17, f->Label13, f->Label15, f->Label21, f->Label25}) {
            SCOPED_TRACE(l->Name);
            const QRect r = InForm(*l);
            EXPECT_LE(QFontMetrics(ToQFont(l->Font())).horizontalAdvance(QString::fromLatin1(l->Caption())),
                      r.width());
            EXPECT_LE(WindowTextHeight(-l->Font().Height), r.height());
            // Drawn: letters inside, and face colour down both edges, so
            // nothing was cut. The panel's bevel may run under a label's
            // last row.
            const QRect inside = r & InForm(*l->Parent()).adjusted(1, 1, -1, -1);
            EXPECT_TRUE(InkIn(img, inside.left(), inside.right(), inside.top(), inside.bottom()));
            EXPECT_FALSE(InkIn(img, inside.left(), inside.left(), inside.top(), inside.bottom())) << "cut at the left";
            EXPECT_FALSE(InkIn(img, inside.right(), inside.right(), inside.top(), inside.bottom())) << "cut at the right";
        }
        EXPECT_LE(InForm(*f->Label15).right(), InForm(*f->Panel14).right() - 1) << "Difference inside its panel";

        for (const TEdit* e : {f->secedit1, f->minedit2}) {  // no focus: black on white
            SCOPED_TRACE(e->Name);
            QWidget* w = WidgetOf(*e);
            const QImage field = w->grab().toImage();
            // The digits' black, with white rows above and below them inside the frame.
            int top = -1, bottom = -1;
            for (int y = 2; y < field.height() - 2; ++y)
                for (int x = 2; x < field.width() - 2; ++x)
                    if (qGray(field.pixel(x, y)) < 64) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            ASSERT_GE(top, 0) << "no digits drawn";
            EXPECT_GT(top, 2) << "the digits run into the top of the field";
            EXPECT_LT(bottom, field.height() - 3) << "the digits run into the bottom of the field";
            EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("00")) + 2, w->width() - 4);
        }
    }
}

}  // namespace
