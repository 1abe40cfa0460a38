#include "list/list_total.h"

#include "time/field_text.h"

namespace {
// Characters [pos, pos + 2) of an entry, or as many of them as it has.
std::string_view Part(std::string_view entry, size_t pos) {
    return pos < entry.size() ? entry.substr(pos, 2) : std::string_view();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string ListEntry(std::string_view minutes, std::string_view seconds) {
    return " " + NormalizeField(minutes) + ":" + NormalizeField(seconds);
}

// Every entry that Add makes has digits at 1-2 and 4-5: those are read as
// they stand, which is what the full conversion gives for two digits, and
// keeps a pass over a full list cheap.
std::int32_t EntrySeconds(std::string_view e) {
    if (e.size() >= 6 && IsDigit(e[1]) && IsDigit(e[2]) && IsDigit(e[4]) && IsDigit(e[5]))
        return ((e[1] - '0') * 10 + (e[2] - '0')) * 60 + (e[4] - '0') * 10 + (e[5] - '0');
    return TextToInteger(Part(e, 1)) * 60 + TextToInteger(Part(e, 4));
}

std::int32_t ListTotal(const std::vector<std::string>& entries) {
    std::int32_t total = 0;  // at most 32767 entries of 99:99: well inside 32 bits
    for (const std::string& e : entries) total += EntrySeconds(e);
    return total;
}
