// Typing into the four time fields and leaving them.
#include "tests/support/fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class FieldEditTest : public WindowTest {
protected:
    std::vector<TEdit*> Fields() { return {F().minedit1, F().secedit1, F().minedit2, F().secedit2}; }
    // The cast is unchecked, so it holds only while the widget behind a TEdit really is a
    // QLineEdit. The tests need that widget for the displayed text and the undo state.
    static QLineEdit& Line(const TEdit& e) { return *static_cast<QLineEdit*>(WidgetOf(e)); }
};

TEST_F(FieldEditTest, TypedNonDigitsChangeNothing) {
    for (TEdit* field : Fields()) {
        SCOPED_TRACE(field->Name);
        Fill(*field, "1");
        // Backspace is refused like the letters and signs: with "1" in the field it must leave
        // "1". The Delete key does remove characters, as a later test shows.
        for (Qt::Key k : {Qt::Key_A, Qt::Key_Space, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Dollar, Qt::Key_Period,
                          Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape}) {
            Key(k);
            EXPECT_EQ(field->Text(), "1") << "key " << std::hex << k;
        }
        // A digit that lands behind the "1" shows that the refused keys moved neither the focus
        // nor the caret; a caret at the start would give "21".
        Type("2");
        EXPECT_EQ(field->Text(), "12");
        Type("3");  // the maximum length refuses a third character
        EXPECT_EQ(field->Text(), "12");
    }
}

// An on-screen keyboard or a compose engine commits text, not keys: each
// character passes the key rules as if typed, and unfinished text shows nothing.
TEST_F(FieldEditTest, InputMethodTextPassesTheKeyRules) {
    struct Case {
        const char* before;
        QString committed;
        const char* after;
    };
    const Case cases[] = {
        {"", "qa", ""},          {"1", "a2", "12"},           {"", "4-5", "45"},
        {"3", " ", "3"},         {"", QString::fromUtf8("\u00e9\u4e2d9"), "9"}, {"", "\n\b\t1", "1"},
        {"", "123", "12"},       {"12", "x", "12"},
        {"", QString::fromUtf8("\u06F1\u06F2"), "12"},  // Persian digits, as an input method commits them
        {"", QString::fromUtf8("\uFF13\u0664"), "34"},  // full-width and Arabic-Indic
    };
    auto commit = [this](const QString& text, const QString& preedit = {}) {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(text);
        QApplication::sendEvent(FocusWidget(), &e);
    };
    for (TEdit* field : Fields()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(field->Name + " holding '" + c.before + "', committed '" + c.committed.toStdString() + "'");
            Fill(*field, c.before);
            commit(c.committed);
            EXPECT_EQ(field->Text(), c.after);
            EXPECT_EQ(Line(*field).text().toStdString(), c.after);
        }
        Fill(*field, "");
        commit({}, "qa");  // still composing
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(Line(*field).displayText().toStdString(), "");
    }
    EXPECT_TRUE(errors.empty());
}

// A keyboard layout with other digits (Persian, "setxkbmap ir") types them
// as key events with their own text: each is the digit of its value.
TEST_F(FieldEditTest, DigitsOfOtherScriptsAreTypedAsTheirValues) {
    const struct {
        QString typed;
        const char* after;
    } cases[] = {
        {QString::fromUtf8("\u06F1\u06F2"), "12"},
        {QString::fromUtf8("\u0663\u0664"), "34"},
        {QString::fromUtf8("\uFF11\uFF12"), "12"},
        {QString::fromUtf8("\u0661\u066B"), "1"},  // the Arabic decimal separator is refused
    };
    for (const auto& c : cases) {
        Fill(*F().minedit1, "");
        // The key is the character itself, as Qt names a key it has no name for.
        for (const QChar ch : c.typed) QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key(ch.unicode()), ch, {});
        EXPECT_EQ(F().minedit1->Text(), c.after) << c.typed.toStdString();
        EXPECT_EQ(Line(*F().minedit1).text().toStdString(), c.after);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldEditTest, DeleteAndCaretKeysKeepTheirEffect) {
    Fill(*F().minedit1, "12");
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    EXPECT_EQ(F().minedit1->Text(), "2");
    Key(Qt::Key_Delete);
    EXPECT_EQ(F().minedit1->Text(), "");
}

TEST_F(FieldEditTest, TabSelectsTheWholeFieldSoOneDigitReplacesIt) {
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusWidget(), WidgetOf(*F().secedit1));
    Type("4");
    EXPECT_EQ(F().secedit1->Text(), "4");
}

TEST_F(FieldEditTest, LeavingBringsTheFieldToTwoDigits) {
    struct Case {
        const char* text;  // typed, or pasted when it is not digits
        const char* left;  // the text once the focus has moved on
    };
    // A character that is not a digit becomes '0' in its place, and a short text gets zeros in
    // front: "-5" gives "05", "5 " gives "50", "7" gives "07". Values above 59 stay as they are.
    const Case cases[] = {
        {"7", "07"}, {"", "00"}, {"75", "75"}, {"99", "99"}, {"-5", "05"}, {"5 ", "50"}, {"$F", "00"},
    };
    for (TEdit* field : Fields()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(field->Name + " holding '" + c.text + "'");
            Fill(*field, c.text);
            ASSERT_EQ(field->Text(), c.text);
            Key(Qt::Key_Tab);
            EXPECT_NE(FocusWidget(), WidgetOf(*field));
            EXPECT_EQ(field->Text(), c.left);
        }
    }
}

TEST_F(FieldEditTest, LeavingByMouseNormalisesToo) {
    Fill(*F().minedit2, "7");
    Click(*F().ListBox1);
    EXPECT_EQ(F().minedit2->Text(), "07");
    Fill(*F().secedit1, "3");
    Click(*F().minedit1);
    EXPECT_EQ(F().secedit1->Text(), "03");
}

TEST_F(FieldEditTest, FieldInNormalFormIsNotRewrittenOnLeaving) {
    // Writing a text into a QLineEdit clears its undo history; leaving must keep it.
    Fill(*F().secedit1, "42");
    // If Fill left no undo step, the check after leaving could not tell whether one was lost.
    ASSERT_TRUE(Line(*F().secedit1).isUndoAvailable());
    Key(Qt::Key_Tab);
    EXPECT_EQ(F().secedit1->Text(), "42");
    EXPECT_TRUE(Line(*F().secedit1).isUndoAvailable());
}

}  // namespace
