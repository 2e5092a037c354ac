#pragma once
// CFinObjRegCtl: the list of every register (register pages and the
// registers inside detail dialogs). Its rows are plan objects (not owned; a
// row without one is a blank row being typed into); it fills itself from an
// array of the plan, asking its owner (kRegAcceptObject) which objects of the
// kinds it lists get a row, keeps the rows sorted, and removes a row together
// with its object. Every owner message carries its register number.

#include "core/flag_set.h"
#include "toolkit/controls/reg_list_box.h"

class CGenPtrA;
class CEffGen;
class CMoxDoc;

class CFinObjRegCtl : public C3DRegListBox {
    DECLARE_DYNCREATE(CFinObjRegCtl)
public:
    // The style colours 3 (rows) and 9, the application's palette; no source.
    CFinObjRegCtl();

    // The plan's array the rows come from (not owned), the sort key
    // (register_sort) and the kinds of its objects that belong here.
    void SetSource(CGenPtrA* source, int16_t sortKey, const CFlagSet& kinds);
    // Empties the list, then gives each object of the kinds that the owner
    // accepts a row at its sorted place.
    void FillRows();
    // The row before which the object belongs, -1 to append.
    int FindInsertRow(const CEffGen& object);
    int CompareRows(const CEffGen& a, const CEffGen& b) const;
    // Removes the row (-1 the selected one) and its object from the source
    // array, marking the plan changed (recalculated at once with recalc).
    void RemoveRowAndObject(int row, BOOL recalc);

    // The row's plan object; null for a blank row or past the rows.
    CEffGen* GetRowObject(int row);
    void SetRegisterNumber(int n) { m_ownerTag = static_cast<WPARAM>(n); }
    int GetRegisterNumber() const { return static_cast<int>(m_ownerTag); }
    CGenPtrA* GetSource() const { return m_source; }

    // The column (from 1) of the first columnCount whose editor is hwnd or
    // holds it; 0 when hwnd is none of them.
    int ColumnOfWindow(HWND hwnd, int columnCount) const;
    // Tab or Enter in a column: moves on to the next cell as the editor's own
    // key would. The owner calls it only once the column passed its check.
    void PostNextCell(int column, UINT key);
    // Whether a button press (msg) is on this list or one of its editors and
    // lands on another cell than the current row's column.
    bool IsPressOffCell(const MSG& msg, int column);

private:
    CGenPtrA* m_source = nullptr;
    int16_t m_sortKey = -1;
    CFlagSet m_kinds;
};

// Removes a register's object from its array (which deletes it) and marks
// the current plan: modified, due for recalculation (the other change bits
// kept), no switching back to RapidoPlan; recalculated at once with recalc.
void RemoveRegisterObject(CGenPtrA& array, const CEffGen& object, BOOL recalc, CMoxDoc* plan);
