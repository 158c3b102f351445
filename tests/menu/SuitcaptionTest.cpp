/*
 * Runs the caption wrapper over a table of texts and widths: at width 9, "one two" fits in 7
 * characters, but adding " three" would make 13, so a new line starts there.
 */
#include <gtest/gtest.h>

#include "game/menu/Suitcaption.h"

namespace ws {
namespace {

TEST(Suitcaption, LinesBreakAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        size_t width;
        const char* wrapped;
    } cases[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"averyveryverylongword next", 5, "averyveryverylongword\nnext"},  // a long word keeps its own line
        {"  spaced   out  ", 20, "spaced out"},
        {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Suitcaption::wrap(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace ws
