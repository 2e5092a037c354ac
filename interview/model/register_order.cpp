#include "interview/model/register_order.h"

#include "core/current_plan.h"
#include "plan/fin_obj.h"

namespace {

template <typename T>
int Order(const T& a, const T& b) {
    if (a < b) return -1;
    return a == b ? 0 : 1;
}

}  // namespace

int CompareRegisterObjects(int sortKey, const CEffGen& a, const CEffGen& b) {
    if (sortKey == register_sort::kByName) return Order(a.GetName(), b.GetName());
    if (sortKey != register_sort::kByStart && sortKey != register_sort::kByEnd) return 0;
    const auto* finA = dynamic_cast<const CFinObj*>(&a);
    const auto* finB = dynamic_cast<const CFinObj*>(&b);
    if (!finA || !finB) return 0;
    // A date named after an event sorts at the month it stands for.
    const CStrDateA* events = ObjectEventDates(*finA);
    const auto month = [events](CSDate date) { return date.Resolve(events).GetRaw(); };
    if (sortKey == register_sort::kByStart) return Order(month(finA->GetStartDate()), month(finB->GetStartDate()));
    return Order(month(finA->GetEndDate()), month(finB->GetEndDate()));
}

int FindRegisterInsertIndex(int sortKey, const CEffGen& object, const std::vector<const CEffGen*>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] && CompareRegisterObjects(sortKey, object, *rows[i]) < 0) return static_cast<int>(i);
    }
    return -1;
}
