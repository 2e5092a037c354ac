#pragma once
// The application's opening flag held at 0 for one scope (the application
// making or opening a plan, a printed plan drawing its sections) and set back
// to 1 when the scope ends, whichever way it ends.

#include "shell/mox_app.h"

class COpeningScope {
public:
    // Without an application (a window made alone) the scope does nothing.
    explicit COpeningScope(CMoxApp* app) : m_app(app) {
        if (m_app) m_app->SetOpeningFlag(0);
    }
    ~COpeningScope() {
        if (m_app) m_app->SetOpeningFlag(1);
    }
    COpeningScope(const COpeningScope&) = delete;
    COpeningScope& operator=(const COpeningScope&) = delete;

private:
    CMoxApp* m_app;
};
