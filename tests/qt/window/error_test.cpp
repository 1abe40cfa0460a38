#include "tests/support/fixture.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "model/delivery.h"
#include "qt/error_box.h"

namespace {

using Events = std::vector<std::string>;

class ErrorTest : public WindowTest {
protected:
    QPoint SpinUp() { return Origin(*F().minspin1) + QPoint(10, 5); }
    QPoint SpinDown() { return Origin(*F().minspin1) + QPoint(10, 18); }
};

// An emptied field that still has the focus makes every handler that
// converts it fail; the window shows the error and goes on.
TEST_F(ErrorTest, AnErrorInAHandlerIsShownOnceAndTheWindowGoesOn) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"spin up", [this] { Click(SpinUp()); }},
        {"spin down", [this] { Click(SpinDown()); }},
        {"Up key", [this] { Key(Qt::Key_Up); }},
        {"Page Up key: the first of ten steps fails", [this] { Key(Qt::Key_PageUp); }},
        {"Sum", [this] { Click(*F().Label13); }},
        {"Difference", [this] { Click(*F().Label15); }},
    };
    for (const auto& c : cases) {
        errors.clear();
        F().minedit1->SelectAll();
        Key(Qt::Key_Delete);
        ASSERT_EQ(F().minedit1->Text(), "") << c.what;

        c.act();
        EXPECT_EQ(errors, Events{"'' is not a valid integer value"}) << c.what;
        EXPECT_EQ(F().minedit1->Text(), "") << c.what;
        EXPECT_EQ(F().ActiveControl(), F().minedit1) << c.what;
        EXPECT_EQ(FocusWidget(), WidgetOf(*F().minedit1)) << c.what;

        Type("7");
        Key(Qt::Key_Up);
        EXPECT_EQ(F().minedit1->Text(), "08") << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
    }
}

// Looks first, action second: what the handler set before the error stays set.
TEST_F(ErrorTest, WhatTheHandlerChangedBeforeTheErrorStays) {
    Click(*F().Label15);  // Difference pressed
    ASSERT_TRUE(errors.empty());
    const std::string shown = Memo(*F().Memo1);
    const std::string seconds = F().Label19->Caption();

    F().minedit1->SelectAll();
    Key(Qt::Key_Delete);
    Press(Centre(*F().Label13));
    EXPECT_EQ(errors, Events{"'' is not a valid integer value"});
    EXPECT_EQ(F().Panel13->BevelOuter(), bvLowered);  // Sum pressed
    EXPECT_EQ(F().Panel14->BevelOuter(), bvRaised);   // Difference released
    EXPECT_TRUE(Engraved(*F().Label13, *F().Label14));
    EXPECT_EQ(Memo(*F().Memo1), shown);  // the sum was never shown
    EXPECT_EQ(F().Label19->Caption(), seconds);

    // The press no longer holds the mouse: its release, even over "Add to list >>", does nothing.
    EXPECT_EQ(F().Delivery().LabelHoldingMouse(), nullptr);
    Move(Centre(*F().Label17));
    Release(Centre(*F().Label17));
    EXPECT_EQ(F().ListBox1->Count(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

// A button held while the real error box comes and goes: Qt's grab goes
// stale with the box and drops the next left release, which must still
// end the hold of the label it was meant for.
TEST_F(ErrorTest, AButtonHeldAcrossTheErrorBoxLeavesNoHoldBehindALaterClick) {
    TErrorBox box("Tockwise");
    F().Delivery().ShowError = [&](const Exception& e) { box.Show(QtView().Window(), e); };
    const std::pair<const char*, QPoint> held[] = {
        {"a right press on an edit", Centre(*F().secedit2)},
        {"a right press on a panel", Origin(*F().Panel2) + QPoint(8, 8)},
    };
    for (const auto& [what, at] : held) {
        SCOPED_TRACE(what);
        F().minedit1->SetText("aa");
        Press(at, Qt::RightButton);
        QTimer::singleShot(0, [] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
        });
        F().Delivery().ClickLabel(*F().Label13);  // as Alt+S does: "Sum" fails on "aa"
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F())));
        F().minedit1->SetText("00");
        const int entries = F().ListBox1->Count();
        Click(Centre(*F().Label17));
        EXPECT_EQ(F().Delivery().LabelHoldingMouse(), nullptr);
        EXPECT_EQ(F().ListBox1->Count(), entries + 1) << "the release reached \"Add to list >>\"";
        Release(at, Qt::RightButton);
    }
}

}  // namespace
