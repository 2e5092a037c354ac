#include "tests/toolkit/panels/panels_test_support.h"

#include "core/text_string_table.h"
#include "platform/win/framework/dc.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "toolkit/panels/tab_strip.h"

CRequestHost::CRequestHost(int width, int height) {
    CreateEx(0, nullptr, "panel test", WS_OVERLAPPED | WS_VISIBLE, 0, 0, width, height, nullptr, 0);
}

CRequestHost::~CRequestHost() {
    if (m_hWnd) DestroyWindow();
}

std::vector<Request> CRequestHost::TakeRequests() {
    PumpMessages();
    std::vector<Request> taken;
    taken.swap(m_requests);
    return taken;
}

LRESULT CRequestHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if ((msg >= 1374 && msg <= 1379) || (msg >= 1449 && msg <= 1451)) {
        m_requests.push_back(Request{msg, wParam, lParam});
        return 0;
    }
    if (msg == WM_PAINT && m_strip) {
        CPaintDC paint(m_hWnd);
        m_strip->Draw(paint.GetSafeHdc());
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

ScopedTestModule::ScopedTestModule(const char* name, const char* script)
    : m_module(CreateResourceModule(name, script, {}, &m_error)), m_previous(AfxGetResourceHandle()) {
    if (m_module) AfxSetResourceHandle(m_module);
}

ScopedTestModule::~ScopedTestModule() { AfxSetResourceHandle(m_previous); }

void SetTestTexts() {
    CStringTable& texts = ProgramStringTable();
    texts.Set(30410, "&Back");
    texts.Set(30411, "Cancel");
    texts.Set(30412, "&Done");
    texts.Set(30413, "Ne&xt");
    texts.Set(30416, "Help");
    texts.Set(31001, "Income");
    texts.Set(31002, "Savings");
    texts.Set(31003, "Taxes");
}

void ClearTestTexts() { ProgramStringTable().Clear(); }
