#pragma once
// What an HTML view loads for a partner's workbook value (a page's panel
// text, the workbook pop-up, an expert topic): a file of the program's
// folder or a page of the co-branding library.
//
// The value comes from the partner file, so it may only name a file in the
// program's own folder: a name ending in ".HTM" (any case) that is a plain
// file name becomes its full path there; any other name is a resource of
// the co-branding library, looked up quoted by the view. A name with a
// folder separator or "..", or one that holds ".HTM" without ending in it
// (which the view would take for a file), gives nothing.

#include <optional>
#include <string>
#include <string_view>

// The name a view's LoadDocument takes; nothing for an empty or refused
// value, or for a file when the program's folder is unknown. The folder is
// given with its final "/" (ProgramFolder()).
std::optional<std::string> WorkbookDocumentName(std::string_view value, const std::string& programFolder);
