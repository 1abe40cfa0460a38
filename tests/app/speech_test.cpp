// What a screen reader is told, beyond what it reads of the focused
// control: the words, and when a field's change is said. A window with no
// view.
#include <gtest/gtest.h>

#include "app/scaling.h"
#include "app/speech.h"
#include "app/startup.h"
#include "model/delivery.h"

namespace {

// GoogleTest builds this fixture anew for each test, so focus and texts set in one test never
// reach the next. F() lends the window that form_ owns.
class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        TStartup s;
        // Text height is computed here from default face metrics, as there is no view to measure
        // it.
        s.Screen.TextHeight = [](int px) { return ClassicTextHeight(px, TFaceMetrics{}); };
        form_ = StartMainWindow(s);
    }
    TForm1& F() { return *form_; }

private:
    std::unique_ptr<TForm1> form_;
};

TEST_F(SpeechTest, Names) {
    EXPECT_EQ(FieldName(F(), *F().minedit1), "Time 1 minutes");
    EXPECT_EQ(FieldName(F(), *F().secedit1), "Time 1 seconds");
    EXPECT_EQ(FieldName(F(), *F().minedit2), "Time 2 minutes");
    EXPECT_EQ(FieldName(F(), *F().secedit2), "Time 2 seconds");
    // The list is no edit field, so FieldName gives nothing for it; its words come from ListName()
    // below.
    EXPECT_EQ(FieldName(F(), *F().ListBox1), "");
    EXPECT_EQ(DisplayName(F(), *F().Memo1), "Result");
    EXPECT_EQ(DisplayName(F(), *F().Memo2), "Total");
    EXPECT_EQ(ListName(), "Time list");
    // Only an empty value adds "blank"; a value such as "0" leaves the bare name.
    EXPECT_EQ(FieldNameRead(FieldName(F(), *F().minedit1), ""), "Time 1 minutes blank");
    EXPECT_EQ(FieldNameRead(FieldName(F(), *F().minedit1), "0"), "Time 1 minutes");
    EXPECT_EQ(DisplayNameRead(DisplayName(F(), *F().Memo1), std::nullopt), "Result");
    EXPECT_EQ(SpokenKeys(F()), "Alt+S sum, Alt+D difference, Alt+A add to list, Alt+L the list, Alt+E delete, Alt+Q quit");
}

TEST_F(SpeechTest, CountsInWords) {
    // Minutes are the whole sixties, the rest seconds: 32767 = 546 * 60 + 7. Only a count of
    // exactly 1 is singular, and zero minutes are still spoken.
    const struct {
        std::int32_t seconds;
        const char *display, *added, *deleted;
    } cases[] = {
        {255, "Result 255 seconds, 4 minutes 15 seconds", "Added 4 minutes 15 seconds", "Deleted 4 minutes 15 seconds"},
        {1, "Result 1 second, 0 minutes 1 second", "Added 0 minutes 1 second", "Deleted 0 minutes 1 second"},
        {0, "Result 0 seconds, 0 minutes 0 seconds", "Added 0 minutes 0 seconds", "Deleted 0 minutes 0 seconds"},
        {61, "Result 61 seconds, 1 minute 1 second", "Added 1 minute 1 second", "Deleted 1 minute 1 second"},
        {32767, "Result 32767 seconds, 546 minutes 7 seconds", "Added 546 minutes 7 seconds",
         "Deleted 546 minutes 7 seconds"},
        // An entry whose value is no number.
        {-1, nullptr, "Added an entry", "Deleted an entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The row without a number has a null display text, which must not be compared as a
        // string.
        if (c.display) {
            EXPECT_EQ(DisplayNameRead(DisplayName(F(), *F().Memo1), c.seconds), c.display);
        }
        EXPECT_EQ(SpokenListChange(true, c.seconds), c.added);
        EXPECT_EQ(SpokenListChange(false, c.seconds), c.deleted);
    }
}

// The focus is in Time 1 seconds; each row is one event.
TEST_F(SpeechTest, WhenAFieldIsSaid) {
    // A row lists the fields whose text changed and the fields that were stepped, then what is
    // said during the event and after it.
    const struct {
        const char* what;
        std::vector<TEdit*> changed, stepped;
        const char *now, *afterwards;
    } cases[] = {
        {"a carry into the minutes: said by name", {F().secedit1, F().minedit1}, {F().secedit1}, "Time 1 minutes 01", ""},
        {"the focused field changed: its value is heard", {F().secedit1}, {F().secedit1}, "", ""},
        {"a step that changed nothing: its text", {}, {F().secedit1}, "", "59"},
        {"another field stepped is not the focused one", {}, {F().minedit2}, "", ""},
        {"typed over, no step", {F().secedit1}, {}, "", ""},
    };
    F().Delivery().MoveFocus(F().secedit1, false);
    // These texts are what the rows expect to hear: "59" from the focused seconds, "01" after the
    // name of the minutes.
    F().secedit1->SetText("59");
    F().minedit1->SetText("01");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, so that a step remembered from one event cannot silence or
        // add words in the next.
        TFieldSpeech speech(F());
        std::string now;
        bool await = false;
        const auto take = [&](const TFieldSpeech::TSaid& s) {
            now += s.Now.English();
            // One call asking to wait is enough; a later call that does not ask must not cancel
            // it.
            await = await || s.AwaitEnd;
        };
        // Changes go in before steps, so Stepped can tell a step that changed its field from one
        // that did not. With no change, the step on Time 1 seconds says nothing now and "59" once
        // the event is over.
        for (TEdit* e : c.changed) take(speech.Changed(*e));
        for (TEdit* e : c.stepped) take(speech.Stepped(*e));
        EXPECT_EQ(now, c.now);
        EXPECT_EQ(await ? speech.EventOver() : "", c.afterwards);
    }
}

TEST_F(SpeechTest, OnlyTheFocusedFieldIsSaidBlankWhenEmptied) {
    F().Delivery().MoveFocus(F().secedit1, false);
    TFieldSpeech speech(F());
    // The test reports the emptying itself and clears no text, so the two answers differ by the
    // focus alone.
    EXPECT_EQ(speech.Emptied(*F().secedit1), "Time 1 seconds blank");
    EXPECT_EQ(speech.Emptied(*F().minedit1), "");
}

}  // namespace
