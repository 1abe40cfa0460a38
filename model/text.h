// A text the user sees or hears, kept as it was made so that a view can
// translate it. Every such text is marked where it is written, with the
// context a translator finds it under (Qt's lupdate reads TW_TEXT as
// QT_TRANSLATE_NOOP and TW_COUNTED as QT_TRANSLATE_N_NOOP). The program
// works on the English; the view translates the template, then puts the
// arguments in.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#define TW_TEXT(context, text) text
// A text with a count: "%n" is the number, and "(s)" is "" after 1 and "s"
// after any other number in English.
#define TW_COUNTED(context, text) text

class TText {
public:
    TText() = default;
    // Characters shown as they stand: a number, what a field holds.
    static TText Plain(std::string characters);
    // A marked template: "%1" to "%9" (or "%s" for the first) are its
    // arguments, each a text of its own.
    TText(const char* context, const char* source, std::vector<TText> args = {});
    static TText Counted(const char* context, const char* source, std::int32_t count);

    bool Marked() const { return context_ != nullptr; }
    const char* Context() const { return context_; }
    const char* Source() const { return source_; }
    bool IsCounted() const { return counted_; }
    std::int32_t Count() const { return count_; }
    const std::string& Characters() const { return plain_; }
    const std::vector<TText>& Args() const { return args_; }

    // As the program says it in English.
    std::string English() const;
    bool Empty() const { return !Marked() && plain_.empty(); }
    // Compared as they read in English.
    bool operator==(const std::string_view english) const { return English() == english; }
    friend std::ostream& operator<<(std::ostream& o, const TText& t) { return o << t.English(); }

private:
    const char* context_ = nullptr;
    const char* source_ = nullptr;
    bool counted_ = false;
    std::int32_t count_ = 0;
    std::string plain_;
    std::vector<TText> args_;
};

// A template's text with its arguments put in, in one pass: "%1" to "%9"
// and "%s" (the first), "%n" the count; an argument's own "%" stays.
std::string FillTemplate(const std::string& source, const std::vector<std::string>& args, const std::string& count);
