#include "pages/loan_import.h"

#include <utility>

namespace {

CLoanImport* g_import = nullptr;

}  // namespace

CLoanImport* GetLoanImport() { return g_import; }

CLoanImport* InstallLoanImport(CLoanImport* import) { return std::exchange(g_import, import); }
