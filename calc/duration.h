// How a count of seconds is shown: " sec." under the box, and minutes and
// two-digit seconds in line 1 of the box.
#pragma once

#include <cstdint>
#include <string>

std::string SecondsCaption(std::int32_t count);  // "255 sec."
std::string DurationLine(std::int32_t count);    // " 4 : 15"
