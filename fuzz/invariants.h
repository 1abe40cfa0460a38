// What must hold of the main window after every input, whichever fuzzer
// drives it: on the model alone, no Qt. Each check returns what is wrong,
// or "" when it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TForm1;
class TListBox;

// Runs an input: no exception escapes it.
std::string EscapeProblem(const std::function<void()>& input);

// An entry of the list: " mm:ss".
bool IsEntry(const std::string& e);
// The list's total from its entries, minutes times 60 plus seconds: in
// full, or in 16 bits without sign.
std::int64_t EntriesTotal(const TListBox& list, bool sixteenBits = false);

// The four fields hold two characters at most.
std::string FieldsProblem(const TForm1& f);
// Both boxes hold two lines, the first empty, with no line break.
std::string BoxesProblem(const TForm1& f);
// At most the capacity of entries; from entry `from` on, each " mm:ss".
std::string EntriesProblem(const TListBox& list, int from = 0);
// Each display's two labels alike, and the result box showing the count its
// caption shows.
std::string DisplaysProblem(const TForm1& f);
// The total display shows the entries' total.
std::string TotalProblem(const TForm1& f, bool sixteenBits = false);
