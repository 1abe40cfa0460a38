// What the command line asks for. "--help" and "--version" print and end
// without a display; every other argument is ignored, and Qt's own
// (-platform, -display ...) are Qt's.
#pragma once

#include <string>

enum class TCommand { OpenWindow, PrintUsage, PrintVersion };

// The first of "--help" and "--version" on the line decides.
TCommand CommandOf(int argc, const char* const* argv);

// The texts printed, in English; the usage is one translatable text.
extern const char* const kUsage;
std::string VersionLine();
