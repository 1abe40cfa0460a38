// What the program needs of the system and the display it starts on. When
// something is missing (descriptors, memory, a platform plugin, a display,
// colours), the program ends with one line on stderr saying what, and exit
// code 1: no abort, no core, no advice on reinstalling.
#pragma once

// First thing in the program: the limits on file descriptors and memory.
void CheckLimits();

// Right before QApplication is constructed, with main's arguments: refuses
// a platform list with neither X11 nor Wayland in it (the others in a list
// are left out), tries X11 alone when a Wayland compositor Qt was not told
// to use never answers, and watches Qt connect.
void GuardDisplayConnection(int argc, char** argv);

// Right after the QApplication constructor has returned.
void DisplayConnected();

// With the application up: the screen has colours enough to draw on.
void CheckScreen();
