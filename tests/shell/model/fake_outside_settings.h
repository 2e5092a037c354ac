#pragma once
// Outside settings a test states outright, installed for the life of the
// object: no partner file, the finance program as the test says.

#include "shell/model/outside_settings.h"

class CFakeOutsideSettings : public CNoOutsideSettings {
public:
    CFakeOutsideSettings() : m_previous(InstallOutsideSettings(this)) {}
    ~CFakeOutsideSettings() override { InstallOutsideSettings(m_previous); }
    CFakeOutsideSettings(const CFakeOutsideSettings&) = delete;
    CFakeOutsideSettings& operator=(const CFakeOutsideSettings&) = delete;

    bool IsFinanceProgramInstalled() const override { return financeInstalled; }

    bool financeInstalled = false;

private:
    COutsideSettings* m_previous;
};
