#pragma once
// The people's pages inside the notebook on the sample couple (January
// 2026: Avery, born 1/1/1991, retiring at 65, living to 95; Jordan, born
// 1/1/1993, retiring at 63, living to 93): a page reached through the
// notebook, keys and clicks delivered to its controls, and the plan's bytes
// as a save writes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interview/book_wnd.h"
#include "interview/worksheet_wnd.h"
#include "pages/choose_plan_page.h"
#include "platform/base/file.h"
#include "platform/win/host_window.h"
#include "sample/sample_households.h"
#include "tests/pages/pages_notebook_fixture.h"

class PeoplePagesTest : public PagesNotebookTest {
protected:
    void SetUp() override {
        PagesNotebookTest::SetUp();
        OpenNotebook();
    }

    // The page of the class and row parameter, reached through the notebook;
    // null when another page shows.
    CBookDlg* Open(const CRuntimeClass* pageClass, DWORD rowParameter) {
        EXPECT_TRUE(book->GoToPage(pageClass, rowParameter));
        PumpMessages();
        CBookDlg* page = book->GetCurrentPageDlg();
        return page && page->GetRuntimeClass() == pageClass ? page : nullptr;
    }
    // Leaves the page, which commits it, for the Introduction's Choosing a
    // Plan page.
    void LeavePage() {
        ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CIntroChoosePlanDlg), 0));
        PumpMessages();
    }
    // The notebook works on another plan until the scope ends, as that
    // plan's own notebook would; the page shown is left first, both ways.
    class NotebookOn {
    public:
        NotebookOn(PeoplePagesTest& test, CMoxDoc& plan) : m_test(test) {
            m_test.LeavePage();
            m_test.book->SetPlan(&plan);
        }
        ~NotebookOn() {
            m_test.LeavePage();
            m_test.book->SetPlan(&m_test.doc);
        }
        NotebookOn(const NotebookOn&) = delete;
        NotebookOn& operator=(const NotebookOn&) = delete;

    private:
        PeoplePagesTest& m_test;
    };
    HWND Item(int id) const { return ::GetDlgItem(book->GetCurrentPageDlg()->m_hWnd, id); }
    std::string Text(int id) const { return ::GetWindowTextString(Item(id)); }
    // The field's text replaced by typing, without leaving the field.
    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        PumpMessages();  // the field left commits first
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    // The window's text replaced by typing, from the focus put on it.
    void TypeInto(HWND window, const std::string& text) {
        ::SetFocus(window);
        PumpMessages();
        ::SendMessage(window, EM_SETSEL, 0, -1);
        DeliverKey(window, VK_DELETE, "");
        if (!text.empty()) DeliverText(window, text);
        PumpMessages();
    }
    // Typed, then Tab to the next field: the field commits.
    void Enter(int id, const std::string& text) {
        Type(id, text);
        Press(id, VK_TAB);
    }
    void Press(int id, UINT key) {
        DeliverKey(Item(id), key, "");
        PumpMessages();
    }
    void Click(int id) {
        RECT r;
        ::GetClientRect(Item(id), &r);
        DeliverClick(Item(id), 6, r.bottom / 2);
        PumpMessages();
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(book->GetCurrentPageDlg()->m_hWnd, id) == BST_CHECKED; }
    int FocusId() const { return ::GetDlgCtrlID(::GetFocus()); }

    // The sample family's plan in place of the couple, read from its plan
    // file as the program opens one; what is given is done to the plan
    // before the notebook opens anew on it.
    void UseSampleFamily(const std::function<void(CMoxDoc&)>& beforeOpening = {}) {
        CloseNotebook();
        const std::string path = (folder / "family.bvp").string();
        {
            CMoxDoc family;
            ScopedCurrentPlan building(&family);
            family.InitPlanDefaults();
            kSampleFamily.build(family);
            ASSERT_TRUE(family.GetPlanFile().SaveToFile(path));
        }
        ASSERT_TRUE(doc.GetPlanFile().LoadFromFile(path));
        if (beforeOpening) beforeOpening(doc);
        OpenNotebook();
    }

    std::vector<uint8_t> SaveBytes() {
        CMemFile file;
        doc.GetPlanFile().WritePlan(file);
        return file.Bytes();
    }
    void LoadBytes(const std::vector<uint8_t>& bytes) {
        CMemFile file(bytes);
        ASSERT_TRUE(doc.GetPlanFile().LoadFrom(file));
    }
};
