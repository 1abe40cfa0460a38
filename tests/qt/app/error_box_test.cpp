// The application's error box, the real modal QMessageBox, as the user meets
// it: pressing "Sum" with an emptied field.
#include "tests/support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "app/scaling.h"
#include "qt/error_box.h"
#include "qt/window.h"
#include "model/delivery.h"

namespace {

// Filled in while the box is open, because afterwards it is hidden and the window has the focus
// again. The two pointers are kept only to be compared.
struct SeenBox {
    bool shown = false;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString buttonText;
    bool formBlocked = false;
    const QMessageBox* box = nullptr;
    const QWidget* owner = nullptr;
    Qt::WindowFlags flags;
    QPoint centre;
};

class ErrorBoxTest : public WindowTest {
protected:
    // Replaces the fixture's way of showing errors by the program's own box. The fixture owns the
    // box, so it lives through several errors of one test.
    void UseRealBox(const std::string& title) {
        box_ = std::make_unique<TErrorBox>(title);
        F().Delivery().ShowError = [this](const Exception& e) { box_->Show(QtView().Window(), e); };
    }
    std::unique_ptr<TErrorBox> box_;
    // Once the box is open: records it, tries a click on "Add to list >>"
    // behind it, and then clicks its OK button.
    void CloseBoxWhenOpen(SeenBox& seen) {
        // Has to be called before the press that causes the error: the timer is queued here and
        // fires in the event loop that runs while the box is open. seen is held by reference and
        // must still exist then.
        QTimer::singleShot(0, WidgetOf(F()), [this, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without a box nothing is recorded, and shown stays false for the caller to report.
            if (!box) return;
            seen.shown = true;
            seen.box = box;
            seen.owner = box->parentWidget();
            seen.flags = box->windowFlags();
            seen.centre = box->frameGeometry().center();
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = static_cast<int>(box->buttons().size());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) seen.buttonText = ok->text();
            Click(Centre(*F().Label17));
            // A click that got through would have added an entry. This counts on the list being
            // empty when the box opens.
            seen.formBlocked = F().ListBox1->Count() == 0;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            // The box is closed one way or the other, as the test cannot go on while it is open.
            if (ok) QTest::mouseClick(ok, Qt::LeftButton);
            else box->reject();
        });
    }
    // The field must be one that Tab reaches, or the loop would not end. Arriving by Tab is also
    // what selects the text that Delete then removes.
    void EmptyField(TEdit* field) {
        while (F().ActiveControl() != field) Key(Qt::Key_Tab);
        Key(Qt::Key_Delete);  // the whole text is selected
        ASSERT_EQ(field->Text(), "");
    }
};

TEST_F(ErrorBoxTest, SumWithAnEmptiedFieldShowsTheBoxAndComesBackToTheField) {
    UseRealBox("Tockwise");
    for (TEdit* field : {F().secedit2, F().minedit1}) {
        SCOPED_TRACE(field->Name);
        EmptyField(field);
        QWidget* fieldWidget = WidgetOf(*field);
        StartTrace();
        // Only what happens from the press on is to count, not the Tabs that led to the field.
        trace.clear();
        SeenBox seen;
        CloseBoxWhenOpen(seen);
        Press(Centre(*F().Label13));
        Release(Centre(*F().Label13));

        ASSERT_TRUE(seen.shown) << "no modal box";
        // The box ends the message with a full stop, which the exception's own text does not have.
        EXPECT_EQ(seen.text, "'' is not a valid integer value.");
        EXPECT_EQ(seen.title, "Tockwise");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, 1);
        // The ampersand only marks the shortcut letter, and not every style sets one.
        EXPECT_EQ(seen.buttonText.remove('&'), "OK");
        EXPECT_TRUE(seen.formBlocked) << "a click behind the box reached the window";

        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F())));
        EXPECT_EQ(QApplication::focusWidget(), fieldWidget);
        EXPECT_EQ(F().ActiveControl(), field);
        EXPECT_EQ(trace, std::vector<std::string>{}) << "no OnEnter or OnExit around the box";
        EXPECT_EQ(field->Text(), "") << "the field keeps its content";

        // What the handler set before the error stays: "Sum" pressed, "Difference" released.
        EXPECT_EQ(F().Panel13->BevelOuter(), bvLowered);
        // Sum's handler changes both buttons before it converts the fields, so the error comes too
        // late to undo that.
        EXPECT_TRUE(Engraved(*F().Label13, *F().Label14));
        EXPECT_EQ(F().Panel14->BevelOuter(), bvRaised);
        EXPECT_TRUE(Raised(*F().Label15, *F().Label16));
        EXPECT_EQ(F().Label19->Caption(), "") << "no result shown";

        // The window takes input again: typing goes into the field.
        Type("7");
        // The 7 also makes this field a number again, so in the second round minedit1 is the only
        // empty one.
        EXPECT_EQ(field->Text(), "7");
        Key(Qt::Key_Tab);
    }
}

TEST_F(ErrorBoxTest, TheCaptionIsTheTitleCutTo63Characters) {
    const std::string title = "Tockwise" + std::string(60, 'x');  // 68 characters
    UseRealBox(title);
    EmptyField(F().minedit1);
    SeenBox seen;
    CloseBoxWhenOpen(seen);
    Press(Centre(*F().Label15));  // "Difference" converts the same fields
    Release(Centre(*F().Label15));
    ASSERT_TRUE(seen.shown);
    // The first 63 of the 68 characters: "Tockwise" and 55 of the 60 letters x.
    EXPECT_EQ(seen.title.toStdString(), title.substr(0, 63));
    EXPECT_EQ(seen.text, "'' is not a valid integer value.");
}

