#pragma once
// CResultsGraph: a graph control over a model of the results. It hands the
// engine the model's values and each row's label and colour, and the engine's
// notifications to one handler each: the pop-up's text, the hand cursor over
// an item that opens something (cursor 1545, loaded once and destroyed with
// the control), the drawing after the engine's and the double-click. A
// handler that declines leaves the notification to the graph control.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/engines/graph_control.h"

class CResultsGraph : public C3DGraph {
    DECLARE_DYNAMIC(CResultsGraph)
public:
    CResultsGraph() = default;
    ~CResultsGraph() override;
    CResultsGraph(const CResultsGraph&) = delete;
    CResultsGraph& operator=(const CResultsGraph&) = delete;

    LRESULT GetHoverText(HWND graphWindow, UINT message, WPARAM code, GraphNotifyRecord* record) final;
    void FillData(double* data) final;
    void SetRowLabels(int firstRow) final;
    void SetColors(int firstRow) final;
    // The values the engine is given, rows x columns, row-major.
    virtual std::vector<double> GetValues() const = 0;

protected:
    virtual std::string RowLabel(int row) const = 0;
    // The row's colour; none keeps the engine's.
    virtual std::optional<COLORREF> RowColour(int row) const = 0;
    // The pop-up's text over the item, none to let the engine write it.
    virtual std::optional<std::string> PopupText(const GraphNotifyRecord&) { return std::nullopt; }
    // Whether the item under the mouse (record may be null) opens something.
    virtual bool OpensItem(const GraphNotifyRecord* record) = 0;
    // Drawing over the engine's; false leaves it to the engine.
    virtual bool DrawAfter(const GraphNotifyRecord&) { return false; }
    // The item double-clicked (record may be null); false leaves it to the
    // engine.
    virtual bool OpenItem(const GraphNotifyRecord* record) = 0;

private:
    HCURSOR m_handCursor = nullptr;  // loaded on first use
};
