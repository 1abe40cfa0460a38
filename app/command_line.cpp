/*
 * Turns the arguments into one of three commands and holds the texts that the two printing
 * commands show. CommandOf only classifies; printing and ending are left to its caller.
 */
#include "app/command_line.h"

#include <string_view>

#include "model/text.h"

#ifndef TOCKWISE_VERSION
// Used when the build defines no version. A build that does must define it as a string, because
// VersionLine appends it to one.
#define TOCKWISE_VERSION "unknown"
#endif

TCommand CommandOf(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // A string_view made from a null pointer is undefined behaviour, so a null entry is passed
        // over.
        if (!argv[i]) continue;
        const std::string_view arg = argv[i];
        if (arg == "--help") return TCommand::PrintUsage;
        if (arg == "--version") return TCommand::PrintVersion;
    }
    // Also the answer for an empty line, where argc is 0 or 1 and the loop never runs.
    return TCommand::OpenWindow;
}

const char* const kUsage = TW_TEXT("Usage",
    "Usage: tockwise [--help | --version]\n"
    "Adds and subtracts two durations in minutes and seconds, and keeps a list\n"
    "of durations with their total.\n"
    "\n"
    "Keys in the window:\n"
    "  0 to 9               digits into the field with the focus\n"
    "  Tab, Shift+Tab       the next or previous field\n"
    "  Up, Down             step the field by one\n"
    "  Page Up, Page Down   step the field by ten\n"
    "  Alt+S                Sum\n"
    "  Alt+D                Difference\n"
    "  Alt+A                Add to list >>\n"
    "  Alt+E                Delete\n"
    "  Alt+Q                Quit\n"
    "  Alt+L                the list, where Up and Down select an entry\n"
    "\n"
    "  --help               print this help and end\n"
    "  --version            print the version and end\n");

std::string VersionLine() { return std::string("tockwise ") + TOCKWISE_VERSION + "\n"; }
