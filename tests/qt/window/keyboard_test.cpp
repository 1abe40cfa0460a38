#include "tests/support/fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace {

QLineEdit* Line(const TEdit& e) { return static_cast<QLineEdit*>(WidgetOf(e)); }

class KeyboardTest : public WindowTest {};

// At start minedit1 has the focus with its "00" selected; each row types its
// keys from there.
TEST_F(KeyboardTest, OnlyDigitsAndDeleteChangeAField) {
    const struct {
        const char* what;
        std::vector<Qt::Key> keys;
        const char* text;
    } cases[] = {
        {"letter", {Qt::Key_A}, "00"},
        {"blank", {Qt::Key_Space}, "00"},
        {"minus", {Qt::Key_Minus}, "00"},
        {"Backspace over the selection", {Qt::Key_Backspace}, "00"},
        {"Backspace after the text", {Qt::Key_End, Qt::Key_Backspace}, "00"},
        {"Enter", {Qt::Key_Return}, "00"},
        {"keypad Enter", {Qt::Key_Enter}, "00"},
        {"Escape", {Qt::Key_Escape}, "00"},
        {"Delete over the selection", {Qt::Key_Delete}, ""},
        {"Delete before the last character", {Qt::Key_End, Qt::Key_Left, Qt::Key_Delete}, "0"},
        {"Delete at the end", {Qt::Key_End, Qt::Key_Delete}, "00"},
        {"digit replaces the selection", {Qt::Key_7}, "7"},
        {"two digits", {Qt::Key_1, Qt::Key_2}, "12"},
        {"a third digit is refused", {Qt::Key_1, Qt::Key_2, Qt::Key_3}, "12"},
        {"a digit into a full field", {Qt::Key_Home, Qt::Key_5}, "00"},
        {"letter after a digit", {Qt::Key_4, Qt::Key_X}, "4"},
    };
    for (const auto& c : cases) {
        F().minedit1->SetText("00");
        F().minedit1->SelectAll();
        for (Qt::Key k : c.keys) Key(k);
        EXPECT_EQ(F().minedit1->Text(), c.text) << c.what;
        EXPECT_EQ(F().ActiveControl(), F().minedit1) << c.what;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyboardTest, TabIntoAFieldThenADigitLeavesThatDigit) {
    for (TEdit* e : {F().secedit1, F().minedit2, F().secedit2}) {
        Key(Qt::Key_Tab);
        ASSERT_EQ(F().ActiveControl(), e);
        Type("4");
        EXPECT_EQ(e->Text(), "4") << e->Name;
    }
}

// The key codes reach OnKeyDown; the field's own handler then steps it.
TEST_F(KeyboardTest, KeyDownCarriesVirtualKeyCodes) {
    std::vector<std::uint16_t> codes;
    std::vector<TShiftState> shifts;
    TKeyEvent stepper = F().secedit1->OnKeyDown;
    F().secedit1->OnKeyDown = [&](TObject* s, std::uint16_t& k, TShiftState sh) {
        codes.push_back(k);
        shifts.push_back(sh);
        stepper(s, k, sh);
    };
    Key(Qt::Key_Tab);
    ASSERT_EQ(F().ActiveControl(), F().secedit1);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool autoRepeat;
        std::vector<std::uint16_t> vks;  // a modifier is a key of its own: Shift 16, Ctrl 17
        TShiftState shift;
        const char* before;
        const char* after;
    } cases[] = {
        {Qt::Key_Up, {}, false, {38}, 0, "05", "06"},
        {Qt::Key_Down, {}, false, {40}, 0, "05", "04"},
        {Qt::Key_PageUp, {}, false, {33}, 0, "05", "15"},
        {Qt::Key_PageDown, {}, false, {34}, 0, "15", "05"},
        {Qt::Key_Up, Qt::ShiftModifier, false, {16, 38}, ssShift, "05", "06"},
        {Qt::Key_Down, Qt::ControlModifier, false, {17, 40}, ssCtrl, "05", "04"},
        {Qt::Key_Up, {}, true, {38}, 0, "05", "06"},  // a keyboard repeat of a held key
        {Qt::Key_Left, {}, false, {37}, 0, "05", "05"},
        {Qt::Key_Home, {}, false, {36}, 0, "05", "05"},
        {Qt::Key_7, {}, false, {'7'}, 0, "05", "05"},  // with the caret at the end: refused by the length
    };
    for (const auto& c : cases) {
        F().secedit1->SetText(c.before);
        Line(*F().secedit1)->end(false);
        codes.clear();
        shifts.clear();
        Key(c.key, c.mods, c.autoRepeat);
        EXPECT_EQ(codes, c.vks) << "key " << c.key;
        ASSERT_FALSE(shifts.empty()) << "key " << c.key;
        EXPECT_EQ(shifts.back(), c.shift) << "key " << c.key;
        EXPECT_EQ(F().secedit1->Text(), c.after) << "key " << c.key;
        EXPECT_EQ(F().minedit1->Text(), "00") << "key " << c.key;
    }
}

TEST_F(KeyboardTest, PasteKeepsTwoLatin1Characters) {
    const struct {
        QString clip;
        const char* text;
    } cases[] = {
        {"123456", "12"},
        {"-5", "-5"},
        {QString::fromUtf8("\u20AC5"), "?5"},       // the euro sign has no single-byte code
        {QString::fromUtf8("e\u0301"), "\xE9"},    // e and a combining acute: one é
        {QString::fromUtf8("\u00E97"), "\xE9" "7"},  // é is Latin-1 already
        // The cut comes after the conversion: two characters, however many
        // code units they took.
        {QString::fromUtf8("\U0001F6005"), "?5"},           // an emoji: two UTF-16 units, one '?'
        {QString::fromUtf8("e\u03015"), "\xE9" "5"},        // e, combining acute, 5
        {QString::fromUtf8("\u0663\u0664"), "34"},          // digits of other scripts: their values
        {QString::fromUtf8("\uFF11\uFF12"), "12"},
    };
    for (bool shiftInsert : {false, true}) {
        for (const auto& c : cases) {
            F().minedit1->SetText("00");
            F().minedit1->SelectAll();
            QApplication::clipboard()->setText(c.clip);
            if (shiftInsert)
                Key(Qt::Key_Insert, Qt::ShiftModifier);
            else
                Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(F().minedit1->Text(), c.text) << c.clip.toStdString() << (shiftInsert ? " Shift+Insert" : " Ctrl+V");
        }
    }
}

TEST_F(KeyboardTest, MiddleClickPastesNothing) {
    QApplication::clipboard()->setText("12");
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText("34", QClipboard::Selection);
    Type("5");  // minedit1 holds "5" with the caret behind it
    Click(*F().minedit1, Qt::MiddleButton);
    Click(*F().secedit1, Qt::MiddleButton);
    EXPECT_EQ(F().minedit1->Text(), "5");
    EXPECT_EQ(F().secedit1->Text(), "00");
    EXPECT_EQ(F().ActiveControl(), F().minedit1);
}

}  // namespace
