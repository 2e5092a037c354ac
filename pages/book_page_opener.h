#pragma once
// How a page opens another page of the notebook, as the drill-down does:
// the plan's notebook shown, the page of that class and row parameter
// opened (after the page shown validates and commits), and the plan object
// item, when not 0, selected on it. The notebook installs the opener; until
// then nothing opens (FALSE).

#include <functional>

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

using BookPageOpener = std::function<BOOL(const CRuntimeClass* pageClass, DWORD parameter, LPARAM item)>;

// Returns the opener installed before.
BookPageOpener SetBookPageOpener(BookPageOpener opener);
BOOL OpenBookPage(const CRuntimeClass* pageClass, DWORD parameter, LPARAM item);
