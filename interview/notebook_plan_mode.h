#pragma once
// The notebooks' side of a switch of plan mode: while any notebook is open
// its hooks are installed; a switch lays out the tabs of the notebook the
// user works in (the one in the active view) again, and a RapidoPlan that
// becomes a Full Plan explains first what changes (3135). The refusal of a
// RapidoPlan is explained by the page that offered it.

class CBookWnd;

// Every notebook, from its making to its end.
void AddOpenNotebook(CBookWnd* book);
void RemoveOpenNotebook(CBookWnd* book);
