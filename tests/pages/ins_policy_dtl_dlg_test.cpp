// The policy detail dialog over its working copy: a new policy's default
// name and end follow the person while untouched, Permanent fixes Fixed, a
// term policy ends at its premiums and never shows cash values, the
// cash-value rows by interval, the panels' checks, Cancel changing nothing
// and OK adding or copying back; each entry saved for review, term and
// permanent.

#include "pages/ins_policy_dtl_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interview/detail_bar.h"
#include "interview/model/date_entry.h"
#include "tests/pages/insurance_pages_fixture.h"
#include "toolkit/panels/control_bar.h"

namespace ins_policy_dtl_dlg_test {

// Drives one dialog at a time through real window messages: a test opens it on a null policy for
// New or on a fixture policy for Edit, types and clicks in its controls, and sends the bar
// messages that move between panels or close it. The dialog object outlives its window, so a test
// can still ask whether it closed and then read the result from the document. Refusals are checked
// by the message boxes recorded in boxes and by the panel and focus left behind.
class PolicyDetail : public InsurancePagesTest {
protected:
    void TearDown() override {
        // The window goes first, then its object, then the base fixture, because the dialog holds
        // a pointer to the fixture's frame. A dialog already closed by Done or Cancel skips the
        // first step.
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        InsurancePagesTest::TearDown();
    }
    // Made modeless with the main frame as its parent.
    CInsPolicyDtlDlg& OpenDialog(CInsurance* policy) {
        // Assigning here deletes any earlier dialog object, so a test that opens twice closes the
        // first window beforehand.
        dialog = std::make_unique<CInsPolicyDtlDlg>(policy, &frame);
        EXPECT_TRUE(dialog->Create(kInsPolicyDtlTemplate, &frame));
        dialog->ShowWindow(SW_SHOW);
        PumpMessages();
        return *dialog;
    }
    HWND Field(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    std::string FieldText(int id) const { return ::GetWindowTextString(Field(id)); }
    // Replaces the whole text as a user would: focus, select all, delete, then type. Focus stays
    // in the field afterwards.
    void TypeField(int id, const std::string& text) {
        ::SetFocus(Field(id));
        PumpMessages();
        ::SendMessage(Field(id), EM_SETSEL, 0, -1);
        DeliverKey(Field(id), VK_DELETE, "");
        DeliverText(Field(id), text);
        PumpMessages();
    }
    void ClickField(int id) { ClickHeld(Field(id)); }
    // Sends the bar's message straight to the dialog instead of clicking a button, then pumps
    // whatever was posted meanwhile.
    void Bar(UINT message) {
        dialog->SendMessage(message);
        PumpMessages();
    }
    bool IsOpen() const { return dialog->m_hWnd && ::IsWindow(dialog->m_hWnd); }
    // Panels count from 0: 1 holds the benefit, 2 the premiums and 3 the cash values.
    int Entry() const { return dialog->GetCurrentPanel(); }
    WORD BarState() const { return dialog->GetBar()->m_state; }
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(dialog->m_hWnd, id) == BST_CHECKED; }
    void SavePicture(const std::string& name) {
        PaintNow(dialog->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture(name)));
    }

    std::unique_ptr<CInsPolicyDtlDlg> dialog;
};

TEST_F(PolicyDetail, ANewPolicysDefaultsFollowThePersonWhileUntouched) {
    OpenDialog(nullptr);
    const CInfo& info = doc.GetInfo();
    EXPECT_EQ(FieldText(kPolicyNameId), info.GetYourPossessive() + " " + Message(6420));
    EXPECT_EQ(FieldText(kPolicyEndId), SDateDisplayText(CSDate::YouRetire(), &doc));
    EXPECT_EQ(dialog->GetWindowText(), Message(6004) + " Life Insurance Policy");
    EXPECT_TRUE(::IsWindowEnabled(Field(kPolicySpouseId))) << "a living spouse";

    ClickField(kPolicySpouseId);
    EXPECT_EQ(FieldText(kPolicyNameId), info.GetSpousePossessive() + " " + Message(6420));
    EXPECT_EQ(FieldText(kPolicyEndId), SDateDisplayText(CSDate::SpouseRetire(), &doc));

    // From here both fields count as touched, so switching back to You must not restore that
    // person's defaults.
    TypeField(kPolicyNameId, "Group plan");
    TypeField(kPolicyEndId, "1/2050");
    ClickField(kPolicyYouId);
    EXPECT_EQ(FieldText(kPolicyNameId), "Group plan") << "a typed name stays";
    EXPECT_EQ(FieldText(kPolicyEndId), "1/2050");
}

