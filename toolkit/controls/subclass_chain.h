#pragma once
// The window-subclass chain: up to 200 windows on which several independent
// procedures can be installed and taken out again in any order. Each
// installed procedure hands what it does not handle to SubclassChainCallPrev.
// A window's row lives from its first installation until WM_DESTROY reaches
// the window's own procedure through SubclassChainCallPrev, or until the last
// installed procedure is removed and the own procedure is back.

#include "platform/win/window.h"

constexpr int kSubclassChainRows = 200;

// Installs proc on hwnd; 0 (and nothing changed) when every row is in use or
// no chain node can be allocated.
BOOL SubclassChainAdd(HWND hwnd, WNDPROC proc);
// What the procedure that proc replaced answers; 0 when hwnd or proc is not in
// the chain or proc was taken out.
LRESULT SubclassChainCallPrev(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Takes proc out of hwnd's chain; nothing when either is not there.
void SubclassChainRemove(HWND hwnd, WNDPROC proc);

// Whether hwnd holds a row, and how many rows are in use: for diagnostics.
bool SubclassChainHasRow(HWND hwnd);
int SubclassChainUsedRows();
