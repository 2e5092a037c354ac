#pragma once
// CRapidoPlanPageCtrl: the page strip in a notebook page's bar. One marker
// per offered page of the worksheet's current tab, drawn from the right end
// leftwards; the current page (and the one pressed) in highlight colours.
// A click on another marker chooses the first offered page at or after the
// one under the pointer and tells the bar, which asks the worksheet to go
// there; the current page changes only when the worksheet gets there.

#include <functional>

#include "toolkit/controls/page_control.h"

class CRapidoPlanPageCtrl : public C3DPageCtl {
    DECLARE_DYNCREATE(CRapidoPlanPageCtrl)
public:
    CRapidoPlanPageCtrl();

    // Set by the bar from its worksheet.
    void SetPages(int currentPage, int pageCount, int availableCount);
    // Whether page n (from 1) of the current tab is offered; the bar gives
    // the worksheet's answer. Without one every page is.
    void SetAvailability(std::function<bool(int page)> isAvailable) { m_isAvailable = std::move(isAvailable); }
    // The page the last click chose; 0 when none.
    int GetChosenPage() const { return m_chosenPage; }

    void Draw(HDC hdc) override;
    short PageFromPoint(POINT p) override;

    // The markers' pitch and height are the base's symbol width and height.
    WORD m_availableCount = 0;

protected:
    // A click chooses without moving the current page: the worksheet moves
    // it when it gets there.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsAvailable(int page) const { return !m_isAvailable || m_isAvailable(page); }

    std::function<bool(int)> m_isAvailable;
    int m_chosenPage = 0;
};
