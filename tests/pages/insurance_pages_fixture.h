#pragma once
// The insurance pages on the sample couple (January 2026) with two fixture
// policies: a renewable term policy on the first person (1/2020-1/2045,
// 600 a year, 500,000) and a permanent policy on the spouse (6/2015 to End
// of Plan, premiums to 6/2040 at 2,400 fixed, 250,000) holding cash values
// from 10,000 today to 50,000 in 1/2040. Questions are answered Yes.

#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "interview/entry_popdowns.h"
#include "pages/model/policy_rules.h"
#include "plan/insurance.h"
#include "tests/pages/register_page_fixture.h"

class InsurancePagesTest : public RegisterPageTest {
protected:
    void SetUp() override {
        RegisterPageTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
        term = Add(std::make_unique<CInsurance>("Avery term", CSDate(2020, 1), CSDate(2045, 1), CSDate(2045, 1), 600.0,
                                                500000.0, true, true, true));
        whole = Add(std::make_unique<CInsurance>("Jordan whole", CSDate(2015, 6), CSDate::EndOfPlan(), CSDate(2040, 6),
                                                 2400.0, 250000.0, false, false, false));
        StoreCashValuePoints({{CSDate(2026, 1), 10000.0}, {CSDate(2040, 1), 50000.0}},
                             whole->GetCashValues().GetValues());
        doc.GetChanges().SetModified(false);
    }
    // The policies register when a test opened it; the needs page and the
    // policy's dialog have none.
    CFORegDlg* Register() override { return nullptr; }
    void TearDown() override {
        DestroyEntryPopdowns();
        RegisterPageTest::TearDown();
    }
    CInsurance* Add(std::unique_ptr<CInsurance> policy) {
        CInsurance* added = policy.get();
        doc.GetObjectLists().insurancePolicies.Add(std::move(policy));
        return added;
    }
    int Policies() { return doc.GetObjectLists().insurancePolicies.GetSize(); }
    int Count(unsigned message) const {
        int n = 0;
        for (const std::string& box : boxes) n += box == Message(message) ? 1 : 0;
        return n;
    }

    CInsurance* term = nullptr;
    CInsurance* whole = nullptr;
};
