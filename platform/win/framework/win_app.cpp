#include "platform/win/framework/win_app.h"

#include <filesystem>
#include <system_error>

#include "platform/base/profile.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_app = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") {
    g_app = this;
    InstallFrameworkMessageFilter();
    m_idleHook = AddIdleHook([this](long count) { return OnIdle(count) != FALSE; });
}

CWinApp::~CWinApp() {
    RemoveIdleHook(m_idleHook);
    if (g_app == this) g_app = nullptr;
}

std::string CWinApp::GetModuleFileName() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
    if (m_pszProfileName.empty() || !section || !entry) return defaultValue;
    return GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const {
    const std::string fallback = defaultValue ? defaultValue : "";
    if (m_pszProfileName.empty() || !section || !entry) return fallback;
    return GetPrivateProfileString(section, entry, fallback, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    return WriteProfileString(section, entry, std::to_string(value).c_str());
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    if (m_pszProfileName.empty() || !section || !entry || !value) return FALSE;
    return WritePrivateProfileString(section, entry, value, m_pszProfileName) ? TRUE : FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWinApp::OnIdle(long) {
    CWnd::DeleteTempMap();
    return FALSE;
}

void CWinApp::BeginWaitCursor() {
    if (m_waitCount++ == 0) m_cursorBeforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void CWinApp::EndWaitCursor() {
    if (m_waitCount == 0) return;
    if (--m_waitCount == 0) SetCursor(m_cursorBeforeWait);
}
