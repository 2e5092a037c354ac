#pragma once
// C3DPopdownDateCalndr: the shared pop-down of the date fields. A page of 12
// months (a year) or, for year fields, 10 years, under a title with the first
// person's age ("2026 age 35, spouse 33") or the page's years; in mode 1 also
// the list of the plan's events below. Paging stays within 1900 and the
// plan's last year and selects the new year's January.

#include <string>
#include <vector>

#include "core/month_date.h"
#include "interview/grid_popdown.h"
#include "interview/model/event_date_choice.h"

class CSDateCtl;

constexpr UINT kDateCalendarList = 104;

class C3DMonthCalndrListBox : public CGridPopdownList {
    DECLARE_DYNCREATE(C3DMonthCalndrListBox)
};

class C3DPopdownDateCalndr : public CGridPopdown {
    DECLARE_DYNCREATE(C3DPopdownDateCalndr)
public:
    explicit C3DPopdownDateCalndr(int mode = 0) : m_mode(mode) {}

    BOOL CreatePopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;

    // Opens for the field: its mode, its events, its text as the shown date
    // (this month when it reads as none).
    void Open(CSDateCtl& field);
    void ClearEventList();
    void FillEventList(const std::vector<EventDateEntry>& entries, const std::string& current);
    // Selects the entry with this text, or none.
    void SelectEventText(const std::string& text);

    // "2026 age 35, spouse 33", or "2020 through 2029" on a year page.
    std::string Title() const override;
    // The cell the shown date occupies.
    int ShownCell() const override;
    std::string CellCaption(int cell, bool* current) const override;

    int CellCount() const override { return m_yearMode ? 10 : 12; }
    RECT CellRect(int cell) const override;
    void MoveCells(int cells) override;
    bool Page(int direction) override;
    bool ChooseCell(int cell) override;
    void Accept() override;
    void SwitchFocusArea() override;

    int m_mode;
    C3DMonthCalndrListBox m_list;
    CSDate m_shown;
    CSDate m_original;
    int m_maxYear = 2999;
    int m_firstYear = 1900;  // of the year page
    BOOL m_yearMode = 0;
    BOOL m_canPageBack = 1;
    BOOL m_canPageForward = 1;
    std::vector<EventDateEntry> m_events;

protected:
    HWND ListWindow() const override { return m_list.m_hWnd; }
    RECT TitleRect() const override;

private:
    CSDateCtl* Field() const;
    void SetShown(CSDate date);
    void Layout();
    int ListHeight() const;
};
