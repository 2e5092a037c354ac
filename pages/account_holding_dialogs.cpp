#include "pages/account_holding_dialogs.h"

#include <utility>

namespace {

HoldingDetailRunner& DetailRunner() {
    static HoldingDetailRunner runner;
    return runner;
}

HoldingImportRunner& ImportRunner() {
    static HoldingImportRunner runner;
    return runner;
}

}  // namespace

HoldingDetailRunner SetHoldingDetailRunner(HoldingDetailRunner runner) {
    return std::exchange(DetailRunner(), std::move(runner));
}

HoldingImportRunner SetHoldingImportRunner(HoldingImportRunner runner) {
    return std::exchange(ImportRunner(), std::move(runner));
}

int RunHoldingDetail(CInvestment* holding, CAccount& holder, CWnd* parent, const RECT& from) {
    return DetailRunner() ? DetailRunner()(holding, holder, parent, from) : 0;
}

void RunHoldingImport(CAccount& target, CWnd* parent, const RECT& from) {
    if (ImportRunner()) ImportRunner()(target, parent, from);
}
