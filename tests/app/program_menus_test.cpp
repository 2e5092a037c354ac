// The menus as the user meets them: the partner's Online items, Technical
// Support in the plan windows' Help menu, and the enabling of the commands
// that depend on the plan and on the partner.

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/desk_top.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/message_loop.h"
#include "platform/win/shell_open.h"
#include "shell/main_frame.h"
#include "shell/model/outside_settings.h"
#include "shell/plan_template_doc.h"
#include "shell/web_opener.h"
#include "tests/app/program_fixture.h"
#include "tests/shell/model/fake_outside_settings.h"

namespace program_menus_test {

using ProgramMenus = ProgramTest;

// "text id" per item, "-" for a separator.
std::string Dump(HMENU menu) {
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR)
            out += "-\n";
        else
            out += GetMenuString(menu, i, MF_BYPOSITION) + " " + std::to_string(GetMenuItemID(menu, i)) + "\n";
    }
    return out;
}

// The pop-up of the plan menu whose title is text, null when there is none.
HMENU PopupNamed(HMENU menu, const std::string& text) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuString(menu, i, MF_BYPOSITION) == text) return GetSubMenu(menu, i);
    return nullptr;
}

TEST_F(ProgramMenus, ThePartnersOnlineItems) {
    const struct {
        const char* menuSection;
        const char* expected;  // empty: no Online pop-up
    } cases[] = {
        {"[Online Menu]\nMenuItem0=News,https://example.org/news\nMenuItem1=Separator\n"
         "MenuItem2=Rates,https://example.org/rates\n",
         "News 32854\n-\nRates 32856\n"},
        {"[Online Menu]\nMenuItem0=News,https://example.org/news\nMenuItem1=Broken\n"
         "MenuItem2=Rates,https://example.org/rates\n",
         "News 32854\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuSection);
        TearDown();
        SetUp();
        std::ofstream(runtime / "partner.ini") << "[Partner Info]\nPartner=Acme\n" << c.menuSection;
        ASSERT_TRUE(Start());
        HMENU online = PopupNamed(app->GetNotebookTemplate()->m_hMenuShared, "O&nline");
        if (*c.expected == 0) {
            EXPECT_EQ(online, nullptr);
            continue;
        }
        ASSERT_NE(online, nullptr);
        EXPECT_EQ(Dump(online), c.expected);
    }
}

TEST_F(ProgramMenus, AnOnlineItemOpensOnlyAWebAddress) {
    std::ofstream(runtime / "partner.ini") << "[Partner Info]\nPartner=Acme\n[Online Menu]\n"
                                              "MenuItem0=News=Today,https://example.org/news\n"
                                              "MenuItem1=Local,file:///etc/passwd\n"
                                              "MenuItem2=Program,c:\\x.exe\n"
                                              "MenuItem3=Script,javascript:alert(1)\n"
                                              "MenuItem4=No host,https:///x\n"
                                              "MenuItem5=Blank,https://example.org/a b\n";
    ASSERT_TRUE(Start());
    std::vector<std::string> opened;
    const ShellOpenHook previous = SetShellOpenHook([&](const std::string& address) {
        opened.push_back(address);
        return TRUE;
    });
    CMainFrame* frame = app->GetMainFrame();
    for (UINT command = 32854; command <= 32859; ++command) frame->OnCmdMsg(command, CN_COMMAND, nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/news"})
        << "the caption's equals sign does not split the address when the command runs";
    SetShellOpenHook(previous);
}

// An Online item the desktop cannot open (no web browser) tells the user
// so, naming the page; one it opens says nothing.
TEST_F(ProgramMenus, AnOnlineItemTheDesktopCannotOpenSaysSo) {
    std::ofstream(runtime / "partner.ini") << "[Partner Info]\nPartner=Acme\n[Online Menu]\n"
                                              "MenuItem0=News,https://example.org/news\n";
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    for (const BOOL opens : {FALSE, TRUE}) {
        SCOPED_TRACE(opens);
        int asked = 0;
        const ShellOpenHook previous = SetShellOpenHook([&](const std::string&) {
            ++asked;
            return opens;
        });
        boxes.clear();
        frame->SendMessage(WM_COMMAND, 32854, 0);
        PumpMessages();
        SetShellOpenHook(previous);
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(boxes.size(), opens ? 0u : 1u);
        if (!opens) {
            EXPECT_EQ(boxes[0].text, Text(kNoWebBrowserId, "https://example.org/news"));
            EXPECT_NE(boxes[0].text.find("no web browser"), std::string::npos) << boxes[0].text;
        }
    }
}

TEST_F(ProgramMenus, TechnicalSupportJoinsThePlanHelpMenuOnce) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    HMENU help = PopupNamed(GetMenu(frame->m_hWnd), "&Help");
    ASSERT_NE(help, nullptr);
    for (int i = 0; i < 2; ++i) frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 6);
    EXPECT_EQ(Dump(help),
              "&Help on this Window\tF1 57670\n&Index 32814\n-\n&About Mox Planner... 57664\n"
              "&Technical Support... 32847\n");
}

