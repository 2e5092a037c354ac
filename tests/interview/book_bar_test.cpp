// The page bar's Online button: there only when "onlibtn.bmp" lies in the
// program's folder; it opens the partner's address when that is a web
// address, nothing for any other text, and our own address without a
// partner. The page shown is the test page of the Personal section.

#include "interview/book_bar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "interview/book_dlg.h"
#include "interview/page_tables.h"
#include "platform/win/shell_open.h"
#include "tests/interview/notebook_fixture.h"
#include "toolkit/controls/button_styles.h"

namespace book_bar_test {

// A partner file with a name and an Online address.
class CPartnerWithOnline : public CFakeOutsideSettings {
public:
    std::string GetPartnerName() const override { return partner; }
    std::string GetOnlineMenuValue(const std::string& key) const override { return key == "OnlineBtn" ? online : ""; }
    std::string partner;
    std::string online;
};

class OnlineButton : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        previousOpen_ = SetShellOpenHook([this](const std::string& address) {
            opened.push_back(address);
            return TRUE;
        });
    }
    void TearDown() override {
        SetShellOpenHook(std::move(previousOpen_));
        NotebookTest::TearDown();
    }
    // The You page of the Personal section, its bar made with or without
    // the Online picture in the program's folder.
    CDlgCtrlBar& OpenPage(bool picture) {
        if (picture) std::ofstream(folder / "onlibtn.bmp") << "BM";
        OpenNotebook();
        EXPECT_TRUE(book->GoToPage(RuntimeOfYouPage(), PageVariant(1)));
        return *book->GetCurrentPageDlg()->GetBar();
    }
    static const CRuntimeClass* RuntimeOfYouPage() { return CRuntimeClass::FromName("CYouInfoDlgC"); }
    void ClickOnline(CDlgCtrlBar& bar) {
        CWnd* online = bar.FindControl(RUNTIME_CLASS(C3DBtnOnline));
        ASSERT_NE(online, nullptr);
        DeliverClick(online->m_hWnd, 5, 5);
        PumpMessages();
    }

    CPartnerWithOnline partner;
    std::vector<std::string> opened;

private:
    ShellOpenHook previousOpen_;
};

TEST_F(OnlineButton, IsThereOnlyWithItsPicture) {
    CDlgCtrlBar& without = OpenPage(false);
    EXPECT_EQ(without.FindControl(RUNTIME_CLASS(C3DBtnOnline)), nullptr);
    EXPECT_NE(without.FindControl(RUNTIME_CLASS(C3DBtnHelp)), nullptr);
    CloseNotebook();
    CDlgCtrlBar& with = OpenPage(true);
    EXPECT_NE(with.FindControl(RUNTIME_CLASS(C3DBtnOnline)), nullptr);
}

struct OnlineCase {
    const char* partnerName;
    const char* address;
    const char* opens;  // null: nothing opens
    const char* why;
};
const OnlineCase kOnline[] = {
    {"Maple", "https://partner.example.com/online", "https://partner.example.com/online", "the partner's web page"},
    {"Maple", "file:///C:/Windows/system32/calc.exe", nullptr, "a file address opens nothing"},
    {"Maple", "calc.exe", nullptr, "a program name opens nothing"},
    {"Maple", "", "https://www.example.com/planner/online", "no address: our own"},
    {"", "https://partner.example.com/online", "https://www.example.com/planner/online", "no partner: our own"},
};

TEST_F(OnlineButton, OpensOnlyWebAddresses) {
    for (const OnlineCase& c : kOnline) {
        SCOPED_TRACE(c.why);
        partner.partner = c.partnerName;
        partner.online = c.address;
        opened.clear();
        ClickOnline(OpenPage(true));
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        CloseNotebook();
    }
}

}  // namespace book_bar_test