TEST_F(PolicyDetail, ASinglePlanOffersNoSpouse) {
    // Set before opening, so the dialog starts from a plan without a spouse.
    doc.GetInfo().SetHasSpouse(0);
    OpenDialog(nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Field(kPolicySpouseId)));
}

TEST_F(PolicyDetail, PermanentFixesFixedPremiums) {
    OpenDialog(nullptr);
    ClickField(kPolicyPermanentId);
    EXPECT_TRUE(IsChecked(kPolicyFixedId));
    EXPECT_FALSE(IsChecked(kPolicyRenewableId));
    EXPECT_FALSE(::IsWindowEnabled(Field(kPolicyRenewableId)));
    EXPECT_EQ(FieldText(2199), FieldText(2198));
    Bar(kDetailNextMessage);
    // A benefit of 0 would hold the dialog on this panel, so one is entered to reach the premiums.
    TypeField(kPolicyBenefitId, "100000");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), 2);
    EXPECT_FALSE(::IsWindowEnabled(Field(kPolicyRenewableId))) << "still disabled on its panel";
    EXPECT_TRUE(::IsWindowVisible(Field(kPolicyPremiumEndId)));
}

TEST_F(PolicyDetail, ATermPolicyEndsAtItsPremiumsAndHasNoCashValues) {
    OpenDialog(nullptr);
    TypeField(kPolicyEndId, "1/2040");
    Bar(kDetailNextMessage);
    // The first Next leaves panel 0 and this second one is refused; the single recorded box shows
    // that the first raised none.
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), 1) << "a benefit of 0 keeps the panel";
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6921)});
    EXPECT_EQ(::GetFocus(), Field(kPolicyBenefitId));
    TypeField(kPolicyBenefitId, "300000");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), 2);
    EXPECT_EQ(BarState(), 2) << "Done: the premium panel is a term policy's last";
    EXPECT_FALSE(::IsWindowVisible(Field(kPolicyPremiumEndId)));
    TypeField(kPolicyPremiumId, "480");
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    // The fixture starts with two policies, so the new one is the third, at index 2.
    ASSERT_EQ(Policies(), 3);
    const CInsurance* added = doc.GetObjectLists().insurancePolicies.GetPolicy(2);
    EXPECT_TRUE(added->IsTerm());
    EXPECT_EQ(added->GetEndDate(), CSDate(2040, 1));
    // The premium end field was hidden and never typed in, so its date has to come from the policy
    // end, 1/2040.
    EXPECT_EQ(added->GetPremiumEnd(), added->GetEndDate());
    EXPECT_EQ(added->GetDeathBenefit().Get(), 300000.0);
    EXPECT_EQ(added->GetFirstPremium().Get(), 480.0);
}

TEST_F(PolicyDetail, EditingFixesPersonAndTypeAndChecksTheDates) {
    OpenDialog(whole);
    EXPECT_EQ(dialog->GetWindowText(), Message(6131) + " Life Insurance Policy");
    EXPECT_FALSE(::IsWindowEnabled(Field(kPolicyYouId)));
    EXPECT_FALSE(::IsWindowEnabled(Field(kPolicyTermId)));
    TypeField(kPolicyEndId, "1/2010");
    Bar(kDetailNextMessage);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6914)});
    EXPECT_EQ(::GetFocus(), Field(kPolicyEndId));
    // Emptied because the later check compares the whole list, which must then hold only the
    // premium end's message.
    boxes.clear();
    TypeField(kPolicyEndId, "1/2060");
    Bar(kDetailNextMessage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), 2);
    // Ten years past the policy end of 1/2060 just accepted, so Next must refuse it.
    TypeField(kPolicyPremiumEndId, "1/2070");
    Bar(kDetailNextMessage);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6916)});
    EXPECT_EQ(Entry(), 2);
}