// Alt and a menu's letter open it from the plan's notebook page, where the
// focus is: O is Forecasts' letter, P that of Options.
TEST_F(ProgramMenus, AltAndAMenusLetterOpensItFromTheNotebook) {
    ASSERT_TRUE(Start());
    CView* notebook = Plans()[0]->GetViews()[0];
    notebook->SetFocus();  // from the splash, which holds it while it is up
    static HMENU opened = nullptr;
    SetPopupMenuAnswer([](HMENU popup) -> UINT {
        opened = popup;
        return 0;
    });
    const HMENU bar = GetMenu(app->GetMainFrame()->m_hWnd);
    const struct {
        char letter;
        const char* title;
    } menus[] = {{'F', "&File"}, {'O', "F&orecasts"}, {'P', "O&ptions"}, {'H', "&Help"}};
    for (const auto& [letter, title] : menus) {
        SCOPED_TRACE(title);
        opened = nullptr;
        const HWND focus = ::GetFocus();
        ASSERT_TRUE(focus == notebook->m_hWnd || ::IsChild(notebook->m_hWnd, focus)) << GetClassNameText(focus);
        DeliverKey(focus, static_cast<UINT>(letter), std::string(1, static_cast<char>(letter + 'a' - 'A')), MK_ALT);
        PumpMessages();
        EXPECT_EQ(opened, PopupNamed(bar, title));
    }
    SetPopupMenuAnswer(nullptr);
}

// Keys pressed in a menu once it is open, as the desktop delivers them;
// tried again until it is open.
void PressInMenuOnceOpen(std::vector<UINT> keys, int tries = 100) {
    ScheduleInput(10, [keys, tries] {
        if (DeliverMenuKey(keys.front())) {
            for (size_t i = 1; i < keys.size(); ++i) DeliverMenuKey(keys[i]);
        } else if (tries > 0) {
            PressInMenuOnceOpen(keys, tries - 1);
        } else {
            ADD_FAILURE() << "no menu opened";
        }
    });
}

