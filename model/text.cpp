/*
 * Builds texts that are either plain characters or a marked template, and renders them in English.
 * English settles the plural first, renders the arguments recursively, then leaves the
 * placeholders to FillTemplate.
 */
#include "model/text.h"

TText TText::Plain(std::string characters) {
    TText t;
    t.plain_ = std::move(characters);
    return t;
}

TText::TText(const char* context, const char* source, std::vector<TText> args)
    : context_(context), source_(source), args_(std::move(args)) {}

TText TText::Counted(const char* context, const char* source, std::int32_t count) {
    TText t(context, source);
    t.counted_ = true;
    t.count_ = count;
    return t;
}

std::string TText::English() const {
    if (!Marked()) return plain_;
    std::string source = source_;
    if (counted_) {
        const std::string plural = count_ == 1 ? "" : "s";
        // Ends because neither replacement contains "(s)" itself; a count of 0 takes the "s" as 2
        // does.
        for (size_t at; (at = source.find("(s)")) != std::string::npos;) source.replace(at, 3, plural);
    }
    std::vector<std::string> args;
    args.reserve(args_.size());
    for (const TText& a : args_) args.push_back(a.English());
    return FillTemplate(source, args, std::to_string(count_));
}

std::string FillTemplate(const std::string& source, const std::vector<std::string>& args, const std::string& count) {
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (source[i] == '%') {
            // An index of args.size() means no such argument: with two arguments "%2" gives 1 and
            // is filled, while "%3" gives 2 and stays as written.
            size_t k = args.size();
            if (next == 's') k = 0;
            if (next >= '1' && next <= '9') k = static_cast<size_t>(next - '1');
            if (k < args.size()) {
                out += args[k];
                ++i;
                continue;
            }
            if (next == 'n') {
                out += count;
                ++i;
                continue;
            }
        }
        // Ordinary characters land here, and so does a "%" at the very end, where next is '\0'.
        out.push_back(source[i]);
    }
    return out;
}