TEST_F(PolicyDetail, CashValueRowsFollowTheInterval) {
    // Changed on the policy itself before opening, so the dialog starts with this end date.
    whole->SetEndDate(CSDate(2049, 6));
    OpenDialog(whole);
    ASSERT_TRUE(dialog->GoToEntry(3));
    EXPECT_EQ(dialog->GetCashList().GetCount(), 2) << "two points: today and the end";
    ClickField(kPolicyIntervalIds[1]);
    // Counting from 2026, the rows fall at 0, 10 and 20 years, and the end in 2049 adds the
    // fourth.
    EXPECT_EQ(dialog->GetCashList().GetCount(), 4) << "23 years at 10-year intervals";
    // Rows count from 0, so row 3 is the last and shows the exact end date rather than a full
    // 10-year step.
    EXPECT_EQ(std::string(dialog->GetCashList().GetCellText(3, 1)), "6/2049");
    dialog->DestroyWindow();

    whole->SetEndDate(CSDate(2026, 11));
    OpenDialog(whole);
    ASSERT_TRUE(dialog->GoToEntry(3));
    EXPECT_EQ(dialog->GetCashList().GetCount(), 1) << "first date and end in one year";
}

TEST_F(PolicyDetail, CancelChangesNothingAndOkCopiesBack) {
    // Comparing the saved bytes of the document catches a change in any saved field, not just the
    // ones typed here.
    const std::vector<uint8_t> before = SaveBytes();
    OpenDialog(nullptr);
    TypeField(kPolicyNameId, "Never kept");
    Bar(kDetailCancelMessage);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Policies(), 2);
    EXPECT_EQ(SaveBytes(), before) << "Cancel of New";

    OpenDialog(whole);
    TypeField(kPolicyNameId, "Changed");
    // Moving on a panel before Cancel shows that edits carried past Next are dropped too.
    Bar(kDetailNextMessage);
    TypeField(kPolicyBenefitId, "1");
    Bar(kDetailCancelMessage);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(SaveBytes(), before) << "Cancel of Edit";

    OpenDialog(whole);
    TypeField(kPolicyNameId, "Jordan's whole life");
    Bar(kDetailNextMessage);
    TypeField(kPolicyBenefitId, "275000");
    // Done is sent from the benefit panel, so an edit can finish without visiting the premiums or
    // cash values.
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    // Read through the same pointer the dialog was given, so the edit has to land in the existing
    // policy.
    EXPECT_EQ(whole->GetName(), "Jordan's whole life");
    EXPECT_EQ(whole->GetDeathBenefit().Get(), 275000.0);
    LoadBytes(SaveBytes());
    // Looked up again by index after the load instead of through whole.
    const CInsurance* reloaded = doc.GetObjectLists().insurancePolicies.GetPolicy(1);
    EXPECT_EQ(reloaded->GetName(), "Jordan's whole life");
    EXPECT_EQ(reloaded->GetDeathBenefit().Get(), 275000.0);
    EXPECT_FALSE(reloaded->IsTerm());
    EXPECT_EQ(reloaded->GetCashValueAt(CSDate(2026, 1)).Get(), 10000.0) << "the cash values kept";
}

TEST_F(PolicyDetail, EachEntrySavedForReview) {
    for (CInsurance* policy : {term, whole}) {
        OpenDialog(policy);
        const std::string kind = policy == term ? "term" : "permanent";
        // A term policy has no cash value panel, so its pictures stop at 3; a permanent one has 4.
        const int entries = policy == term ? 3 : 4;
        for (int e = 0; e < entries; ++e) {
            ASSERT_TRUE(dialog->GoToEntry(e));
            // File names count panels from 1, giving 8023-term-1.png up to 8023-permanent-4.png.
            SavePicture("8023-" + kind + "-" + std::to_string(e + 1) + ".png");
        }
        dialog->DestroyWindow();
    }
}

}  // namespace ins_policy_dtl_dlg_test
