// The application object's profile, module path and wait cursor, and drawing
// through the device-context and graphic-object classes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/gdi_wrappers.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "tests/platform/base/temp_folder.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Application, ProfileGivesDefaultsAndKeepsOtherLines) {
    TempFolder folder;
    const std::string path = folder / "mox.ini";
    {
        std::ofstream out(path);
        out << "; settings\n[Options]\nEnterAsTab=1\nOther = kept\n\n[PrintFont]\nFaceName=Arial\n";
    }
    CWinApp app("Planner");
    EXPECT_EQ(app.GetProfileInt("Options", "BeepOnRecord", 0), 0) << "missing key: the default";
    EXPECT_EQ(app.GetProfileString("Missing", "Key", "none"), "none");
    app.m_pszProfileName = path;
    EXPECT_EQ(app.GetProfileInt("Options", "EnterAsTab", 2), 1);
    EXPECT_EQ(app.GetProfileInt("Options", "BeepOnRecord", 0), 0);
    EXPECT_EQ(app.GetProfileString("PrintFont", "FaceName", "MS Sans Serif"), "Arial");

    EXPECT_TRUE(app.WriteProfileInt("Options", "EnterAsTab", 0));
    EXPECT_TRUE(app.WriteProfileString("PrintFont", "FaceName", "Times New Roman"));
    EXPECT_TRUE(app.WriteProfileInt("Options", "BeepOnRecord", 1));
    EXPECT_EQ(app.GetProfileInt("Options", "EnterAsTab", 2), 0);
    EXPECT_EQ(app.GetProfileInt("Options", "BeepOnRecord", 0), 1);
    EXPECT_EQ(app.GetProfileString("PrintFont", "FaceName", ""), "Times New Roman");
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("; settings\n[Options]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Other = kept\n"), std::string::npos) << text;
}

TEST(Application, KnowsItsProgramAndCountsTheWaitCursor) {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(std::filesystem::exists(CWinApp::GetModuleFileName()));
    HCURSOR before = GetCursor();
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    app.EndWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT)) << "calls nest";
    app.EndWaitCursor();
    EXPECT_EQ(GetCursor(), before);
    app.EndWaitCursor();
    EXPECT_EQ(app.WaitCursorCount(), 0);
}

// Paints its client area through CPaintDC with a brush object.
class FilledWindow : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CBrush brush(RGB(0, 128, 255));
        RECT r;
        GetClientRect(&r);
        dc.FillRect(&r, &brush);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(0, 5);
        dc.LineTo(r.right, 5);
    }
};

TEST(Drawing, BrushFillThroughAPaintContextReadsBack) {
    FilledWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, 0));
    window.UpdateWindow();
    EXPECT_EQ(GetWindowPicturePixel(window.m_hWnd, 30, 20), RGB(0, 128, 255));
    EXPECT_EQ(GetWindowPicturePixel(window.m_hWnd, 30, 5), RGB(255, 0, 0));
    window.DestroyWindow();
}

TEST(Drawing, SelectionsArePutBackWhenTheContextObjectGoes) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ brushBefore = GetCurrentObject(memory, OBJ_BRUSH);
    HGDIOBJ penBefore = GetCurrentObject(memory, OBJ_PEN);
    CBrush red(RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(memory));
        EXPECT_EQ(dc.SelectObject(&red), brushBefore);
        EXPECT_EQ(dc.SelectObject(&blue), red.GetSafeHandle()) << "each selection returns what it replaced";
        dc.SelectObject(&pen);
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), blue.GetSafeHandle());
    }
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), brushBefore);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), penBefore);
    EXPECT_TRUE(blue.DeleteObject());
    EXPECT_EQ(blue.GetSafeHandle(), nullptr);
    DeleteDC(memory);
}

TEST(Drawing, MemoryContextAndBitmapObjectsCopyToAWindow) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, 0));
    window.UpdateWindow();
    CClientDC screen(&window);
    ASSERT_NE(screen.GetSafeHdc(), nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(screen, 10, 10));
    BITMAP info;
    ASSERT_TRUE(picture.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 10);
    memory.SelectObject(&picture);
    memory.FillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 200, 0));
    EXPECT_TRUE(screen.BitBlt(5, 5, 10, 10, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.GetPixel(8, 8), RGB(0, 200, 0));
    window.DestroyWindow();
}

}  // namespace
