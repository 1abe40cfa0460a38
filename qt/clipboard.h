// Reading the clipboard for a paste into a short field. QClipboard::text()
// on X11 waits 5 s per try for an owner that does not answer, with the
// window frozen, and reads the whole clipboard however large it is.
#pragma once

#include <chrono>
#include <optional>

#include <QString>

// The clipboard's text, of which only the first maxBytes bytes are read
// (whole characters only). An empty text when the clipboard holds no text;
// nothing when its owner did not answer within `wait`.
std::optional<QString> ReadClipboardText(int maxBytes = 256,
                                         std::chrono::milliseconds wait = std::chrono::milliseconds(1000));
