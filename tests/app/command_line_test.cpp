// Which arguments print and end, and which are left alone.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

// Runs CommandOf over a table of argument lists, each led by the program's name as in argv. Only
// the exact, lower-case long spellings count: --HELP and --help=x still open the window.
TEST(CommandLineTest, HelpAndVersionPrintAndEveryOtherArgumentIsIgnored) {
    const struct {
        std::vector<const char*> args;
        TCommand command;
    } cases[] = {
        {{"tockwise"}, TCommand::OpenWindow},
        {{"tockwise", "--help"}, TCommand::PrintUsage},
        {{"tockwise", "--version"}, TCommand::PrintVersion},
        {{"tockwise", "--version", "--help"}, TCommand::PrintVersion},  // the first decides
        {{"tockwise", "file.txt", "--help"}, TCommand::PrintUsage},
        {{"tockwise", "-platform", "xcb"}, TCommand::OpenWindow},
        {{"tockwise", "-h", "-v", "--HELP", "--help=x", "help", "-help"}, TCommand::OpenWindow},
        {{"tockwise", nullptr}, TCommand::OpenWindow},
    };
    // The size counts the program's name and a null entry too, so the last row passes 2 with a
    // null at index 1. Several rows share a size, so the number printed on failure may not single
    // one out.
    for (const auto& c : cases)
        EXPECT_EQ(CommandOf(static_cast<int>(c.args.size()), c.args.data()), c.command) << c.args.size();
}

}  // namespace
