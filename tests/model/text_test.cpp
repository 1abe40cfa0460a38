// A text as the program says it in English: its template with the
// arguments put in once, and the counted ones in singular or plural.
#include <gtest/gtest.h>

#include "model/text.h"

namespace {

TEST(TextTest, EnglishFillsTheTemplateOnce) {
    const TText seconds1 = TText::Counted("C", "%n second(s)", 1);
    const TText seconds0 = TText::Counted("C", "%n second(s)", 0);
    const struct {
        TText text;
        const char* english;
    } cases[] = {
        {TText::Plain("12"), "12"},
        {TText("C", "Sum"), "Sum"},
        {TText("C", "'%s' is not a valid integer value", {TText::Plain("x")}), "'x' is not a valid integer value"},
        {TText("C", "'%s' is not a valid integer value", {TText::Plain("%s%1")}), "'%s%1' is not a valid integer value"},
        {TText("C", "%2 before %1", {TText::Plain("a"), TText::Plain("b")}), "b before a"},
        {TText("C", "100% of %1", {TText::Plain("it")}), "100% of it"},
        {TText("C", "%1 and %3", {TText::Plain("a")}), "a and %3"},  // no such argument: left as written
        {seconds1, "1 second"},
        {seconds0, "0 seconds"},
        {TText::Counted("C", "%n minute(s)", -1), "-1 minutes"},
        {TText("C", "%1, %2", {seconds1, TText("C", "%1 %2", {seconds0, TText::Plain("\xE9")})}),
         "1 second, 0 seconds \xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text.English(), c.english);
}

}  // namespace
