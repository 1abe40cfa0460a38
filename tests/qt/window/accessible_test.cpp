// The accessible interfaces of the window, called as the AT-SPI bridge
// calls them for a screen reader.
#include "tests/support/fixture.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>

#include "app/buttons.h"
#include "model/delivery.h"

namespace {

class AccessibleTest : public WindowTest {
protected:
    QAccessibleInterface* Button(const char* name) {
        QAccessibleInterface* b = FindAccessible(Window(), QString::fromLatin1(name), QAccessible::Button);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QAccessibleInterface* Field(const TEdit& e) { return QAccessible::queryAccessibleInterface(WidgetOf(e)); }
    // A press as the bridge gives it; its click comes from the event loop.
    static bool Press(QAccessibleInterface* b) {
        QAccessibleActionInterface* a = b ? b->actionInterface() : nullptr;
        if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
        a->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    // The queued click, then what it queued in turn.
    static void Run() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    std::string Announced() {
        QAccessibleInterface* w = Window();
        for (int i = 0; i < w->childCount(); ++i)
            if (w->child(i) && w->child(i)->role() == QAccessible::Notification)
                return w->child(i)->text(QAccessible::Name).toStdString();
        return "(no notification)";
    }
};

TEST_F(AccessibleTest, ButtonsHaveTheirKeysNamesAndStates) {
    const struct {
        const char* name;
        const char* binding;
    } buttons[] = {{"Sum", ";;Alt+S"}, {"Difference", ";;Alt+D"}, {"Add to list", ";;Alt+A"},
                   {"Delete", ";;Alt+E"}, {"Quit", ";;Alt+Q"}};
    for (const auto& b : buttons) {
        QAccessibleInterface* i = Button(b.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{b.binding})
            << b.name;
    }
    // Nothing selected: Delete is not available rather than pressed.
    EXPECT_TRUE(Button("Delete")->state().disabled);
    EXPECT_FALSE(Button("Delete")->state().pressed);
    EXPECT_FALSE(Button("Sum")->state().checked);

    Fill(*F().minedit1, "02");
    Fill(*F().secedit1, "30");
    Fill(*F().minedit2, "01");
    Fill(*F().secedit2, "45");
    ASSERT_TRUE(Press(Button("Sum")));
    Run();
    EXPECT_TRUE(Button("Sum")->state().checked);
    EXPECT_FALSE(Button("Difference")->state().checked);
    QAccessibleInterface* result = FindAccessible(Window(), "Result 255 seconds, 4 minutes 15 seconds", QAccessible::StaticText);
    EXPECT_NE(result, nullptr);
    EXPECT_EQ(Announced(), "Result 255 seconds, 4 minutes 15 seconds");

    ASSERT_TRUE(Press(Button("Add to list")));
    Run();
    EXPECT_EQ(Announced(), "Added 2 minutes 30 seconds. Total 150 seconds, 2 minutes 30 seconds");
    EXPECT_FALSE(Button("Add to list")->state().pressed);

    // A selection made through the list's interface is the user's: OnClick arms Delete.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(WidgetOf(*F().ListBox1));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->state().focusable);
    ASSERT_NE(list->tableInterface(), nullptr);
    list->tableInterface()->selectRow(0);
    EXPECT_EQ(F().ListBox1->ItemIndex(), 0);
    EXPECT_FALSE(DeleteButton(F()).Pressed());
    EXPECT_FALSE(Button("Delete")->state().disabled);
    ASSERT_TRUE(Press(Button("Delete")));
    Run();
    EXPECT_EQ(F().ListBox1->Count(), 0);
    EXPECT_EQ(Announced(), "Deleted 2 minutes 30 seconds. Total 0 seconds, 0 minutes 0 seconds");
    EXPECT_TRUE(Button("Delete")->state().disabled);
    EXPECT_FALSE(static_cast<QAbstractItemView*>(WidgetOf(*F().ListBox1))->currentIndex().isValid());
    EXPECT_TRUE(errors.empty());
}

// The list's interface adds a row to the selection; the list holds one
// selection, so the row added is the one chosen and the only one shown.
TEST_F(AccessibleTest, ASecondRowSelectedFromOutsideReplacesTheFirst) {
    for (const char* e : {" 01:00", " 02:00", " 03:00"}) F().ListBox1->Append(e);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(WidgetOf(*F().ListBox1))->tableInterface();
    ASSERT_NE(table, nullptr);
    table->selectRow(0);
    table->selectRow(2);
    EXPECT_EQ(F().ListBox1->ItemIndex(), 2);
    auto* view = static_cast<QAbstractItemView*>(WidgetOf(*F().ListBox1));
    const QModelIndexList shown = view->selectionModel()->selectedIndexes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().row(), 2);
}

TEST_F(AccessibleTest, FieldsAreSpinButtonsThatAnswerEveryTextQuery) {
    QAccessibleInterface* f = Field(*F().secedit1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->role(), QAccessible::SpinBox);
    EXPECT_EQ(f->text(QAccessible::Name), "Time 1 seconds");
    EXPECT_TRUE(f->state().focusable);
    EXPECT_TRUE(f->state().editable);
    Fill(*F().secedit1, "45");
    ASSERT_NE(f->valueInterface(), nullptr);
    EXPECT_EQ(f->valueInterface()->currentValue().toInt(), 45);
    EXPECT_EQ(f->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(f->valueInterface()->maximumValue().toInt(), 99);

    QAccessibleTextInterface* t = f->textInterface();
    ASSERT_NE(t, nullptr);
    int s = -9, e = -9;
    EXPECT_EQ(t->attributes(0, &s, &e), "");
    EXPECT_EQ(std::pair(s, e), std::pair(0, 2));
    for (auto b : {QAccessible::WordBoundary, QAccessible::LineBoundary, QAccessible::SentenceBoundary}) {
        for (int offset : {0, 1, 2}) {
            EXPECT_EQ(t->textAtOffset(offset, b, &s, &e), "45") << b << " " << offset;
            EXPECT_EQ(std::pair(s, e), std::pair(0, 2));
            EXPECT_EQ(t->textAfterOffset(offset, b, &s, &e), "") << b << " " << offset;
        }
    }
    EXPECT_EQ(t->textAtOffset(1, QAccessible::CharBoundary, &s, &e), "5");
    EXPECT_EQ(t->textAtOffset(2, QAccessible::CharBoundary, &s, &e), "");
    EXPECT_EQ(t->textBeforeOffset(2, QAccessible::CharBoundary, &s, &e), "5");
    EXPECT_EQ(t->textAfterOffset(0, QAccessible::CharBoundary, &s, &e), "5");

    // Text put in from outside follows the paste rules: single-byte first,
    // then two characters. The value is what Sum reads of the text.
    QAccessibleEditableTextInterface* edit = f->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    const struct {
        QString text;
        const char* field;
        QVariant value;
    } cases[] = {
        {"1234", "12", 12},
        {QString::fromUtf8("e\xcc\x81" "7"), "\xe9" "7", {}},  // e and a combining accent make one character
        {QString::fromUtf8("\xe2\x82\xac" "1"), "?1", {}},
        {"", "", {}},
        {"5 ", "5 ", {}},
        {"$F", "$F", 15},
    };
    for (const auto& c : cases) {
        edit->replaceText(0, t->characterCount(), c.text);
        EXPECT_EQ(F().secedit1->Text(), c.field) << c.text.toStdString();
        EXPECT_EQ(f->valueInterface()->currentValue(), c.value) << c.text.toStdString();
    }
    f->valueInterface()->setCurrentValue(7);
    EXPECT_EQ(F().secedit1->Text(), "07");
    EXPECT_TRUE(errors.empty());
}

// While the error box is open nothing from outside acts: no press, no text;
// none is kept for afterwards either.
TEST_F(AccessibleTest, FiftyPressesWhileTheErrorBoxIsOpen) {
    int boxes = 0, refused = 0;
    F().Delivery().ShowError = [&](const Exception&) {
        ++boxes;
        for (int i = 0; i < 50; ++i) {
            for (const char* b : {"Add to list", "Sum", "Quit"})
                if (!Press(Button(b))) ++refused;
            Run();
        }
        Field(*F().secedit1)->editableTextInterface()->replaceText(0, 2, "12");
        Field(*F().secedit1)->valueInterface()->setCurrentValue(5);
        QAccessible::queryAccessibleInterface(WidgetOf(*F().ListBox1))->tableInterface()->selectRow(0);
    };
    F().ListBox1->Append(" 01:00");
    Fill(*F().minedit1, "");
    // The Sum that opens the box, and 50 presses that come before the box
    // is open but are run after.
    ASSERT_TRUE(Press(Button("Sum")));
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Press(Button("Add to list")));
    Run();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(refused, 150);
    Run();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(F().ListBox1->Count(), 1);
    EXPECT_EQ(F().ListBox1->ItemIndex(), -1);
    EXPECT_EQ(F().secedit1->Text(), "00");
    EXPECT_FALSE(F().Closed());
    EXPECT_TRUE(Press(Button("Add to list")));  // and afterwards it works again
    Run();
    EXPECT_EQ(F().ListBox1->Count(), 2);
}

// What a screen reader hears beyond the widgets' own text: an empty field
// by name, a step that stays at its limit, a Delete, the keys of the window.
TEST_F(AccessibleTest, WhatIsSaidOfEmptyFieldsLimitsAndDeletes) {
    EXPECT_EQ(Window()->text(QAccessible::Description).toStdString(),
              "Alt+S sum, Alt+D difference, Alt+A add to list, Alt+L the list, Alt+E delete, Alt+Q quit");
    // The announcement has no size: a screen reader's review of the window,
    // which takes what is on screen, leaves it out.
    for (int i = 0; i < Window()->childCount(); ++i)
        if (Window()->child(i) && Window()->child(i)->role() == QAccessible::Notification) {
            EXPECT_TRUE(Window()->child(i)->rect().isEmpty());
        }
    Fill(*F().secedit1, "");
    EXPECT_EQ(Field(*F().secedit1)->text(QAccessible::Name), "Time 1 seconds blank");
    Fill(*F().secedit1, "4");
    EXPECT_EQ(Field(*F().secedit1)->text(QAccessible::Name), "Time 1 seconds");

    Fill(*F().minedit1, "00");
    Run();
    Key(Qt::Key_Down);  // minutes stop at 00 going down
    Run();
    EXPECT_EQ(Announced(), "00");
    Key(Qt::Key_Up);
    Run();
    EXPECT_EQ(Announced(), "00");  // a step that changes the value is heard from the value itself
    EXPECT_EQ(F().minedit1->Text(), "01");

    // The second of three deleted: its place taken by the third, which
    // neither Qt's view nor the list's interface shows current or selected.
    for (const char* e : {" 01:00", " 02:00", " 03:15"}) F().ListBox1->Append(e);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(WidgetOf(*F().ListBox1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->childCount(), 3);
    ASSERT_TRUE(list->tableInterface()->selectRow(1));
    EXPECT_TRUE(list->child(1)->state().selected);
    ASSERT_TRUE(Press(Button("Delete")));
    Run();
    EXPECT_EQ(Announced(), "Deleted 2 minutes 0 seconds. Total 255 seconds, 4 minutes 15 seconds");
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), " 03:15");
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(list->child(i)->state().selected) << i;
        EXPECT_FALSE(list->child(i)->state().focused) << i;
    }
    EXPECT_TRUE(list->tableInterface()->selectedRows().isEmpty());
    EXPECT_EQ(list->focusChild(), nullptr);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
