#include "toolkit/engines/graph_control.h"

#include <cstdio>
#include <cstring>

#include "core/format_amount.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/report_print_fonts.h"

IMPLEMENT_DYNCREATE(C3DGraph, C3DPrintableObject)

namespace {

constexpr COLORREF kDefaultSeriesColors[16] = {RGB(0, 0, 255),   RGB(255, 255, 0), RGB(128, 0, 0),     RGB(255, 0, 0),
                                               RGB(0, 255, 0),   RGB(0, 128, 0),   RGB(0, 255, 255),   RGB(0, 128, 128),
                                               RGB(64, 0, 128),  RGB(255, 0, 255), RGB(128, 128, 0),   RGB(255, 0, 128),
                                               RGB(128, 0, 128), RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 0, 0)};

constexpr unsigned kOptionsSectionId = 30500;
constexpr unsigned kPrintColorGraphsId = 30502;
constexpr int kPrintInColor = 1;
constexpr int kPrintInPatterns = 2;

}  // namespace

COLORREF DefaultSeriesColor(int row) { return kDefaultSeriesColors[static_cast<unsigned>(row) % 16]; }

C3DGraph::C3DGraph() = default;

C3DGraph::~C3DGraph() {
    if (m_graph) {
        GraphSetData(m_graph, nullptr);
        GraphDestroy(m_graph);
        m_graph = nullptr;
    }
    FreeData();
}

LRESULT C3DGraph::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCHITTEST) return m_embedded || m_owner ? HTTRANSPARENT : HTCLIENT;
    return C3DPrintableObject::WindowProc(msg, wParam, lParam);
}

void C3DGraph::FreeData() {
    m_data.reset();
    m_dataCount = 0;
}

RECT C3DGraph::GraphRect() const {
    RECT r{0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &r);
    if (m_frameStyle != kFrameNone) InflateRect(&r, -2, -2);
    return r;
}

void C3DGraph::CreateGraph(BOOL hasItemButtons, WORD staticStyle) {
    m_hasItemButtons = hasItemButtons;
    if (!m_graph) {
        // An embedded graph lets the report's background show.
        if (m_embedded) {
            SetStyle(kFrameNone, DT_NOPREFIX);
            m_transparent = 1;
        } else {
            SetStyle(staticStyle, DT_NOPREFIX);
        }
        m_descriptor = GraphDescriptor{};
        m_descriptor.seriesType = kGraphStackedBar;
        m_descriptor.callback = &C3DGraph::OnGraphCallback;
        m_graph = GraphCreate(m_descriptor);
        if (!m_graph) return;
        if (m_owner) GraphSetStyle(m_graph, GraphGetStyle(m_graph) | kGraphStyleInert);
        const RECT r = GraphRect();
        if (m_hasItemButtons) m_itemButtons.Attach(*this, [this](int i) { return GetItemButtonId(i); });
        GraphPlaceWindow(m_graph, m_hWnd, &r);
        if (m_hWnd && !::IsWindowEnabled(m_hWnd)) ::EnableWindow(GraphGetWindow(m_graph), FALSE);
    }
    Rebuild(TRUE);
}

void C3DGraph::Rebuild(BOOL full) {
    if (!m_graph) return;
    CWaitCursor wait;
    const BOOL hadData = m_data != nullptr;
    if (full) BuildData(hadData);
    const short rows = GetRowCount();
    const short columns = GetColumnCount();

    GraphSetRowCount(m_graph, rows);
    SetRowLabels(0);
    SetColors(0);
    m_descriptor.rowCount = static_cast<WORD>(rows);

    if (columns > 0) GraphSetColumnCount(m_graph, columns);
    SetColumnLabels(m_descriptor.columnCount);
    m_descriptor.columnCount = static_cast<WORD>(columns);

    // The engine lets go of the old values before they are freed.
    GraphSetData(m_graph, nullptr);
    FreeData();
    const std::size_t count = rows <= 0 ? 0 : static_cast<std::size_t>(rows) * (columns > 0 ? columns : 1);
    if (count > 0) {
        m_data = std::make_unique<double[]>(count);
        m_dataCount = count;
        FillData(m_data.get());
        GraphSetData(m_graph, m_data.get());
    }

    SetTitles(hadData);
    if (m_owner) GraphSetStyle(m_graph, GraphGetStyle(m_graph) | kGraphStyleInert);
    GraphShow(m_graph);
}

