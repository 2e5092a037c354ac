/*
 * Keeps a fixed table with one row per subclassed window, each row holding a linked list of the
 * procedures installed on it. Adding a procedure records the one it replaces, and
 * SubclassChainCallPrev uses that record to pass a message down towards the window's own
 * procedure. Removing one either relinks the node above it or puts the earlier procedure back on
 * the window. The table and its lists are shared without a lock.
 */
#include "toolkit/controls/subclass_chain.h"

#include "toolkit/controls/global_block.h"

namespace {

// Nodes stand in installation order. A node whose previous procedure is null
// was taken out and stays in place so that it can be installed again.
struct ChainNode {
    // The procedure to call next; null while this node is taken out.
    WNDPROC previous;
    WNDPROC installed;
    ChainNode* next;
};

struct ChainRow {
    HWND hwnd;    // null: a free row
    WNDPROC own;  // the window's procedure before the first installation
    ChainNode* first;
};

// Allocated zeroed on first use and kept for the whole run.
ChainRow* g_rows = nullptr;

ChainRow* FindRow(HWND hwnd) {
    // A null hwnd is refused because it would match a free row.
    if (!g_rows || !hwnd) return nullptr;
    for (int i = 0; i < kSubclassChainRows; ++i) {
        if (g_rows[i].hwnd == hwnd) return &g_rows[i];
    }
    return nullptr;
}

ChainNode* FindNode(const ChainRow* row, WNDPROC proc) {
    for (ChainNode* n = row->first; n; n = n->next) {
        if (n->installed == proc) return n;
    }
    return nullptr;
}

// Frees the taken-out nodes along with the rest, then clears hwnd, which makes the row available
// again.
void SubclassChainFreeSlot(ChainRow* row) {
    ChainNode* n = row->first;
    while (n) {
        ChainNode* next = n->next;
        FreeGlobalBlock(n);
        n = next;
    }
    row->hwnd = nullptr;
    row->own = nullptr;
    row->first = nullptr;
}

ChainNode* SubclassChainNewNode(HWND hwnd, WNDPROC proc) {
    auto* node = static_cast<ChainNode*>(AllocGlobalBlock(sizeof(ChainNode)));
    if (!node) return nullptr;
    // Must be read before SubclassWindowProc below, which replaces the window's current procedure.
    node->previous = GetWindowProc(hwnd);
    node->installed = proc;
    node->next = nullptr;
    SubclassWindowProc(hwnd, proc);
    return node;
}

BOOL SubclassChainInstall(ChainRow* row, HWND hwnd, WNDPROC proc) {
    if (!row->first) {
        row->own = GetWindowProc(hwnd);
        row->first = SubclassChainNewNode(hwnd, proc);
        return row->first ? TRUE : FALSE;
    }
    if (ChainNode* node = FindNode(row, proc)) {
        // A procedure still in place is not installed twice. One that was taken out goes back on
        // top, so its previous procedure is read afresh from the window.
        if (!node->previous) {
            node->previous = GetWindowProc(hwnd);
            SubclassWindowProc(hwnd, proc);
        }
        return TRUE;
    }
    ChainNode* last = row->first;
    while (last->next) last = last->next;
    last->next = SubclassChainNewNode(hwnd, proc);
    return last->next ? TRUE : FALSE;
}

}  // namespace

BOOL SubclassChainAdd(HWND hwnd, WNDPROC proc) {
    if (!hwnd || !proc || !IsWindow(hwnd)) return FALSE;
    if (!g_rows) {
        g_rows = static_cast<ChainRow*>(AllocGlobalBlock(sizeof(ChainRow) * kSubclassChainRows));
        if (!g_rows) return FALSE;
    }
    if (ChainRow* row = FindRow(hwnd)) return SubclassChainInstall(row, hwnd, proc);
    for (int i = 0; i < kSubclassChainRows; ++i) {
        ChainRow& row = g_rows[i];
        if (row.hwnd) continue;
        row.hwnd = hwnd;
        if (SubclassChainInstall(&row, hwnd, proc)) return TRUE;
        // A row whose first node could not be made holds nothing worth keeping.
        SubclassChainFreeSlot(&row);
        return FALSE;
    }
    return FALSE;
}

LRESULT SubclassChainCallPrev(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ChainRow* row = FindRow(hwnd);
    if (!row) return 0;
    ChainNode* node = FindNode(row, proc);
    if (!node || !node->previous) return 0;
    // Only WM_DESTROY on its way to the window's own procedure ends the chain; other messages are
    // simply passed on.
    if (msg != WM_DESTROY || node->previous != row->own) {
        return CallWindowProc(node->previous, hwnd, msg, wParam, lParam);
    }
    // Copied because the call below may free the row and clear its fields.
    WNDPROC own = row->own;
    SubclassWindowProc(hwnd, own);
    LRESULT result = CallWindowProc(own, hwnd, msg, wParam, lParam);
    // The own procedure may have run code that touched the chain; look again.
    if (ChainRow* still = FindRow(hwnd)) SubclassChainFreeSlot(still);
    return result;
}

void SubclassChainRemove(HWND hwnd, WNDPROC proc) {
    ChainRow* row = FindRow(hwnd);
    if (!row) return;
    ChainNode* node = FindNode(row, proc);
    if (!node || !node->previous) return;
    // With A and then B installed over the own procedure W, removing A finds B.previous == A and
    // sets it to W. The window still calls B, so its procedure is not touched.
    for (ChainNode* later = node->next; later; later = later->next) {
        if (later->previous == proc) {
            later->previous = node->previous;
            node->previous = nullptr;
            return;
        }
    }
    SubclassWindowProc(hwnd, node->previous);
    // In the same example, removing B next puts W back on the window; as W is the own procedure,
    // the row and both nodes are freed.
    if (node->previous == row->own) {
        SubclassChainFreeSlot(row);
    } else {
        node->previous = nullptr;
    }
}

bool SubclassChainHasRow(HWND hwnd) { return FindRow(hwnd) != nullptr; }

int SubclassChainUsedRows() {
    if (!g_rows) return 0;
    int used = 0;
    for (int i = 0; i < kSubclassChainRows; ++i) {
        if (g_rows[i].hwnd) ++used;
    }
    return used;
}
