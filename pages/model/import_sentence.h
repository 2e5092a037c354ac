#pragma once
// The pages' sentences that tell the user how to bring data in from the
// finance program ("To import from ..., click Import.") are true only while
// the program is installed and the Import button works.

#include <string>
#include <string_view>

// The page's instructions without the sentence that ends in "click Import.";
// sentences are separated by two spaces, as the pages write them.
std::string DropImportSentence(std::string_view text);
