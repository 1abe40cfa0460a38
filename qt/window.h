// The main window on screen: the one start-up of the window with the Qt
// view and its accessibility. The program, the tests, the fuzzer and the
// benchmarks all open it this way.
#pragma once

#include <memory>
#include <string>

#include "app/startup.h"

std::unique_ptr<TForm1> OpenMainWindow(TStartup startup);

// The primary screen's density and area, and the window's face measured on it.
TScreenInfo PrimaryScreenInfo();
// The advance of a caption as it is shown, in the user's language.
int CaptionWidth(const TFont& font, const std::string& caption);
