/*
 * Replaces at most the first two places, since the loop runs once per value; a third stays as
 * text.
 */
#include "toolkit/controls/message_places.h"

#include <initializer_list>

std::string FillPlaces(std::string text, std::string_view first, std::string_view second) {
    std::size_t at = 0;
    for (const std::string_view value : {first, second}) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}
