#pragma once
// CEFGraphCtl: the results graph of one plan series a year, from today to
// the year before End of Plan. Graph ids: 30 cash flow, 31 income, 32
// expenses, 35 portfolio value, 36 net worth; 33 (savings) and 34
// (withdrawals) draw one empty cell until their series exist. The values can
// be shown in today's dollars. The analysis mark says that the graph shows
// an insurance-needs analysis whose needs are not yet computed.

#include <vector>

#include "toolkit/engines/graph_control.h"

class CMoxDoc;

class CEFGraphCtl : public C3DGraph {
public:
    static constexpr short kCashFlowGraph = 30;
    static constexpr short kIncomeGraph = 31;
    static constexpr short kExpenseGraph = 32;
    static constexpr short kSavingsGraph = 33;
    static constexpr short kWithdrawalsGraph = 34;
    static constexpr short kPortfolioGraph = 35;
    static constexpr short kNetWorthGraph = 36;

    void SetDocument(CMoxDoc* doc) { m_doc = doc; }
    void SetGraphId(short id) { m_selectedItem = id; }
    short GetGraphId() const { return static_cast<short>(m_selectedItem); }
    void SetTodaysDollars(bool on) { m_todaysDollars = on; }
    bool GetTodaysDollars() const { return m_todaysDollars; }
    void SetAnalysisMark(bool on) { m_analysis = on; }
    bool HasAnalysisMark() const { return m_analysis; }
    bool IsCreated() const { return m_graph != nullptr; }

    // Builds the data and makes the engine window over the control.
    void Create() { CreateGraph(FALSE, 3); }

    void BuildData(BOOL hadData) override;
    void FillData(double* data) override;
    short GetRowCount() override { return 1; }
    short GetColumnCount() override { return static_cast<short>(m_values.size()); }
    void SetColumnLabels(int previousColumns) override;
    // The dialog around the graph carries its texts.
    void SetTitles(BOOL hadData) override;

    // What FillData gives, a value a year, for the tests.
    const std::vector<double>& GetValues() const { return m_values; }

private:
    CMoxDoc* m_doc = nullptr;
    bool m_todaysDollars = false;
    bool m_analysis = false;
    int m_firstYear = 0;
    std::vector<double> m_values{0.0};
};
