/*
 * Formats a count of seconds as a translatable caption, its English text, or a padded minutes
 * line.
 */
#include "calc/duration.h"

TText SecondsCaptionText(std::int32_t count) {
    return TText("Display", TW_TEXT("Display", "%1 sec."), {TText::Plain(std::to_string(count))});
}

std::string SecondsCaption(std::int32_t count) { return SecondsCaptionText(count).English(); }

std::string DurationLine(std::int32_t count) {
    const std::int32_t minutes = count / 60;  // truncates toward zero
    // The remainder keeps the count's sign: 65 leaves "5", padded below to "05", while -75 gives
    // minutes -1 and "-15".
    std::string seconds = std::to_string(count - minutes * 60);
    while (seconds.size() < 2) seconds.insert(seconds.begin(), '0');
    return " " + std::to_string(minutes) + " : " + seconds;
}
