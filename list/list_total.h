// The entries of the time list and their total. Plain functions on texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// " mm:ss" from the two field texts, each in the form the field shows once left.
std::string ListEntry(std::string_view minutes, std::string_view seconds);
// Minutes times 60 plus seconds of one entry, read at characters 2-3 and 5-6.
std::int32_t EntrySeconds(std::string_view entry);
// The total of all entries, in full.
std::int32_t ListTotal(const std::vector<std::string>& entries);
