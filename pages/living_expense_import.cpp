#include "pages/living_expense_import.h"

#include <utility>

namespace {
ILivingExpenseImport* g_import = nullptr;
}

ILivingExpenseImport* GetLivingExpenseImport() { return g_import; }

ILivingExpenseImport* InstallLivingExpenseImport(ILivingExpenseImport* import) {
    return std::exchange(g_import, import);
}
