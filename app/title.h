#pragma once

#include <string>
#include <string_view>

// The application title from the executable's path: no directory ('/' or
// '\'), cut before the first '.', every letter after the first in lower case.
std::string ApplicationTitle(std::string_view exePath);
