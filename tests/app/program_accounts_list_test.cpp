// Savings > Accounts in the program, on the sample family: every heading
// and cell fits its column whole, in the rows' font and in the larger one of
// the selected row; the selected row's cells stand as every other row's
// do, the name editable, the others plain text aligned as their column; and
// an RESP, into which the government pays its grant, carries the "*" that
// the footnote explains, as the employers' plans do.

#include <string>

#include "interview/fo_reg_dlg.h"
#include "pages/accounts_page.h"
#include "plan/account.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "toolkit/controls/static_3d.h"

namespace program_accounts_list_test {

using ProgramAccountsList = ProgramTest;

// The text's width in the font on the list's context.
int TextWidth(HWND list, HFONT font, const std::string& text) {
    HDC dc = ::GetDC(list);
    HGDIOBJ before = ::SelectObject(dc, font);
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, before);
    ::ReleaseDC(list, dc);
    return extent.cx;
}

TEST_F(ProgramAccountsList, EveryColumnReadsWholeAndTheSelectedRowStandsInLine) {
    ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    auto* page = dynamic_cast<CAcctsDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CAcctsDlg)));
    ASSERT_NE(page, nullptr);
    CFinObjRegCtl& list = page->GetList();
    ASSERT_GE(list.GetCount(), 2);
    list.SetCurrentRow(1);
    PumpMessages();
    SavePicture(app->GetMainFrame()->m_hWnd, "accounts_family");

    const HFONT rowFont = reinterpret_cast<HFONT>(::SendMessage(list.m_hWnd, WM_GETFONT, 0, 0));
    for (int column = 1; column <= 4; ++column) {
        const C3DStatic* heading = list.GetHeading(column);
        ASSERT_NE(heading, nullptr);
        EXPECT_LE(TextWidth(list.m_hWnd, heading->m_font, heading->GetText()), list.m_widths[column - 1] - 4)
            << heading->GetText();
    }
    int resps = 0;
    for (int row = 0; row < list.GetCount(); ++row) {
        for (int column = 1; column <= 4; ++column) {
            const char* cell = list.GetCellText(row, column);
            const std::string text = cell ? cell : "";
            SCOPED_TRACE(text);
            // Two pixels each side, as the cells are drawn.
            const int room = list.m_widths[column - 1] - 4;
            EXPECT_LE(TextWidth(list.m_hWnd, rowFont, text), room) << "column " << column;
            EXPECT_LE(TextWidth(list.m_hWnd, list.m_selectedFont, text), room) << "column " << column << ", selected";
        }
        const auto* account = dynamic_cast<const CAccount*>(page->GetItemObject(row));
        ASSERT_NE(account, nullptr);
        if (account->IsResp()) {
            ++resps;
            const std::string contribution = list.GetCellText(row, 3);
            EXPECT_EQ(contribution.back(), '*') << account->GetName();
        }
    }
    EXPECT_EQ(resps, 2) << "Maya's and Leo's";

    // The selected row's cells: plain text without a frame of their own,
    // aligned as the column's cells are.
    for (int column = 2; column <= 4; ++column) {
        SCOPED_TRACE(column);
        auto* cell = dynamic_cast<C3DStatic*>(list.GetColumnObject(column));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_frameStyle, kFrameNone);
        EXPECT_EQ(cell->m_textFormat & (DT_RIGHT | DT_CENTER), list.m_aligns[column - 1] & (DT_RIGHT | DT_CENTER));
    }
}

}  // namespace program_accounts_list_test
