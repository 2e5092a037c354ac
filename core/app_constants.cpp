/*
 * Keeps one unowned global pointer to the constants; nested scopes must end in reverse order to
 * restore it correctly.
 */
#include "core/app_constants.h"

namespace {
CAppConstants* g_constants = nullptr;
}  // namespace

CAppConstants* GetAppConstants() { return g_constants; }
void SetAppConstants(CAppConstants* constants) { g_constants = constants; }

ScopedAppConstants::ScopedAppConstants(CAppConstants* constants) : m_previous(g_constants) { g_constants = constants; }

ScopedAppConstants::~ScopedAppConstants() { g_constants = m_previous; }
