// The box that shows an error no handler caught.
#pragma once

#include <string>

class Exception;

// Modal: the message and ".", the title (at most 63 characters) as caption.
void ShowErrorBox(const std::string& title, const Exception& e);
