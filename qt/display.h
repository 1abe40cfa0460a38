// Connecting to the X display. When there is none, when it refuses us or
// when it never answers, the program ends with one line on stderr naming the
// display, and exit code 1: no abort, no core, no advice on reinstalling.
#pragma once

// Right before QApplication is constructed, with main's arguments. Does
// nothing when the program runs on a platform other than X11.
void GuardDisplayConnection(int argc, char** argv);

// Right after the QApplication constructor has returned.
void DisplayConnected();
