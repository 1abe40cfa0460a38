// The window in the look the desktop asks for, as a user sees it: Qt's
// platform theme hands over a palette of high contrast while the program
// runs (KDE's colour scheme), and every text of the window, the hint and
// the error box stands at least 7:1 against its ground; handed back the
// desktop's own palette, the window is the design's again, pixel for pixel.
#include "tests/support/fixture.h"

#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "app/desktop_look.h"
#include "model/delivery.h"
#include "qt/error_box.h"
#include "qt/style.h"

namespace {

TColor ColorOf(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

// The ground of a rectangle is its most common colour, its ink the next
// (antialiased edges are many colours, each rarer than the ink).
double InkContrast(const QImage& img, const QRect& r) {
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[img.pixel(x, y) | 0xFF000000u];
    QRgb ground = 0, ink = 0;
    int first = 0, second = 0;
    for (const auto& [c, n] : counts) {
        if (n > first) {
            ink = ground, second = first;
            ground = c, first = n;
        } else if (n > second) {
            ink = c, second = n;
        }
    }
    return second ? ContrastRatio(ColorOf(ground), ColorOf(ink)) : 1.0;
}

QPalette HighContrastScheme() {
    QPalette p(Qt::black, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, Qt::black);
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

class LookTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        desktop_ = QGuiApplication::palette();
    }
    void TearDown() override {
        QGuiApplication::setPalette(desktop_);
        WindowTest::TearDown();
    }
    static void HandOver(const QPalette& p) {
        QGuiApplication::setPalette(p);
        QCoreApplication::processEvents();
    }
    QImage Shot() { return WidgetOf(F())->grab().toImage(); }
    QRect Rect(const TControl& c) const { return {Origin(c), QSize(c.Bounds().Width, c.Bounds().Height)}; }
    QPalette desktop_;
};

TEST_F(LookTest, AHighContrastSchemeHandedOverWhileRunningTurnsEveryTextToAtLeast7To1AndBack) {
    Fill(*F().minedit1, "02");
    Key(Qt::Key_Tab);
    Click(*F().Label13);   // Sum: 120 sec.
    Click(*F().Label17);   // Add to list >>
    const QImage design = Shot();
    EXPECT_LT(InkContrast(design, Rect(*F().Label1)), 4.5) << "the design's captions, for comparison";

    HandOver(HighContrastScheme());
    const QImage high = Shot();
    const TLabel* captions[] = {F().Label1, F().Label3, F().Label5,  F().Label7,  F().Label9,
                                F().Label11, F().Label13, F().Label15, F().Label17, F().Label19,
                                F().Label21, F().Label23, F().Label25, F().Label27};
    for (const TLabel* l : captions) EXPECT_GE(InkContrast(high, Rect(*l)), 7.0) << l->Name;
    const TControl* shown[] = {F().minedit1, F().secedit1, F().minedit2, F().secedit2, F().Memo1, F().Memo2};
    for (const TControl* c : shown) EXPECT_GE(InkContrast(high, Rect(*c).adjusted(3, 3, -3, -3)), 7.0) << c->Name;
    const QPoint row = EntryCentre(*F().ListBox1, 0);
    EXPECT_GE(InkContrast(high, QRect(row.x() - 40, row.y() - 8, 80, 16)), 7.0) << "the list's entry";

    // The hint, resting on "Quit".
    Move(Centre(*F().Label25));
    Clock().Advance(800);
    QWidget* hint = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::ToolTip) hint = w;
    ASSERT_NE(hint, nullptr);
    const QImage hintShot = hint->grab().toImage();
    EXPECT_GE(InkContrast(hintShot, hintShot.rect().adjusted(1, 1, -1, -1)), 7.0) << "the hint";
    Move(Origin(*F().Panel2) + QPoint(8, 8));

    // The error box, as the program shows it: "Sum" with an emptied field.
    TErrorBox box("tockwise");
    F().Delivery().ShowError = [&](const Exception& e) {
        box.Show(QtView().Window(), e, BoxPaletteOf(F().Look()));
    };
    Fill(*F().secedit2, "");
    double boxContrast = 0;
    QTimer::singleShot(0, WidgetOf(F()), [&] {
        auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!open) return;
        for (QLabel* text : open->findChildren<QLabel*>())
            if (text->text() == open->text()) {
                const QImage img = text->grab().toImage();
                boxContrast = InkContrast(img, img.rect());
            }
        open->button(QMessageBox::Ok)->click();
    });
    Click(*F().Label13);
    EXPECT_GE(boxContrast, 7.0) << "the error box's text";
    F().secedit2->SetText("00");

    HandOver(desktop_);
    EXPECT_TRUE(F().Look() == DesignLook());
}

TEST_F(LookTest, TheDesktopsOwnPaletteLeavesTheDesignsLookPixelForPixel) {
    const QImage before = Shot();
    HandOver(HighContrastScheme());
    EXPECT_NE(Shot(), before);
    HandOver(desktop_);
    EXPECT_EQ(Shot(), before);
}

}  // namespace
