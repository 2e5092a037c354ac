#pragma once
// What the model reads of the application's constants: the figures of the
// constants file that change with legislation (registered-plan caps, the
// pension maximum, RESP, CPP, EI and OAS figures, minimum withdrawals, the
// capital-gains inclusion rate), the tax-rate table and the life-expectancy
// table. The application installs its constants at start-up; tests install
// fakes with ScopedAppConstants. None may be installed (null).
//
// Ages are whole years in 16 bits, rates and shares fractions (0.18 for
// 18 %), amounts dollars.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app_model_item.h"
#include "core/cell.h"
#include "core/cell_array.h"
#include "core/indexed_amount.h"
#include "core/predefined_then_indexed_amount.h"

class CLifeExpectancyTable;
class CTaxRateTable;

// Minimum yearly withdrawals: pct holds one fraction an age, index 0 being
// firstAge and the last index lastAge.
struct MinDistribution {
    int16_t firstAge = 0;
    int16_t divisorAge = 0;
    int16_t lastAge = 0;
    CCellA pct;
};

struct CppConstants {
    CPredefinedThenIndexedAmt contributionRate;
    // Year's maximum pensionable earnings.
    CPredefinedThenIndexedAmt ympe;
    // Year's basic exemption.
    CIndexedAmt ybe;
    int16_t maxWorkingAge = 0;
    int16_t minWorkingAge = 0;
    int16_t monthsAdjustment = 0;
    int16_t ageForAgeAdjustment = 0;
    int16_t startShareAge = 0;
    int16_t minSurvivorAge = 0;
    int16_t medianSurvivorAge = 0;
    int16_t maxSurvivorAge = 0;
    CCell monthsAdjustmentPct;
    CCell benefitAdjustmentPct;
    CCell ageAdjustmentPct;
    CCell medianSurvivorPct;
    CCell maxSurvivorPct;
    CCell lumpSumSurvivorLimit;
    CCell lumpSumSurvivorPct;
};

struct EiConstants {
    CCell rate;
    CIndexedAmt minEarnings;
    CIndexedAmt maxEarnings;
};

struct OasConstants {
    CIndexedAmt max;
    int16_t startAge = 0;
    // The income above which the pension is recovered, at incomeCapPct of
    // the excess.
    CIndexedAmt incomeCap;
    CCell incomeCapPct;
};

class CAppConstants {
public:
    virtual ~CAppConstants() = default;

    // Reads the tax and benefit figures once per run (later calls read
    // nothing); false when any of them could not be read, which a plan that
    // is being created or opened does not stop for.
    virtual bool LoadConstants() = 0;

    // The registered-plan limit holders; their cap is null until loaded. The
    // defined-benefit one holds a copy of the defined-contribution cap.
    virtual const CAppModelItem& GetRrspCaps() const = 0;
    virtual const CAppModelItem& GetDpspCaps() const = 0;
    virtual const CAppModelItem& GetRppDcCaps() const = 0;
    virtual const CAppModelItem& GetRppDbCaps() const = 0;
    // Every pension copies it as its cap.
    virtual const CIndexedAmt& GetMaxPension() const = 0;
    virtual int16_t GetRespMinContribAge() const = 0;
    virtual int16_t GetRespMaxContribAge() const = 0;
    // The age at which a child's portfolio without education costs is paid out.
    virtual int16_t GetRespTransferAge() const = 0;
    virtual int16_t GetRespMaxMatchAge() const = 0;
    virtual CCell GetRespLifetimeLimit() const = 0;
    virtual CCell GetRespAnnualLimit() const = 0;
    // The government grant: this share of the contributions, on at most the
    // first GetRespGrantOnFirst dollars of a year.
    virtual CCell GetRespGrantPercent() const = 0;
    virtual CCell GetRespGrantOnFirst() const = 0;
    virtual const MinDistribution& GetMinDistribution() const = 0;
    virtual const CppConstants& GetCpp() const = 0;
    virtual const EiConstants& GetEi() const = 0;
    virtual const OasConstants& GetOas() const = 0;
    // The share of a capital gain that is taxed.
    virtual CCell GetCapGainsTaxRate() const = 0;
    virtual CCell GetForeignContentLimit() const = 0;
    // The favourable limit of planned returns.
    virtual CCell GetMaxRateOfReturn() const = 0;
    // Names of the security types, indexed by type.
    virtual const std::vector<std::string>& GetInvestmentTypes() const = 0;
    // Month/year text of the data ("1/2026").
    virtual const std::string& GetDataDate() const = 0;
    // Full path of the constants file, for tables that read it themselves.
    virtual const std::string& GetDataIniPath() const = 0;
    // Made at start-up, kept for the run; null when none could be made.
    virtual CTaxRateTable* GetTaxRateTable() const = 0;
    // Made on first use and kept for the run; null when it cannot be made.
    virtual CLifeExpectancyTable* GetLifeExpectancyTable() = 0;
};

CAppConstants* GetAppConstants();
void SetAppConstants(CAppConstants* constants);

// Installs constants for one scope and restores the previous ones after it.
class ScopedAppConstants {
public:
    explicit ScopedAppConstants(CAppConstants* constants);
    ~ScopedAppConstants();
    ScopedAppConstants(const ScopedAppConstants&) = delete;
    ScopedAppConstants& operator=(const ScopedAppConstants&) = delete;

private:
    CAppConstants* m_previous;
};
