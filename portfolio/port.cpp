/*
 * Supplies the do-nothing planned-return defaults that portfolio classes override, and the list
 * that owns portfolios. Removing one portfolio and emptying the list take different paths: only
 * the first involves the plan.
 */
#include "portfolio/port.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "platform/base/archive.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CPort, CEffGen, CPort::kSchema)
IMPLEMENT_SERIAL(CPortA, CEffGenA, CPortA::kSchema)

void CPort::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPort));
    CEffGen::Serialize(ar);
}

CCell CPort::GetPlannedReturnAt(CSDate) const { return 0.0; }
CCell CPort::GetPlannedReturn(int) const { return 0.0; }
bool CPort::SetPlannedReturnAtDate(CSDate, CCell) { return false; }
bool CPort::SetPlannedReturn(int, CCell) { return false; }

void CPortA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPortA));
    CEffGenA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CPort));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}

void CPortA::RemoveAt(int index) {
    CPortfolioPlanContext* plan = GetPlan() != nullptr ? GetPlan()->GetFacets().portfolio : nullptr;
    const CEffGen* port = GetGenerator(index);
    // The plan must clear its links while the portfolio still exists. Comparing list addresses
    // keeps removal from a copied list from clearing links in the plan.
    if (plan != nullptr && port != nullptr && &plan->GetPortfolioList() == this) plan->ForgetPortfolio(port);
    CEffGenA::RemoveAt(index);
}

// The qualified call bypasses this class's RemoveAt, so ForgetPortfolio is not called.
void CPortA::RemoveAll() {
    while (GetSize() > 0) CEffGenA::RemoveAt(GetUpperBound());
}
