/*
 * Wraps a resource name in double quotes unless it already carries them.
 */
#include "core/resource_name.h"

std::string QuoteResourceName(std::string_view name) {
    // A lone quote is both front and back, so the length check is needed.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return std::string(name);
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}
