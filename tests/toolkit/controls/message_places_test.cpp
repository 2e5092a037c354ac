// Filling the "%s" places of the controls' messages.

#include "toolkit/controls/message_places.h"

#include <gtest/gtest.h>

namespace {

// Each place takes one argument, left to right, and a "%s" inside an argument is never filled in
// turn: "%s" and "9" give "between '%s' and '9'.". An empty argument still uses up its place, and
// arguments without a place are dropped.
TEST(MessagePlaces, FillsThePlacesInOrder) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
        const char* filled;
    } const cases[] = {
        {"between '%s' and '%s'.", "1/1900", "12/2086", "between '1/1900' and '12/2086'."},
        {"'%s' is not a date.", "abc", "", "'abc' is not a date."},
        {"'%s' is not a date.", "a%sb", "", "'a%sb' is not a date."},  // a typed "%s" stays
        {"between '%s' and '%s'.", "%s", "9", "between '%s' and '9'."},
        {"between '%s' and '%s'.", "0", "", "between '0' and ''."},
        {"no places", "x", "y", "no places"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaces(c.text, c.first, c.second), c.filled) << c.text;
}

}  // namespace
