/*
 * Keeps one program-wide pointer to the import dialog; installing swaps it and hands back the
 * previous one.
 */
#include "pages/investment_import.h"

#include <utility>

namespace {
CInvestmentImport* g_investmentImport = nullptr;
}

CInvestmentImport* GetInvestmentImport() { return g_investmentImport; }

CInvestmentImport* InstallInvestmentImport(CInvestmentImport* import) {
    return std::exchange(g_investmentImport, import);
}
