// How a count of seconds is shown: " sec." under the box, and minutes and
// two-digit seconds in line 1 of the box.
#pragma once

#include <cstdint>
#include <string>

#include "model/text.h"

std::string SecondsCaption(std::int32_t count);  // "255 sec."
TText SecondsCaptionText(std::int32_t count);     // the same, to translate
std::string DurationLine(std::int32_t count);    // " 4 : 15"
