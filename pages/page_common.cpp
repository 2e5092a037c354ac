#include "pages/page_common.h"

#include "document/moxdoc.h"

CGenPtrA* PlanExpenses() {
    CMoxDoc* doc = GetDoc();
    return doc ? &doc->GetExpenseArray() : nullptr;
}
