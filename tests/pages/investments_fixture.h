#pragma once
// The investment pages on the sample couple (January 2026): each person's
// RRSP and investment account and the joint investment account, one
// holding each, with the detail dialog made modeless over the main frame.

#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "pages/investment_dtl_dlg.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "tests/pages/detail_page_fixture.h"

class InvestmentsTest : public DetailPageTest {
protected:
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
};
