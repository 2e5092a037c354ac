#pragma once
// The notebook's part of a plan's desk top: each section's saved tab and
// page, and the notebook's current tab, kept by the plan file in its
// CDeskTopBook (section i in pair i, the tab in option 0).

#include "platform/win/win_types.h"

class CBookWnd;
class CDeskTopBook;

// Before a save: the notebook's state into the book, marked recorded.
void CaptureNotebookState(CDeskTopBook& desk, const CBookWnd& book);
// After an open: nothing (FALSE) unless the book was recorded; else every
// section's position, then the recorded tab when it can be selected.
// TRUE when that tab is shown.
BOOL RestoreNotebookState(const CDeskTopBook& desk, CBookWnd& book);
