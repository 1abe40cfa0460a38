// Writes down, in log, "Enter NAME" and "Exit NAME" for every OnEnter and
// OnExit of the form and its windowed controls, after their own handlers'
// turn comes. Standard C++ only, for the model's tests and the window's.
#pragma once

#include <string>
#include <vector>

class TForm;

void TraceFocusOf(TForm& form, std::vector<std::string>& log);
