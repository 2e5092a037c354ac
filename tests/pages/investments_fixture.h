#pragma once
// The investment pages on the sample couple (January 2026): each person's
// RRSP and investment account and the joint investment account, one
// holding each, with the detail dialog made modeless over the main frame and
// the import dialog's stand-in, which adds holdings as the dialog would.

#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/investment_import.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "tests/pages/detail_page_fixture.h"

// Adds a holding of the value per name to the target account's portfolio,
// or to the joint taxable one without a target.
class FakeInvestmentImport : public CInvestmentImport {
public:
    void Run(CMoxDoc& doc, CAccount* target, CWnd* /*parent*/, const RECT& /*from*/) override {
        ++runs;
        for (const auto& [name, value] : holdings) {
            CEffGen* portfolio =
                target ? target->GetTargetPortfolio() : doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint);
            auto holding = std::make_unique<CInvestment>(name, portfolio);
            holding->SetValue(CCell(value));
            holding->SetPort(target);
            doc.GetInvestmentList().Add(std::move(holding));
        }
    }
    std::vector<std::pair<std::string, double>> holdings;
    int runs = 0;
};

class InvestmentsTest : public DetailPageTest {
protected:
    void SetUp() override {
        DetailPageTest::SetUp();
        previousImport = InstallInvestmentImport(&import);
    }
    void TearDown() override {
        InstallInvestmentImport(previousImport);
        DetailPageTest::TearDown();
    }
    CFORegDlg* Register() override { return nullptr; }

    CInvestment* Holding(const std::string& name) {
        CInvestmentA& list = doc.GetInvestmentList();
        for (int i = 0; i < list.GetSize(); ++i)
            if (list.GetInvestment(i)->GetName() == name) return list.GetInvestment(i);
        return nullptr;
    }
    CAccount* Account(const std::string& name) {
        CAccountA& list = doc.GetAccountList();
        for (int i = 0; i < list.GetSize(); ++i)
            if (list.GetAccount(i)->GetName() == name) return list.GetAccount(i);
        return nullptr;
    }
    int Holdings() { return doc.GetInvestmentList().GetSize(); }

    CInvestmentDtlDlg& OpenDetail(CInvestment* holding, CAccount* account = nullptr) {
        auto made = std::make_unique<CInvestmentDtlDlg>(holding, account, &frame);
        CInvestmentDtlDlg* raw = made.get();
        dialog = std::move(made);
        EXPECT_TRUE(raw->Create(kInvestmentDtlTemplate, &frame));
        raw->ShowWindow(SW_SHOW);
        PumpMessages();
        return *raw;
    }
    void DetailBar(UINT message) {
        dialog->SendMessage(message);
        PumpMessages();
    }

    FakeInvestmentImport import;
    CInvestmentImport* previousImport = nullptr;
};
