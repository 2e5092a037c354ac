#pragma once
// A host window for the panel tests: it records the toolkit requests it gets
// (messages 1374-1379 and 1449-1451) and paints a tab strip when it has one.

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
