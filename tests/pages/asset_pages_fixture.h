#pragma once
// The special assets, homes and stock options on the sample couple (January
// 2026) with fixture objects: a joint cottage bought 1/2020 for 150,000 and
// worth 200,000 today, kept, with a first loan of 100,000 and a second of
// 20,000; a house bought 1/2015, sold 6/2030; and a grant of 1,000 options
// at 10 worth 25 a share, exercised 1/2028. Questions are answered by the
// test (Yes unless told); a detail dialog is opened modeless on the frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/detail_bar.h"
#include "interview/detail_dlg.h"
#include "interview/entry_popdowns.h"
#include "pages/asset_edit_dlg.h"
#include "plan/asset.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "plan/stock_opt.h"
#include "tests/pages/register_page_fixture.h"
#include "toolkit/panels/control_bar.h"

class AssetPagesTest : public RegisterPageTest {
protected:
    void SetUp() override {
        RegisterPageTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
        auto c = std::make_unique<CAsset>("Cottage", CFlagSet(), CSDate(2020, 1), CSDate::EndOfPlan(), 200000.0,
                                          CSDate(2026, 1), 150000.0);
        c->SetKinds(EffKindsAssets());
        cottage = c.get();
        doc.GetAssetList().Add(std::move(c));
        cottage->AttachFirstLoan(NewLoan("Cottage loan", CSDate(2020, 1), 100000.0));
        cottage->AttachSecondLoan(NewLoan("Cottage line", CSDate(2022, 1), 20000.0));
        auto h = std::make_unique<CHome>("House", CFlagSet(), CSDate(2015, 1), CSDate(2030, 6), 500000.0,
                                         CSDate(2026, 1), 300000.0);
        house = h.get();
        doc.GetHomeList().Add(std::move(h));
        auto g = std::make_unique<CStockOpt>("Grant", EffKindsOwnerSelf(), CSDate(2028, 1), 25.0, CSDate(2026, 1), 10.0,
                                             1000);
        grant = g.get();
        doc.GetAssetList().Add(std::move(g));
        doc.GetChanges().SetModified(false);
    }
    void TearDown() override {
        CloseDialog();
        DestroyEntryPopdowns();
        RegisterPageTest::TearDown();
    }
    CFORegDlg* Register() override { return page; }

    static std::unique_ptr<CLoan> NewLoan(const char* name, CSDate start, double balance) {
        auto loan =
            std::make_unique<CLoan>(name, start, start.PlusMonths(12 * 25), nullptr, nullptr, CFlagSet::Of({2, 10}));
        loan->SetOpeningBalance(balance);
        loan->SetInitialRate(0.05);
        loan->CalcPayment();
        loan->SetCurrentBalance(balance);
        loan->SetBalanceDate(start);
        return loan;
    }

    // A detail dialog made modeless, as DoModal would show it.
    template <typename Dialog, typename Object>
    Dialog& OpenDialog(Object* object, UINT templateId) {
        CloseDialog();
        auto made = std::make_unique<Dialog>(object, &frame);
        Dialog& d = *made;
        dialog = std::move(made);
        EXPECT_TRUE(d.Create(templateId, &frame));
        d.ShowWindow(SW_SHOW);
        PumpMessages();
        return d;
    }
    void CloseDialog() {
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
    }
    // The asset the open dialog edits: a copy of the plan's, or a new one.
    CAsset& Edited() const { return *static_cast<CAssetEditDlg&>(*dialog).GetAsset(); }
    HWND Field(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    std::string FieldText(int id) const { return ::GetWindowTextString(Field(id)); }
    void TypeField(int id, const std::string& text) { TypeInto(Field(id), text); }
    void ClickField(int id) {
        RECT r;
        ::GetClientRect(Field(id), &r);
        DeliverClick(Field(id), 6, r.bottom / 2);
        PumpMessages();
    }
    void Bar(UINT message) {
        dialog->SendMessage(message);
        PumpMessages();
    }
    bool IsOpen() const { return dialog && dialog->m_hWnd && ::IsWindow(dialog->m_hWnd); }
    int Entry() const { return dialog->GetCurrentPanel(); }
    WORD BarState() const { return dialog->GetBar()->m_state; }
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(dialog->m_hWnd, id) == BST_CHECKED; }
    bool IsEnabled(int id) const { return ::IsWindowEnabled(Field(id)) != 0; }
    void SavePicture(const std::string& name) {
        PaintNow(dialog->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture(name)));
    }
    int Count(unsigned message) const {
        int n = 0;
        for (const std::string& box : boxes) n += box == Message(message) ? 1 : 0;
        return n;
    }
    // The modal dialog of the class on top once it shows with the focus,
    // then the action on it.
    template <typename Modal>
    static void WithOpenModal(std::function<void(Modal&)> action) {
        ScheduleInput(20, [action] {
            HWND top = ::GetAncestorFrame(::GetFocus());
            auto* d = dynamic_cast<Modal*>(CWnd::FromHandlePermanent(top));
            // The focus is in the dialog from the moment it is made.
            if (d && ::IsWindowVisible(top))
                action(*d);
            else
                WithOpenModal<Modal>(action);
        });
    }

    CAsset* cottage = nullptr;
    CHome* house = nullptr;
    CStockOpt* grant = nullptr;
    CFORegDlg* page = nullptr;
    std::unique_ptr<CDetailDlg> dialog;
};
