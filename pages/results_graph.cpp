/*
 * Supplies a C3DGraph with values, row labels and colours from functions that derived graphs
 * provide, and answers its mouse and drawing notifications.
 */
#include "pages/results_graph.h"

#include <algorithm>
#include <cstdio>

#include "pages/pages_resources.h"
#include "platform/win/input.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNAMIC(CResultsGraph, C3DGraph)

CResultsGraph::~CResultsGraph() {
    if (m_handCursor != nullptr) DestroyCursor(m_handCursor);
}

void CResultsGraph::FillData(double* data) {
    const std::vector<double> values = GetValues();
    // No size is passed, so the caller's buffer must hold as many numbers as GetValues returns.
    std::copy(values.begin(), values.end(), data);
}

void CResultsGraph::SetRowLabels(int firstRow) {
    for (int r = firstRow; r < GetRowCount(); ++r) SetRowLabel(r, RowLabel(r).c_str());
}

void CResultsGraph::SetColors(int firstRow) {
    // The base colours go first, so a row without a colour of its own keeps the base one.
    C3DGraph::SetColors(firstRow);
    for (int r = firstRow; r < GetRowCount(); ++r)
        if (const std::optional<COLORREF> colour = RowColour(r)) SetSeriesColor(r, *colour);
}

LRESULT CResultsGraph::GetHoverText(HWND graphWindow, UINT message, WPARAM code, GraphNotifyRecord* record) {
    // A handled notification returns at once; a break hands it to the base class.
    switch (code) {
    case kGraphNotifyPopup:
        if (!record) break;
        if (const std::optional<std::string> text = PopupText(*record)) {
            // Text longer than the record's buffer is cut off and still ends with a zero.
            std::snprintf(record->text, sizeof record->text, "%s", text->c_str());
            return 0;
        }
        break;
    case kGraphNotifyOverItem:
        if (!OpensItem(record)) break;
        if (m_handCursor == nullptr)
            m_handCursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kGraphHandCursorId));
        SetCursor(m_handCursor);
        return 1;
    case kGraphNotifyAfterDraw:
        if (record && DrawAfter(*record)) return 1;
        break;
    case kGraphNotifyItemDoubleClick:
        if (OpenItem(record)) return 1;
        break;
    default: break;
    }
    return C3DGraph::GetHoverText(graphWindow, message, code, record);
}
