#pragma once
// The controls' messages name the refused text or the allowed range through
// "%s" places ("Please enter a date between '%s' and '%s'.").

#include <string>
#include <string_view>

// Fills the "%s" places of a text in order with the values; places beyond the
// values given become empty. A value is never searched again, so a typed text
// holding "%s" is shown as typed.
std::string FillPlaces(std::string text, std::string_view first, std::string_view second = {});