int C3DGraph::MapChartType(int chartType) {
    switch (chartType) {
    case 1: return kGraphStackedBar;
    case 3: return kGraphPie;
    case 4:
    case 5:
    case 6:
    case 7: return kGraphLine;
    case 8: return kGraphLineRedBelowZero;
    default: return kGraphBar;
    }
}

void C3DGraph::SetChartType(int chartType) {
    const int type = MapChartType(chartType);
    m_descriptor.seriesType = type;
    if (chartType == 5) {
        m_descriptor.markerStyle = kGraphMarkerNone;
        GraphSetMarkerStyle(m_graph, -1, kGraphMarkerNone);
    }
    GraphSetSeriesType(m_graph, -1, type);
}

void C3DGraph::Redraw(UINT drawFlags) {
    if (GetRowCount() == 0) drawFlags |= kGraphDrawNoLegend;
    if (drawFlags & kGraphDrawLegendBelow) GraphSetLegendOffset(m_graph, -4);
    GraphSetDrawFlags(m_graph, drawFlags);
}

void C3DGraph::CopySelection(C3DPrintableObject* other) {
    if (other) SetSelection(other->GetSelection());
}

void C3DGraph::SetSeriesType(int row, int type) {
    GraphSetSeriesType(m_graph, row, type);
    if (type == kGraphLine || type == kGraphReferenceLine) GraphSetLineOptions(m_graph, row, kGraphLineInSeriesColor);
}

void C3DGraph::SetSeriesColor(int row, COLORREF color) {
    GraphSetColor(m_graph, row, color);
    if (row >= 0 && static_cast<std::size_t>(row) < m_seriesColors.size()) m_seriesColors[row] = color;
}

LRESULT C3DGraph::OnGraphCallback(HWND graphWindow, UINT message, WPARAM code, LPARAM record) {
    auto* graph = dynamic_cast<C3DGraph*>(CWnd::FromHandlePermanent(::GetParent(graphWindow)));
    if (!graph) return 0;
    return graph->GetHoverText(graphWindow, message, code, reinterpret_cast<GraphNotifyRecord*>(record));
}

// Hooks.

void C3DGraph::BuildData(BOOL) {}

void C3DGraph::FillData(double* data) {
    const short rows = GetRowCount();
    const short columns = GetColumnCount();
    const int perRow = columns > 0 ? columns : 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < perRow; ++c) data[r * perRow + c] = c * r + 1;
    }
}

void C3DGraph::SetTitles(BOOL hadData) {
    GraphSetTitle(m_graph, 0, "Main Title");
    GraphSetTitle(m_graph, 1, "Sub Title");
    GraphSetTitle(m_graph, 2, "Bottom Title");
    if (!hadData) SetSelection(1);
    const short item = GetSelection();
    SetChartType(item == 1 ? 2 : item == 2 ? 4 : 1);
    Redraw(kGraphDrawPlainTitle | kGraphDrawGrid);
}

short C3DGraph::GetRowCount() { return 3; }
short C3DGraph::GetColumnCount() { return 5; }

void C3DGraph::SetColumnLabels(int) {
    const short columns = GetColumnCount();
    char label[32];
    for (int c = 0; c < columns; ++c) {
        std::snprintf(label, sizeof label, "Column %d", c);
        GraphSetColumnLabel(m_graph, c, label);
    }
}

void C3DGraph::SetRowLabels(int firstRow) {
    const short rows = GetRowCount();
    char label[32];
    for (int r = firstRow; r < rows; ++r) {
        std::snprintf(label, sizeof label, "Row %d", r);
        GraphSetRowLabel(m_graph, r, label);
    }
}

int C3DGraph::GetItemButtonId(int item) { return (m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0) + item + 1; }

void C3DGraph::SetColors(int firstRow) {
    const short rows = GetRowCount();
    m_seriesColors.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0);
    for (int r = firstRow; r < rows; ++r) {
        m_seriesColors[r] = DefaultSeriesColor(r);
        GraphSetColor(m_graph, r, m_seriesColors[r]);
    }
}

