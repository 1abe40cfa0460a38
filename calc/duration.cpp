/*
 * Formats second counts as display text, negative ones included.
 */
#include "calc/duration.h"

std::string SecondsCaption(std::int32_t count) { return std::to_string(count) + " sec."; }

std::string DurationLine(std::int32_t count) {
    const std::int32_t minutes = count / 60;  // truncates toward zero
    // The remainder keeps the count's sign: -65 gives " -1 : -5".
    std::string seconds = std::to_string(count - minutes * 60);
    while (seconds.size() < 2) seconds.insert(seconds.begin(), '0');
    return " " + std::to_string(minutes) + " : " + seconds;
}
