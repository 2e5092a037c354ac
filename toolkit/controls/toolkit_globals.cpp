#include "toolkit/controls/toolkit_globals.h"

#include <cstdlib>

#include "core/regional.h"
#include "platform/win/device_context.h"
#include "platform/win/resources.h"
#include "toolkit/controls/control_styles.h"
#include "toolkit/controls/popdown_calc.h"
#include "toolkit/controls/popdown_calendar.h"
#include "toolkit/controls/toolkit_fonts.h"

namespace {

CToolkitGlobals g_globals;
// Set at load; cleared by the first shut-down so that it runs once.
bool g_shutdownPending = true;
ToolkitEngineSteps g_engineSteps;

// Our window system always has the 3D look: it reports itself as version 4.
constexpr int kSystemMajorVersion = 4;

template <typename T>
std::unique_ptr<T> MakePopdown() {
    auto popdown = std::make_unique<T>();
    if (!popdown->CreatePopup()) return nullptr;
    return popdown;
}

template <typename T>
void DestroyPopdown(std::unique_ptr<T>& popdown) {
    if (popdown && popdown->m_hWnd) popdown->DestroyWindow();
    popdown.reset();
}

HBITMAP LoadFaces(UINT id) {
    if (id == 0) return nullptr;
    return LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(id & 0xFFFF));
}

}  // namespace

CToolkitGlobals& ToolkitGlobals() { return g_globals; }

void SetToolkitEngineSteps(const ToolkitEngineSteps& steps) { g_engineSteps = steps; }

CToolkitGlobals::~CToolkitGlobals() {
    Shutdown();
    m_radioFaces = nullptr;
    m_checkFaces = nullptr;
}

void CToolkitGlobals::Startup(UINT radioBitmapId, UINT checkBitmapId) {
    // A start after a shut-down (each test's application) ends again.
    g_shutdownPending = true;
    // Dates and numbers are formatted the user's way from here on.
    SetProgramRegionalSettings(ReadUserRegionalSettings());
    m_oldWindows = kSystemMajorVersion < 4 ? 1 : 0;
    m_colorDisplay = IsColorDisplay();
    InitToolkitFonts();
    // Naming the style classes links them into the program, so that dialogs
    // can make them by name even where no code names one.
    ProgramStyleClasses();
    if (g_engineSteps.startup) g_engineSteps.startup(*this);
    CreatePopdowns();
    if (radioBitmapId) m_radioFaces = LoadFaces(radioBitmapId);
    if (checkBitmapId) m_checkFaces = LoadFaces(checkBitmapId);
}

void CToolkitGlobals::Shutdown() {
    if (!g_shutdownPending) return;
    g_shutdownPending = false;
    if (g_engineSteps.shutdown) g_engineSteps.shutdown();
    DestroyPopdowns();
    if (m_radioFaces) DeleteObject(m_radioFaces);
    if (m_checkFaces) DeleteObject(m_checkFaces);
    m_radioFaces = nullptr;
    m_checkFaces = nullptr;
    FreeToolkitFonts();
}

void CToolkitGlobals::CreatePopdowns() {
    m_popdownChild = MakePopdown<C3DPopdownChild>();
    m_calculator = MakePopdown<C3DPopdownCalc>();
    m_calendar = MakePopdown<C3DPopdownCalndr>();
}

void CToolkitGlobals::DestroyPopdowns() {
    DestroyPopdown(m_popdownChild);
    DestroyPopdown(m_calculator);
    DestroyPopdown(m_calendar);
}

HFONT CToolkitGlobals::GetRoleFont(int role) const {
    switch (role) {
    case 2: return GetToolkitFont(3);
    case 3: return GetToolkitFont(2);
    case 4: return GetToolkitFont(5);
    default: return GetToolkitFont(0);
    }
}

COLORREF GetNearColor(COLORREF c) {
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc) return 0;
    const COLORREF near = GetNearestColor(dc, c);
    DeleteDC(dc);
    const int distance = std::abs(GetRValue(near) - GetRValue(c)) + std::abs(GetGValue(near) - GetGValue(c)) +
                         std::abs(GetBValue(near) - GetBValue(c));
    return distance <= 30 ? near : 0;
}

BOOL IsColorDisplay() {
    return GetNearColor(RGB(0, 0, 255)) && GetNearColor(RGB(0, 255, 0)) && GetNearColor(RGB(255, 0, 0)) ? 1 : 0;
}
