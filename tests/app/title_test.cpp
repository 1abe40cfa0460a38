// The application title from the executable's name.
#include <gtest/gtest.h>

#include "app/title.h"

namespace {

TEST(ApplicationTitleTest, NameWithoutDirectoryAndExtensionLowerCasedAfterTheFirst) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/tockwise", "tockwise"},  // the first character is left as it is
        {"/opt/x/TOCKWISE.EXE", "Tockwise"},
        {"C:\\APPS\\TOCK.WISE.EXE", "Tock"},  // cut before the first "."
        {"TOCKWISE", "Tockwise"},
        {"tockwise", "tockwise"},
        {"Tockwise", "Tockwise"},
        {"", "Tockwise"},  // a name that leaves nothing
        {"/opt/v1.2/TOCKWISE", "Tockwise"},  // a dot in a directory does not cut
        {"C:\\A.B\\TOCK.EXE", "Tock"},
        {"/usr/bin/.TOCK", "Tockwise"},             // nothing before the first "."
        {"/usr/bin/.hidden", "Tockwise"},
        {"/usr/bin/", "Tockwise"},                  // nothing after the last separator
        {"/x/TOCK-WISE_2", "Tock-wise_2"},          // only letters change
        {"/x/\xC4RGER.EXE", "\xC4rger"},            // Latin-1 capitals too
        {"/x/A\xC4\xD6\xDC\xDE\xD7", "A\xE4\xF6\xFC\xFE\xD7"},  // the multiplication sign is no letter
        {"/x/a\xDF", "a\xDF"},                      // sharp s is small already
        // The bytes as the system reports them: UTF-8 is decoded, any other
        // byte stands for itself, and what has no single byte becomes '?'.
        {"/x/\xC3\x84RGER", "\xC4rger"},
        {"/x/T\xFF\xFE\x80K", "T\xFF\xFE\x80k"},
        {"/x/\xE2\x82\xACURO", "?uro"},
        {"/x/\xF0\x9F\x98\x80.bin", "?"},
        {"/x/\xC3", "\xC3"},  // a sequence cut short
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

}  // namespace
