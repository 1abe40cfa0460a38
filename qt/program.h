// The program: the application, the main window, and the event loop until
// the window closes.
#pragma once

int RunTockwise(int argc, char** argv);
