#pragma once
// Day dates as typed and shown in date fields: "06/15/99" for 1999 and
// "06/15'05" for 2005 (month first; day first swaps the two), with the
// regional separator.

#include <optional>
#include <string>
#include <string_view>

#include "core/packed_date.h"
#include "core/regional.h"

// The text of a date: empty for the empty date; nullopt for an invalid one.
std::optional<std::string> FormatPackedDate(PackedDate date,
                                            const CRegionalSettings& regional = ProgramRegionalSettings());

// Reads a typed date: blanks are ignored; an empty text is the empty date.
// Accepted forms (month first, "/"): "6/15/05" (1905), "6/15/2005",
// "6/15/'05" and "6/15'05" (2005), digits alone ("061505", "06152005"), and
// month and day alone ("0615", "6/15"), which take the current year. Every
// field must be digits only; nullopt when the text is no valid date.
std::optional<PackedDate> ParsePackedDate(std::string_view text,
                                          const CRegionalSettings& regional = ProgramRegionalSettings());

// Whether the text is a date; answerWhenEmpty for an empty text.
bool IsValidDateText(std::string_view text, bool answerWhenEmpty,
                     const CRegionalSettings& regional = ProgramRegionalSettings());
