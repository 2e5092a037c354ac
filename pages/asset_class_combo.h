#pragma once
// The drop-down of the application's built-in asset classes that the
// investment pages share: filled in table order, a text found in it naming
// the class of its entry.

#include <optional>
#include <string>

#include "core/asset_class_ref.h"
#include "platform/win/win_types.h"

void FillBuiltInClasses(HWND combo);
// The class of the entry whose text equals the text; none when no entry does.
std::optional<AssetClassRef> BuiltInClassNamed(HWND combo, const std::string& text);
