// The one way the main window comes up, for the program and for everything
// that drives it: built from its layout, its handlers bound, its view made,
// OnCreate raised, shown at its place with the first focus.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/build.h"

struct TStartup {
    TScreenInfo Screen;
    std::string Title;  // the application title, the window's icon text
    std::function<void(const Exception&)> ShowError;
    // The view that draws the window; none gives a window with no view.
    std::function<std::unique_ptr<TView>(TForm1&)> MakeView;
};

std::unique_ptr<TForm1> StartMainWindow(const TStartup& startup);

// The desktop's density changed while the window runs: laid out anew for
// the screen, the window keeping its place.
void RelayMainWindow(TForm1& form, const TScreenInfo& screen);

// The frame round the window became known only once it was shown (where
// the toolkit draws it itself): the window is laid out anew at its density
// where it comes near the screen's edges and that frame is not the one it
// was laid out with.
void FrameKnown(TForm1& form, TScreenInfo screen);
