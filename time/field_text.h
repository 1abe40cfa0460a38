// Text rules of the four time fields. Plain functions, no window involved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/types.h"

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Brings any text to exactly two digits: padded with "0" in front, cut to
// two characters, and each non-digit replaced by '0'.
std::string NormalizeField(std::string_view text);

// Decimal, or hexadecimal after '$', with an optional sign after leading
// blanks; anything else raises EConvertError naming the whole text.
std::int32_t TextToInteger(std::string_view text);
