#include <gtest/gtest.h>

#include <string>

#include "core/resource_name.h"

namespace {

struct QuoteCase {
    std::string name;
    std::string quoted;
    const char* why;
};

TEST(ResourceName, QuotesNamesThatHaveNoQuotes) {
    const std::string longName(300, 'N');
    const QuoteCase cases[] = {
        {"name", "\"name\"", "a plain name gets both quotes"},
        {"\"name\"", "\"name\"", "a quoted name stays"},
        {longName, "\"" + longName + "\"", "a long name is quoted whole"},
        {"", "\"\"", "an empty name is two quotes"},
        {"\"", "\"\"\"", "a lone quote is not a quoted name"},
        {"\"open", "\"\"open\"", "a quote at one end only is part of the name"},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(QuoteResourceName(c.name), c.quoted);
    }
}

}  // namespace
