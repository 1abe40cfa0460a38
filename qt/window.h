// The main window on screen: the one start-up of the window with the Qt
// view and its accessibility. The program, the tests, the fuzzer and the
// benchmarks all open it this way.
#pragma once

#include <memory>

#include "app/startup.h"

std::unique_ptr<TForm1> OpenMainWindow(TStartup startup);

// The primary screen's density and area, and the window's face measured on it.
TScreenInfo PrimaryScreenInfo();