LRESULT C3DGraph::GetHoverText(HWND, UINT, WPARAM code, GraphNotifyRecord* record) {
    if (code == kGraphNotifyPopup && m_data && record) {
        const short columns = GetColumnCount();
        const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : 1;
        const std::size_t at =
            static_cast<std::size_t>(record->row) * perRow + static_cast<std::size_t>(record->column);
        if (record->row >= 0 && record->column >= 0 && at < m_dataCount) {
            const std::string text = std::string("$").append(FormatAmount(m_data[at], 0, true, false));
            std::snprintf(record->text, sizeof record->text, "%s", text.c_str());
        }
    }
    // A Shift-click would have the engine mark the value missing in the
    // control's own data: the graph keeps its values.
    return code == kGraphNotifyShiftClickItem ? 1 : 0;
}

// Item buttons.

BOOL C3DGraph::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int first = GetItemButtonId(0);
    if (id >= first && id < GetItemButtonId(GetItemCount())) {
        SetSelection(static_cast<short>(id - first + GetFirstItem()));
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, WM_COMMAND, wParam, lParam);
    }
    return FALSE;
}

void C3DGraph::SetSelection(short item) {
    if (m_selectedItem == -1) m_selectedItem = GetFirstItem();
    if (item == m_selectedItem) return;
    const short old = static_cast<short>(m_selectedItem);
    m_selectedItem = item;
    if (!m_graph) return;
    if (m_hasItemButtons) m_itemButtons.MoveSelection(*this, old, item);
    Rebuild(TRUE);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Printing.

void C3DGraph::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    int choice = 0;
    if (m_printColorFromProfile) {
        if (CWinApp* app = AfxGetApp()) {
            choice = app->GetProfileInt(ToolkitString(kOptionsSectionId).c_str(),
                                        ToolkitString(kPrintColorGraphsId).c_str(), 0);
        }
    }
    bool color;
    if (choice == kPrintInColor) {
        color = true;
    } else if (choice == kPrintInPatterns) {
        color = false;
    } else {
        const HDC attrib = dc ? dc->m_hAttribDC : nullptr;
        color = attrib && GetDeviceCaps(attrib, NUMCOLORS) > 2;
    }
    GraphEngineStartup(color ? 0 : 1, 0, 0);
    if (info) {
        info->SetMaxPage(1);
        info->m_nCurPage = 1;
    }
}

void C3DGraph::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!m_graph || !dc) return;
    if (m_hasAssignedRect) {
        GraphPrintToDC(m_graph, dc->m_hDC, &m_assignedRect);
        return;
    }
    if (!info) return;
    const RECT margins = ComputePrintMargins(dc, 1270, 1270, 1270, 1270);
    RECT r = info->m_rectDraw;
    r.left += margins.left;
    r.top += margins.top;
    r.right -= margins.right;
    r.bottom -= margins.bottom;
    // A graph prints its texts in the font its caller chose; alone on its
    // page nobody did, and it writes as the reports do, at the printer's
    // resolution, rather than in the device's own small font.
    LoadReportPrintFonts(dc->m_hDC);
    CSelectedObject font(dc->m_hDC, GetRegularPrintFont());
    GraphPrintToDC(m_graph, dc->m_hDC, &r);
}

void C3DGraph::SetOwner(void* owner) {
    m_owner = owner;
    if (!m_graph) return;
    if (owner) {
        GraphReleaseRegions(m_graph);
        GraphSetStyle(m_graph, GraphGetStyle(m_graph) | kGraphStyleInert);
    } else {
        GraphSetStyle(m_graph, GraphGetStyle(m_graph) & ~kGraphStyleInert);
        GraphRelayout(m_graph);
    }
}

void C3DGraph::ShowPrintable(BOOL show) {
    C3DPrintableObject::ShowPrintable(show);
    if (!m_graph) return;
    if (show)
        GraphRelayout(m_graph);
    else
        GraphReleaseRegions(m_graph);
}

void C3DGraph::GetTitle(std::string& title, int which) {
    title.clear();
    char text[kGraphTitleChars + 2] = {};
    if (m_graph && GraphGetTitle(m_graph, which < 0 ? 0 : which, text)) title = text;
}

// Messages.

void C3DGraph::OnSize(UINT type, int cx, int cy) {
    C3DPrintableObject::OnSize(type, cx, cy);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (!m_graph) return;
    const RECT r = GraphRect();
    if (HWND window = GraphGetWindow(m_graph)) {
        ::MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

void C3DGraph::OnEnable(BOOL enable) {
    C3DPrintableObject::OnEnable(enable);
    if (m_graph) {
        if (HWND window = GraphGetWindow(m_graph)) ::EnableWindow(window, enable);
    }
}
