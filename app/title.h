#pragma once

#include <string>
#include <string_view>

// The application title from the bytes of the executable's path, as the
// system reports them: no directory ('/' or '\'), cut before the first '.',
// then made single-byte text (UTF-8 where the bytes are UTF-8, each other
// byte as itself, '?' for a character with no single-byte form), every
// letter after the first in lower case. A name that leaves nothing gives
// "Tockwise".
std::string ApplicationTitle(std::string_view exePath);
