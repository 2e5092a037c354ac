#include "pages/investment_import.h"

#include <utility>

namespace {
CInvestmentImport* g_import = nullptr;
}

CInvestmentImport* GetInvestmentImport() { return g_import; }

CInvestmentImport* InstallInvestmentImport(CInvestmentImport* import) { return std::exchange(g_import, import); }
