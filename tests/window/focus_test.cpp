/*
 * Checks in a real window which panels and fields report enter and exit when the focus moves by
 * Tab, Backtab or click. A move leaves from the innermost control outwards and enters from the
 * outermost inwards; a panel that holds both the old and the new field reports nothing.
 */
#include "tests/support/fixture.h"

#include <QLineEdit>

#include "window/delivery.h"

namespace {

using Events = std::vector<std::string>;

class FocusTest : public WindowTest {};

TEST_F(FocusTest, FirstFocusEntersFromTheOutsideIn) {
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
    EXPECT_EQ(FocusWidget(), F().minedit1->Widget());
    auto* edit = static_cast<QLineEdit*>(F().minedit1->Widget());
    EXPECT_EQ(edit->selectedText(), "00");
    EXPECT_TRUE(Raised(*F().Label1, *F().Label2));
    EXPECT_TRUE(Raised(*F().Label3, *F().Label4));
}

TEST_F(FocusTest, MovesRaiseExitsInsideOutThenEntersOutsideIn) {
    // Tracing starts after the window has its first focus, so the log begins with the first Tab.
    StartTrace();
    Key(Qt::Key_Tab);
    EXPECT_EQ(trace, (Events{"Exit minedit1", "Exit Panel4", "Enter Panel5", "Enter secedit1"}));
    trace.clear();
    Key(Qt::Key_Tab);
    EXPECT_EQ(trace, (Events{"Exit secedit1", "Exit Panel5", "Exit Panel3", "Enter Panel6", "Enter Panel7",
                             "Enter minedit2"}));
    trace.clear();
    Click(Centre(*F().ListBox1));
    EXPECT_EQ(trace, (Events{"Exit minedit2", "Exit Panel7", "Exit Panel6", "Enter Panel10", "Enter ListBox1"}));
    trace.clear();
    Key(Qt::Key_Tab);
    EXPECT_EQ(trace, (Events{"Exit ListBox1", "Exit Panel10", "Enter Panel3", "Enter Panel4", "Enter minedit1"}));
    trace.clear();
    // Backtab goes to secedit2 and the next Tab back to minedit1, so ListBox1 takes the focus by
    // click but is no tab stop.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(trace, (Events{"Exit minedit1", "Exit Panel4", "Exit Panel3", "Enter Panel6", "Enter Panel8",
                             "Enter secedit2"}));
    trace.clear();
    Key(Qt::Key_Tab);
    EXPECT_EQ(trace, (Events{"Exit secedit2", "Exit Panel8", "Exit Panel6", "Enter Panel3", "Enter Panel4",
                             "Enter minedit1"}));
}

}  // namespace