TEST_F(ErrorBoxTest, OneBoxBelongsToTheWindowCentredOverItWithNoMinimise) {
    UseRealBox("Tockwise");
    EmptyField(F().minedit1);
    // Given its full size at once, so the elements do not move while a timer holds a reference to
    // one of them.
    std::vector<SeenBox> seen(2);
    for (SeenBox& s : seen) {
        CloseBoxWhenOpen(s);
        Press(Centre(*F().Label13));
        Release(Centre(*F().Label13));
        ASSERT_TRUE(s.shown);
        // The next press needs the window active again, which the window system may take a moment
        // to do.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F())));
    }
    EXPECT_EQ(seen[0].box, seen[1].box) << "the box is built once";
    EXPECT_EQ(seen[0].owner, WidgetOf(F()));
    EXPECT_FALSE(seen[0].flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(seen[0].flags & Qt::WindowMaximizeButtonHint);
    const QPoint windowCentre = WidgetOf(F())->frameGeometry().center();
    // The centre was taken while the box was open. The distance is the horizontal and vertical
    // offsets added together, and a few pixels are allowed for the frame.
    EXPECT_LE((seen[0].centre - windowCentre).manhattanLength(), 8) << "within the frame it gets when shown";
}

// A box minimised or maximised by something else (a compositor's own
// decoration draws both buttons on it) comes back at its size, still open,
// and OK then answers it as before.
TEST_F(ErrorBoxTest, AMinimisedOrMaximisedBoxComesBackAsItWas) {
    UseRealBox("Tockwise");
    EmptyField(F().minedit1);
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state);
        bool back = false, fixed = false, answered = false;
        QTimer::singleShot(0, WidgetOf(F()), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            const QSize size = box->size();
            // Equal smallest and largest sizes leave the user nothing to resize.
            fixed = box->minimumSize() == size && box->maximumSize() == size;
            box->setWindowState(state);
            // The box gets 100 ms to undo the change of state before it is looked at. box and size
            // are copied because the outer function has returned by then; the three flags can be
            // references, as the press below is still waiting for the box to be answered.
            QTimer::singleShot(100, WidgetOf(F()), [&, box, size] {
                back = QApplication::activeModalWidget() == box && box->isVisible() &&
                       box->windowState() == Qt::WindowNoState && box->size() == size;
                // OK is clicked even when the box did not come back, so that the press can return
                // and the checks below can report it.
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                    answered = true;
                }
            });
        });
        Press(Centre(*F().Label13));
        Release(Centre(*F().Label13));
        EXPECT_TRUE(fixed) << "a box of one size only";
        EXPECT_TRUE(back);
        EXPECT_TRUE(answered);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F())));
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*F().minedit1));
    }
}

// A compositor that does not hold the box modal lets the user make the
// window active past it (a click on it, Alt+Tab, the task bar), and one
// that offers to minimise the box leaves it out of sight. The box takes
// the activation back, still open, and after OK the window takes digits.
TEST_F(ErrorBoxTest, TheWindowMadeActiveUnderTheBoxGivesTheActivationBackToTheBox) {
    UseRealBox("Tockwise");
    EmptyField(F().minedit1);
    QWidget* window = WidgetOf(F());
    bool windowWasActive = false, boxBack = false;
    QTimer::singleShot(0, window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowActive(box)) return;
        const auto seen = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, window,
                                           [&](QWindow* w) { windowWasActive |= w == window->windowHandle(); });
        window->activateWindow();
        boxBack = QTest::qWaitFor([&] { return windowWasActive && box->isActiveWindow(); }, 2000) &&
                  QApplication::activeModalWidget() == box && box->isVisible();
        QObject::disconnect(seen);
        QTest::keyClick(box, Qt::Key_Return);
    });
    Press(Centre(*F().Label13));
    Release(Centre(*F().Label13));
    EXPECT_TRUE(windowWasActive) << "the window was never made active";
    EXPECT_TRUE(boxBack);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Type("7");
    EXPECT_EQ(F().minedit1->Text(), "7");
}

}  // namespace

// Natively on Wayland Qt reports 96 dpi whatever the desktop's text scaling,
// and the window is laid out for 96 times the factor: the error box's text,
// which the desktop sizes in points, grows by the factor with it.
TEST(TextScalingTest, TheErrorBoxGrowsWithTheWindow) {
    const int qtDpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    std::vector<int> px;
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        TErrorBox box("Tockwise");
        const TForm1* shown = nullptr;
        TStartup startup;
        startup.Screen.Dpi = qtDpi * factor;
        startup.Screen.TextHeight = [](int p) { return ClassicTextHeight(p, TFaceMetrics{}); };
        startup.ShowError = [&](const Exception& e) { box.Show(QtViewOf(*shown).Window(), e); };
        const std::unique_ptr<TForm1> form = OpenMainWindow(startup);
        shown = form.get();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form)));
        QTimer::singleShot(0, [&px] {
            auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!open) return;
            px.push_back(QFontInfo(open->font()).pixelSize());
            open->reject();
        });
        form->minedit1->SetText("");
        form->Delivery().ClickLabel(*form->Label13);
        ASSERT_EQ(px.size(), static_cast<size_t>(factor)) << "no box";
    }
    EXPECT_NEAR(px[1], 2 * px[0], 1) << px[0] << " then " << px[1];
}
