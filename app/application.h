// The application object: its title, hint settings and error box, and the
// start-up of the program around the main window.
#pragma once

#include <string>

#include "window/hint.h"

class TForm;
class Exception;

class TApplication {
public:
    explicit TApplication(std::string title) : Title(std::move(title)) {}
    const std::string Title;
    THintSettings Hints;  // 800 ms, pale yellow, the small sans-serif face at 8 points

    // The modal box for an error no handler caught.
    void ShowException(const Exception& e) const;
    // Gives a form the application's title, icon, hints and error box.
    void Attach(TForm& form) const;
};

// The program: builds the main window, shows it, and runs until it closes.
int RunTockwise(int argc, char** argv);
