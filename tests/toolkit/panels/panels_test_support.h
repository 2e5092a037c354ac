#pragma once
// A host window for the panel tests: it records the toolkit requests it gets
// (messages 1374-1379 and 1449-1451) and paints a tab strip when it has one.

#include <string>
#include <vector>

#include "platform/win/framework/wnd.h"
#include "platform/win/messages.h"

class CTabStrip;

struct Request {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class CRequestHost : public CWnd {
public:
    // A visible top-level window of the given client size.
    CRequestHost(int width, int height);
    ~CRequestHost() override;

    // Pumps the queue and hands over what arrived since the last call.
    std::vector<Request> TakeRequests();

    CTabStrip* m_strip = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Request> m_requests;
};

// A module made from a resource script that the program takes its resources
// (dialog templates) from while the object lives.
class ScopedTestModule {
public:
    ScopedTestModule(const char* name, const char* script);
    ~ScopedTestModule();
    ScopedTestModule(const ScopedTestModule&) = delete;
    ScopedTestModule& operator=(const ScopedTestModule&) = delete;

    HINSTANCE module() const { return m_module; }
    const std::string& error() const { return m_error; }

private:
    HINSTANCE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
    std::string m_error;
};

// The bar's button captions and three tab captions (31001-31003) in the
// program's string table; ClearTestTexts empties it again.
void SetTestTexts();
void ClearTestTexts();