// Alt and the Online menu's letter open it on its first item, so that
// Return takes it; End and Home go to its last and first items, over the
// separator, as in every other menu.
TEST_F(ProgramMenus, AMenuOpenedByItsLetterStartsOnItsFirstItem) {
    std::ofstream(runtime / "partner.ini") << "[Partner Info]\nPartner=Acme\n[Online Menu]\n"
                                              "MenuItem0=&News,https://example.org/news\n"
                                              "MenuItem1=Separator\n"
                                              "MenuItem2=&Rates,https://example.org/rates\n"
                                              "MenuItem3=&Tools,https://example.org/tools\n";
    ASSERT_TRUE(Start());
    CView* notebook = Plans()[0]->GetViews()[0];
    notebook->SetFocus();  // from the splash, which holds it while it is up
    std::vector<std::string> opened;
    const ShellOpenHook previous = SetShellOpenHook([&](const std::string& address) {
        opened.push_back(address);
        return TRUE;
    });
    const struct {
        std::vector<UINT> keys;
        const char* address;
        const char* why;
    } cases[] = {
        {{VK_RETURN}, "https://example.org/news", "Return takes the first item"},
        {{VK_END, VK_RETURN}, "https://example.org/tools", "End goes to the last"},
        {{VK_END, VK_HOME, VK_RETURN}, "https://example.org/news", "Home back to the first"},
        {{VK_DOWN, VK_RETURN}, "https://example.org/rates", "Down passes the separator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        opened.clear();
        PressInMenuOnceOpen(c.keys);
        const HWND focus = ::GetFocus();
        DeliverKey(focus, 'N', "n", MK_ALT);
        PumpMessages();
        EXPECT_EQ(opened, std::vector<std::string>{c.address});
    }
    SetShellOpenHook(previous);
}

TEST_F(ProgramMenus, CommandsFollowThePlanAndThePartner) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    CMoxDoc& plan = Plans()[0]->GetPlan();
    plan.GetChanges().SetRapidoPlanFlag(true);
    EXPECT_FALSE(Enabled(frame, kBalanceScheduleCommand)) << "a RapidoPlan";
    EXPECT_TRUE(Enabled(frame, kPlanSummaryCommand));
    EXPECT_TRUE(Enabled(frame, kAdvancedPlanningCommand)) << "the program installs the planning options";

    // The expert's topics: a page shown, and a partner text for its topic.
    class Partner : public CFakeOutsideSettings {
    public:
        bool GetPartnerString(uint32_t page, uint16_t, std::string* text) const override {
            if (page != topic) return false;
            *text = "the expert on this page";
            return true;
        }
        uint32_t topic = 0;
    } partner;
    app->SetShownPageQuery([] { return std::optional<ShownPage>(ShownPage{8004, 7000}); });
    EXPECT_FALSE(Enabled(frame, kExpertTopicsMenuCommand));
    partner.topic = 7000 + 0x80000;
    EXPECT_TRUE(Enabled(frame, kExpertTopicsMenuCommand));
    app->SetShownPageQuery([] { return std::optional<ShownPage>(); });
    EXPECT_FALSE(Enabled(frame, kExpertTopicsMenuCommand)) << "no page shown";
}

// The letter of each item, lower case, "&&" being a plain "&"; 0 for none.
char MarkedLetter(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Within a menu bar and each menu no two items share their letter, so that
// Alt and a letter, or a letter in an open menu, means one item. Checked
// as the user meets them: the plan menu with its Online items, a second
// plan in the Window menu, a recent file and Technical Support; the menu
// of the frame without a plan.
TEST_F(ProgramMenus, NoTwoItemsOfAMenuShareTheirLetter) {
    std::ofstream(runtime / "partner.ini") << "[Partner Info]\nPartner=Acme\n[Online Menu]\n"
                                              "MenuItem0=&News,https://example.org/news\n"
                                              "MenuItem1=&Rates,https://example.org/rates\n";
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    answerDialog = [&](const FileDialogRequest&) { return (documents / "Smith.bvp").string(); };
    ASSERT_TRUE(Plans()[0]->DoSaveAs());
    app->NewPlanNoDisclaimer();
    std::vector<std::string> clashes;
    std::function<void(HMENU, const std::string&)> check = [&](HMENU menu, const std::string& path) {
        std::map<char, std::string> taken;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const std::string text = GetMenuString(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (HMENU popup = GetSubMenu(menu, i)) {
                frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), i);
                check(popup, path + " > " + text);
            }
            const char letter = MarkedLetter(text);
            if (letter == 0) continue;
            if (auto [at, added] = taken.emplace(letter, text); !added)
                clashes.push_back(path + ": \"" + at->second + "\" and \"" + text + "\" share " + letter);
        }
    };
    check(GetMenu(frame->m_hWnd), "the plan menu");
    app->CloseAllDocuments();
    ASSERT_TRUE(Plans().empty());
    check(GetMenu(frame->m_hWnd), "the menu without a plan");
    EXPECT_TRUE(clashes.empty()) << ::testing::PrintToString(clashes);
}

}  // namespace program_menus_test
