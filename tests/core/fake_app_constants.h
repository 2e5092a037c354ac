/*
 * Answers every question the model asks of its constants from a public member of the same object.
 * A test writes a member and the next getter call returns the new value, with no reload between.
 * The getters that return references hand out the members themselves, so such a reference must not
 * outlive the object.
 */
#pragma once
// Application constants for the tests of the model: every figure at its
// default (0, empty, no cap), the tables a test hands it, installed for the
// object's lifetime. A test sets the members it needs.

#include <string>
#include <vector>

#include "core/app_constants.h"

class FakeAppConstants : public CAppConstants {
public:
    // The life expectancy table can come in here because many tests need only that one; the tax
    // rate table is set through its member.
    explicit FakeAppConstants(CLifeExpectancyTable* table = nullptr) : lifeExpectancyTable(table), m_installed(this) {}

    // Reads nothing and reports success, so figures a test has already set survive a load.
    bool LoadConstants() override { return true; }
    const CAppModelItem& GetRrspCaps() const override { return rrspCaps; }
    const CAppModelItem& GetDpspCaps() const override { return dpspCaps; }
    const CAppModelItem& GetRppDcCaps() const override { return rppDcCaps; }
    const CAppModelItem& GetRppDbCaps() const override { return rppDbCaps; }
    const CIndexedAmt& GetMaxPension() const override { return maxPension; }
    int16_t GetRespMinContribAge() const override { return respMinContribAge; }
    int16_t GetRespMaxContribAge() const override { return respMaxContribAge; }
    int16_t GetRespTransferAge() const override { return respTransferAge; }
    int16_t GetRespMaxMatchAge() const override { return respMaxMatchAge; }
    CCell GetRespLifetimeLimit() const override { return respLifetimeLimit; }
    CCell GetRespAnnualLimit() const override { return respAnnualLimit; }
    CCell GetRespGrantPercent() const override { return respGrantPercent; }
    CCell GetRespGrantOnFirst() const override { return respGrantOnFirst; }
    const MinDistribution& GetMinDistribution() const override { return minDistribution; }
    const CppConstants& GetCpp() const override { return cpp; }
    const EiConstants& GetEi() const override { return ei; }
    const OasConstants& GetOas() const override { return oas; }
    CCell GetCapGainsTaxRate() const override { return capGainsTaxRate; }
    CCell GetForeignContentLimit() const override { return foreignContentLimit; }
    CCell GetMaxRateOfReturn() const override { return maxRateOfReturn; }
    const std::vector<std::string>& GetInvestmentTypes() const override { return investmentTypes; }
    const std::string& GetDataDate() const override { return dataDate; }
    const std::string& GetDataIniPath() const override { return dataIniPath; }
    // Both tables are plain pointers that this class never deletes: the test owns them and must
    // keep them alive while the object is in use. Null until a test sets one.
    CTaxRateTable* GetTaxRateTable() const override { return taxRateTable; }
    CLifeExpectancyTable* GetLifeExpectancyTable() override { return lifeExpectancyTable; }

    CAppModelItem rrspCaps, dpspCaps, rppDcCaps, rppDbCaps;
    CIndexedAmt maxPension;
    int16_t respMinContribAge = 0, respMaxContribAge = 0, respTransferAge = 0, respMaxMatchAge = 0;
    CCell respLifetimeLimit, respAnnualLimit, respGrantPercent, respGrantOnFirst;
    MinDistribution minDistribution;
    CppConstants cpp;
    EiConstants ei;
    OasConstants oas;
    CCell capGainsTaxRate, foreignContentLimit, maxRateOfReturn;
    std::vector<std::string> investmentTypes;
    std::string dataDate, dataIniPath;
    CTaxRateTable* taxRateTable = nullptr;
    CLifeExpectancyTable* lifeExpectancyTable = nullptr;

private:
    // Declared last, so it is built after all the figures above and destroyed before them: the
    // object is installed only while its members exist.
    ScopedAppConstants m_installed;
};
