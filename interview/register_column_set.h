#pragma once
// CRegisterColumnSet: the columns of one register and what a register does
// with them, shared by register pages (CFORegDlg) and the registers inside
// detail dialogs: the column descriptors filled from the column types, the
// register's limits and date-order check, the list's columns and in-place
// controls made from them, and the check of the row being edited, column by
// column (the rules themselves are model/register_columns).

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/month_date.h"
#include "interview/model/register_columns.h"
#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

class CDataExchange;
class CFinObjRegCtl;
class CWnd;

// A register has at most five columns, numbered from 1.
constexpr int kMaxRegisterColumns = 5;

struct RegisterColumn {
    int headerId = 0;  // a control of the template: its width and text
    uint32_t align = kRegisterAlignLeft;
    int extraWidth = 0;  // pixels given to the in-place control
    uint32_t style = register_style::kLeftColumn;
    const CRuntimeClass* controlClass = nullptr;
    std::string windowClass;
    uint32_t type = 1;
    CWnd* control = nullptr;  // made and owned by the list
};

struct RegisterDateOrder {
    bool on = false;
    int startColumn = 0;
    int endColumn = 0;
    unsigned message = 0;
};

class CRegisterColumnSet {
public:
    // Every column a free text: left-aligned first, right-aligned others.
    CRegisterColumnSet();

    void SetColumnCount(int count) { m_count = count; }
    int GetColumnCount() const { return m_count; }
    // Fills column (1-5) from the type's table row; other columns are ignored.
    void DefineColumn(int column, int headerId, uint32_t type);
    void SetDateOrderCheck(int startColumn, int endColumn, unsigned message);
    // Null outside 1..count.
    const RegisterColumn* Column(int column) const;

    // The list's columns from the header controls of the dialog (width and
    // heading), its options (row height, headings, the commit beep from the
    // program's options, the Enter key) and its in-place controls.
    void DefineListColumns(CWnd& dialog, CFinObjRegCtl& list, int enterAsTab) const;
    // Takes the in-place controls into the descriptors and prepares them by
    // class; drop-down columns are handed to fillCombo (column number).
    template <typename FillCombo>
    void PrepareControls(CFinObjRegCtl& list, FillCombo fillCombo) {
        for (int c = 1; c <= m_count; ++c) {
            if (PrepareControl(list, c)) fillCombo(c);
        }
    }

    // The check of a column's text in the row being edited; a refusal shows
    // its message, focuses the column's control and ends the exchange. The
    // text is rewritten in display form when accepted.
    void ValidateColumn(CDataExchange* pDX, CFinObjRegCtl& list, int column) const;
    // With the check on: a start date later than the end date fails on the
    // start column with the check's message.
    void CheckDateOrder(CDataExchange* pDX) const;

    std::string GetColumnText(int column) const;
    CSDate GetColumnDate(int column) const;
    RateSpec GetColumnRate(int column) const;
    CCell GetColumnAmount(int column) const;
    [[noreturn]] void FailColumn(CDataExchange* pDX, int column, unsigned message) const;
    [[noreturn]] void FailColumnText(CDataExchange* pDX, int column, const std::string& text) const;

    RegisterLimits m_limits;
    RegisterDateOrder m_dateOrder;

private:
    // True for a drop-down column.
    bool PrepareControl(CFinObjRegCtl& list, int column);
    HWND ControlWindow(int column) const;

    RegisterColumn m_columns[kMaxRegisterColumns];
    int m_count = 0;
};
