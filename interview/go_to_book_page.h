#pragma once
// How the rest of the program opens a page of a plan's notebook (the
// results' drill-down among them): the current plan's notebook shown (the
// main frame opens or brings forward its notebook window, through the hook
// the application installs), the section and page of that page class and
// row parameter opened, and, when the item is not null, message 0x541 sent
// to the page with the plan object to select.

#include <functional>

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

class CBookWnd;
class CMoxDoc;

// Shows the plan's notebook and answers it; null when it cannot.
using ShowNotebookHook = std::function<CBookWnd*(CMoxDoc* plan)>;
// Returns the hook installed before.
ShowNotebookHook SetShowNotebookHook(ShowNotebookHook hook);

// FALSE without a hook, a notebook, or when the page is not shown (a page
// on the way refused to be left).
BOOL GoToBookPage(CMoxDoc* plan, const CRuntimeClass* pageClass, DWORD parameter, CObject* item);
