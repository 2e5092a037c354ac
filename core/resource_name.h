#pragma once
// Resource names that come from outside the code (the partner file, an HTML
// page) or are built in code are looked up with a double quote at each end,
// as the resource scripts spell every named picture, icon and page.

#include <string>
#include <string_view>

// The name with a double quote added at each end, unless it already has
// both; any length, never cut.
std::string QuoteResourceName(std::string_view name);
