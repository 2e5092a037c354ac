#pragma once
// C3DPopdownRateCalndr: the shared pop-down of the rate fields. A page of 12
// percentages half a point apart (starting within 0 to 94.5) between two
// paging buttons that move 6 points, and below it the plan's named rates. A
// click on a cell takes that fixed rate after a short pause; choosing a named
// rate writes its name; Esc puts the field's old text back.

#include <string>
#include <vector>

#include "core/growth_rate.h"
#include "interview/grid_popdown.h"

class CRateCtl;

constexpr UINT kRateCalendarList = 105;

class C3DRateCalndrListBox : public CGridPopdownList {
    DECLARE_DYNCREATE(C3DRateCalndrListBox)
};

class C3DPopdownRateCalndr : public CGridPopdown {
    DECLARE_DYNCREATE(C3DPopdownRateCalndr)
public:
    static constexpr int kCells = 12;
    static constexpr float kStep = 0.5f;        // points between cells
    static constexpr float kLastStart = 94.5f;  // the page that ends at 100 %

    BOOL CreatePopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;

    // Opens for the field on the page of its rate (of the first named rate's
    // value when the text is no rate).
    void Open(CRateCtl& field);
    void ClearList();
    // Selects the named rate whose name begins with the text (the first
    // entry for an empty text), or none.
    void SelectRateText(const std::string& text);

    // "94.5% through 100.0%".
    std::string Title() const override;
    // The percentage of a cell of the page.
    float CellPercent(int cell) const { return m_pageStart + kStep * static_cast<float>(cell); }
    // The cell the shown rate occupies, -1 when it is not on the page.
    int ShownCell() const override;
    std::string CellCaption(int cell, bool* current) const override;
    int CellCount() const override { return kCells; }
    RECT CellRect(int cell) const override;
    void MoveCells(int cells) override;
    bool Page(int direction) override;
    bool ChooseCell(int cell) override;
    void Accept() override;
    void SwitchFocusArea() override;

    C3DRateCalndrListBox m_list;
    RateSpec m_shown;
    float m_pageStart = 0;
    int m_selectedCell = 0;
    std::vector<std::string> m_names;

protected:
    HWND ListWindow() const override { return m_list.m_hWnd; }
    RECT TitleRect() const override;

private:
    void Layout();
    void EnablePagingButtons();
    int ListHeight() const;
    // The fixed rate of a cell, at most 100 %.
    RateSpec CellRate(int cell) const;
};
