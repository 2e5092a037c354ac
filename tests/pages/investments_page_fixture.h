#pragma once
// The current investments page made in the test frame on the sample couple:
// the page alone as the drill-down shows it, its items clicked and read, the
// estimate holdings an older plan carries added, its picture saved.

#include <memory>
#include <string>

#include "pages/investments_page.h"
#include "platform/win/host_window.h"
#include "tests/pages/investments_fixture.h"

class InvestmentsPage : public InvestmentsTest {
protected:
    void TearDown() override {
        if (page && page->m_hWnd) page->DestroyWindow();
        page.reset();
        InvestmentsTest::TearDown();
    }
    CFORegDlg* Register() override { return page.get(); }

    // An older plan's three estimate holdings, in use or not.
    void AddEstimates(double self, double spouse, double taxable, double basis, bool allInUse = true) {
        CEffGen* ports[] = {doc.GetTaxDefPort(false), doc.GetTaxDefPort(true),
                            doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint)};
        const double values[] = {self, spouse, taxable};
        for (int i = 0; i < 3; ++i) {
            auto estimate = std::make_unique<CInvestment>();
            estimate->MoveToPortfolio(ports[i]);
            estimate->SetValue(CCell(values[i]));
            if (i == 2) estimate->SetCostBasis(CCell(basis));
            if (i == 1 && !allInUse) estimate->SetInUse(0);
            doc.GetObjectLists().legacyInvestments[static_cast<size_t>(i)] = estimate.get();
            doc.GetInvestmentList().Add(std::move(estimate));
        }
    }
    CInvestmentsDlg& OpenPage() {
        // The frame shows the page alone, as the drill-down's would.
        view->ShowWindow(SW_HIDE);
        page = std::make_unique<CInvestmentsDlg>();
        EXPECT_TRUE(page->CreateSieve(&frame));
        page->ShowWindow(SW_SHOW);
        PumpMessages();
        return *page;
    }
    HWND PageItem(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
    std::string PageText(int id) const { return TextOf(PageItem(id)); }
    static std::string TextOf(HWND window) { return ::GetWindowTextString(window); }
    void PageClick(int id) {
        ClickHeld(PageItem(id));
        PumpMessages();
    }
    // Pixels in the rectangle that are a field's white or a text's or
    // border's dark.
    int FieldInkIn(const RECT& r) {
        PaintNow(page->m_hWnd);
        return CountPixelsWhere(page->m_hWnd, r, [](COLORREF c) {
            return c == 0xFFFFFF || (GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80);
        });
    }
    void SavePage(const std::string& name) {
        PaintNow(page->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture(name)));
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(page->m_hWnd, id) == BST_CHECKED; }
    int Asked(unsigned message) const {
        int n = 0;
        for (const std::string& box : boxes) n += box == Message(message) ? 1 : 0;
        return n;
    }
    double RowsTotal() {
        double total = 0;
        for (int row = 0; row < Rows(); ++row) {
            std::string text = Register()->GetCellText(row, 4);
            std::erase_if(text, [](char c) { return c == '$' || c == ','; });
            total += std::stod(text);
        }
        return total;
    }
    std::string Money(double amount) const {
        std::string digits = std::to_string(static_cast<long long>(amount));
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, ',');
        return digits;
    }

    std::unique_ptr<CInvestmentsDlg> page;
};
