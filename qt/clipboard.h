// The clipboard's text for a paste into a field.
#pragma once

#include <optional>

#include <QString>

// Nothing when the clipboard has no text or cannot be read.
std::optional<QString> ClipboardText();
