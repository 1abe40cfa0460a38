/*
 * Recomputes what the window model should hold and compares it with what it does hold, returning
 * text for the first mismatch met. Nothing here aborts or keeps state between calls; the caller
 * decides what a problem leads to. TotalProblem depends on EntriesTotal, which reads entries by
 * position, so they must already have the form IsEntry accepts.
 */
#include "fuzz/invariants.h"

#include <cstdlib>
#include <exception>

#include "calc/duration.h"
#include "fuzz/quote.h"
#include "model/form1.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string EscapeProblem(const std::function<void()>& input) {
    try {
        input();
    } catch (const std::exception& e) {
        return std::string("an exception escaped: ") + e.what();
    } catch (...) {
        return "an exception of unknown type escaped";
    }
    return {};
}

// Digits are checked but not their range, so " 99:99" passes and counts as 99 * 60 + 99 = 6039
// seconds.
bool IsEntry(const std::string& e) {
    return e.size() == 6 && e[0] == ' ' && IsDigit(e[1]) && IsDigit(e[2]) && e[3] == ':' && IsDigit(e[4]) &&
           IsDigit(e[5]);
}

std::int64_t EntriesTotal(const TListBox& list, bool sixteenBits) {
    std::int64_t total = 0;
    for (const std::string& e : list.Entries())
        total += ((e[1] - '0') * 10 + (e[2] - '0')) * 60 + (e[4] - '0') * 10 + (e[5] - '0');
    // In 16 bits the total wraps: entries adding up to 65537 give 1.
    return sixteenBits ? total % 65536 : total;
}

std::string FieldsProblem(const TForm1& f) {
    for (const TEdit* e : {f.minedit1, f.secedit1, f.minedit2, f.secedit2})
        if (e->Text().size() > 2) return e->Name + " holds " + Quote(e->Text());
    return {};
}

std::string BoxesProblem(const TForm1& f) {
    for (const TMemo* m : {f.Memo1, f.Memo2}) {
        const auto& lines = m->Lines();
        if (lines.size() != 2) return m->Name + " holds " + std::to_string(lines.size()) + " lines";
        if (!lines[0].empty()) return m->Name + " line 0 is " + Quote(lines[0]);
        if (lines[1].find_first_of("\r\n") != std::string::npos) return m->Name + " line 1 has a line break";
    }
    return {};
}

std::string EntriesProblem(const TListBox& list, int from) {
    const int n = list.Count();
    if (n < 0 || n > TListBox::Capacity) return "entry count " + std::to_string(n);
    // A caller may pass the count minus two, which is negative for a short list; `from` equal to
    // the count checks no entry.
    for (int i = std::max(0, from); i < n; ++i)
        if (!IsEntry(list.EntryAt(i))) return "entry " + std::to_string(i) + " is " + Quote(list.EntryAt(i));
    return {};
}

std::string DisplaysProblem(const TForm1& f) {
    if (f.Label23->Caption() != f.Label24->Caption()) return "the total's two labels differ";
    if (f.Label19->Caption() != f.Label20->Caption()) return "the result's two labels differ";
    if (const std::string& r = f.Label19->Caption(); !r.empty()) {
        // strtol stops at the first character that is no digit, so the caption is rebuilt from the
        // number and compared whole. The range test comes first, keeping the casts below from
        // changing the value.
        const long n = std::strtol(r.c_str(), nullptr, 10);
        if (n < -32768 || n > 32767 || r != SecondsCaption(static_cast<std::int32_t>(n)) ||
            f.Memo1->Lines().size() < 2 || f.Memo1->Lines()[1] != DurationLine(static_cast<std::int32_t>(n)))
            return "the result shows " + Quote(r) + " and " + Quote(f.Memo1->Lines().back());
    }
    return {};
}

std::string TotalProblem(const TForm1& f, bool sixteenBits) {
    const auto total = static_cast<std::int32_t>(EntriesTotal(*f.ListBox1, sixteenBits));
    // A box with fewer than two lines counts as an empty line, so it is reported as a mismatch
    // instead of being read past its end.
    const std::string& line = f.Memo2->Lines().size() > 1 ? f.Memo2->Lines()[1] : std::string();
    if (f.Label23->Caption() == SecondsCaption(total) && line == DurationLine(total)) return {};
    return "the total display shows " + Quote(f.Label23->Caption()) + " and " + Quote(line) + " with " +
           std::to_string(f.ListBox1->Count()) + " entries that add up to " + std::to_string(total);
}
