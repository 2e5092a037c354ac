#pragma once
// The return pages' tests: the plan's portfolios in array order, and a
// portfolio chosen in a dialog's list as the user's selection tells it.

#include <algorithm>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "platform/win/message_loop.h"
#include "portfolio/inv_port.h"

inline std::vector<CInvPort*> PlanPortfolios(CMoxDoc& doc) {
    std::vector<CInvPort*> all;
    CEffGenA& list = doc.GetPortfolioList();
    for (int i = 0; i < list.GetSize(); ++i)
        if (auto* p = dynamic_cast<CInvPort*>(list.GetGenerator(i))) all.push_back(p);
    return all;
}

inline std::vector<std::string> PlanPortfolioNames(CMoxDoc& doc) {
    std::vector<std::string> names;
    for (const CInvPort* p : PlanPortfolios(doc)) names.push_back(p->GetName());
    return names;
}

// Selects the portfolio's item (the lists hold every portfolio of the
// couple, in plan order) and sends the dialog the selection's notice.
inline void ChoosePortfolio(CMoxDoc& doc, HWND dialog, int listId, const CInvPort& portfolio) {
    const std::vector<std::string> names = PlanPortfolioNames(doc);
    const auto item = std::find(names.begin(), names.end(), portfolio.GetName()) - names.begin();
    HWND list = ::GetDlgItem(dialog, listId);
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    PumpMessages();
}
