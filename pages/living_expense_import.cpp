#include "pages/living_expense_import.h"

#include <utility>

namespace {
ILivingExpenseImport* g_livingExpenseImport = nullptr;
}

ILivingExpenseImport* GetLivingExpenseImport() { return g_livingExpenseImport; }

ILivingExpenseImport* InstallLivingExpenseImport(ILivingExpenseImport* import) {
    return std::exchange(g_livingExpenseImport, import);
}
