/*
 * Holds the tax, pension and benefit figures the program calculates with, and the tables that go
 * with them. StartUp comes first: it checks the data file's version, runs the loaders and
 * registers the object and its asset tables for the whole program; the destructor takes them back.
 * LoadConstants reads the figures proper through one CConstantsReader, once, collecting the
 * failures for a single warning that also covers the tax-rate table. Life expectancies are loaded
 * on first request.
 */
#include "shell/model/moxapp_constants.h"

#include "core/text_fields.h"
#include "core/text_template.h"
#include "core/text_to_amount.h"
#include "plan/life_expectancy_table.h"
#include "shell/model/app_messages.h"
#include "shell/model/constants_reader.h"
#include "tax/tax_rate_table.h"

namespace {

// Sections and keys of the tax and benefit figures (string-table ids).
constexpr uint32_t kCapKeyId = 50147;
constexpr uint32_t kRrspCapsId = 50148;
constexpr uint32_t kDpspCapsId = 50149;
constexpr uint32_t kRppCapsId = 50150;
constexpr uint32_t kRespId = 50181;
constexpr uint32_t kRespMinContribAgeId = 50182;
constexpr uint32_t kRespMaxContribAgeId = 50183;
constexpr uint32_t kRespTransferAgeId = 50210;
constexpr uint32_t kRespMaxMatchAgeId = 50184;
constexpr uint32_t kRespLifetimeLimitId = 50185;
constexpr uint32_t kRespAnnualLimitId = 50186;
constexpr uint32_t kRespGrantPercentId = 50187;
constexpr uint32_t kRespGrantOnFirstId = 50188;
constexpr uint32_t kPensionId = 6281;
constexpr uint32_t kMaxPensionId = 6267;
// The text used when the maximum pension's key is missing; it goes through the same parsing as one
// from the file.
constexpr uint32_t kMaxPensionDefaultId = 6412;
constexpr uint32_t kCppId = 50151;
constexpr uint32_t kCppContributionRateId = 50152;
constexpr uint32_t kCppYbeId = 50153;
constexpr uint32_t kCppYmpeId = 50154;
constexpr uint32_t kCppMaxWorkingAgeId = 50189;
constexpr uint32_t kCppMinWorkingAgeId = 50190;
constexpr uint32_t kCppMonthsAdjustmentId = 50191;
constexpr uint32_t kCppMonthsAdjustmentPctId = 50192;
constexpr uint32_t kCppBenefitAdjustmentPctId = 50194;
constexpr uint32_t kCppAgeForAgeAdjustmentId = 50195;
constexpr uint32_t kCppAgeAdjustmentPctId = 50196;
constexpr uint32_t kCppStartShareAgeId = 50223;
constexpr uint32_t kCppMinSurvivorAgeId = 50236;
constexpr uint32_t kCppMedianSurvivorAgeId = 50237;
constexpr uint32_t kCppMaxSurvivorAgeId = 50238;
constexpr uint32_t kCppMedianSurvivorPctId = 50239;
constexpr uint32_t kCppMaxSurvivorPctId = 50240;
constexpr uint32_t kCppLumpSumSurvivorLimitId = 50241;
constexpr uint32_t kCppLumpSumSurvivorPctId = 50242;
constexpr uint32_t kEiId = 50155;
constexpr uint32_t kEiMinEarningsId = 50156;
constexpr uint32_t kEiMaxEarningsId = 50157;
constexpr uint32_t kEiRateId = 50158;
constexpr uint32_t kOasId = 50159;
constexpr uint32_t kOasMaxId = 50160;
constexpr uint32_t kOasIncomeCapId = 50161;
constexpr uint32_t kOasStartAgeId = 50162;
constexpr uint32_t kOasIncomeCapPctId = 50163;
constexpr uint32_t kTaxesId = 50245;
constexpr uint32_t kCapGainsTaxRateId = 50246;
constexpr uint32_t kForeignContentId = 50247;
constexpr uint32_t kForeignContentLimitId = 50248;

// The one warning a failed load gives: the figures not read, the tax-rate
// table's built-in rates, and what that means for the results.
constexpr uint32_t kUnreadFiguresId = 50300;
constexpr uint32_t kDefaultTaxTableId = 50301;
constexpr uint32_t kConstantsWarningId = 50302;

// A 16-bit age or count of the section, by key id.
bool ReadShort(CConstantsReader& reader, uint32_t section, uint32_t key, int16_t& target) {
    return reader.ReadIniShort(ResText(section), ResText(key), target);
}

// No divisor is given, so percentages read this way stay as written: 20 is kept as 20, not 0.20.
bool ReadCell(CConstantsReader& reader, uint32_t section, uint32_t key, CCell& target) {
    return reader.ReadIniCell(ResText(section), ResText(key), target);
}

std::string JoinFailures(const std::vector<std::string>& failures) {
    std::string text;
    for (const std::string& failure : failures) text += (text.empty() ? "" : ", ") + failure;
    return text;
}

}  // namespace

CMoxAppConstants::CMoxAppConstants(std::string dataIniPath, std::string partnerIniPath)
    : m_dataIniPath(std::move(dataIniPath)), m_partnerIniPath(std::move(partnerIniPath)),
      m_taxRateTableMaker([](const std::string& path) {
          // The table itself says whether it fell back on built-in rates, which the warning in
          // WarnOfLoadProblems needs later.
          auto table = std::make_shared<CTaxRateTable>(path);
          return TaxRateTableLoad{table, table->IsDefault()};
      }) {}

CMoxAppConstants::~CMoxAppConstants() {
    // Left registered, the pointers would outlive this object and its asset tables. The comparison
    // spares a registration that another object has made since.
    if (GetAppConstants() == this) SetAppConstants(nullptr);
    if (GetAppAssetTables() == &m_assetTables) SetAppAssetTables(nullptr);
}

bool CMoxAppConstants::StartUp(const std::string& taxRateTablePath) {
    // A version that does not fit ends the start here, with nothing loaded by the calls below and
    // the registrations as they were.
    if (!CheckDataFileVersion()) return false;
    // A loader that fails leaves its figures at 0; only the version stops
    // the program.
    LoadAssetClasses();
    LoadTaxRateTable(taxRateTablePath);
    LoadMinDistribution();
    LoadMaxRateOfReturn();
    LoadInvestmentTypes();
    // Registration comes after the loaders, so whoever gets the object this way finds their
    // results in place.
    SetAppConstants(this);
    SetAppAssetTables(&m_assetTables);
    return true;
}

void CMoxAppConstants::LoadTaxRateTable(const std::string& path) {
    // With no maker set the table and its flag stay as they are.
    if (!m_taxRateTableMaker) return;
    TaxRateTableLoad load = m_taxRateTableMaker(path);
    m_taxRateTable = std::move(load.table);
    m_taxRateTableDefault = load.isDefault;
}

CLifeExpectancyTable* CMoxAppConstants::GetLifeExpectancyTable() {
    // Made on first use and kept; the object owns it, so callers must not delete the pointer.
    if (!m_lifeTable) m_lifeTable = std::make_unique<CLifeExpectancyTable>(m_dataIniPath);
    return m_lifeTable.get();
}

bool CMoxAppConstants::LoadConstants() {
    if (m_constantsLoaded) return true;
    // Set before reading, so a load that failed is not tried again: only the first call reads,
    // warns and can return false.
    m_constantsLoaded = true;
    CConstantsReader reader(m_dataIniPath);
    bool read = LoadCaps(reader);
    // The pension maximum has a built-in default; its failure alone does not
    // fail the load, but the warning names it.
    LoadMaxPension(reader);
    // The load stands left of && here and below so that it runs even after an earlier failure; the
    // other way round, one bad cap would leave the later figures unread and unnamed.
    read = LoadCpp(reader) && read;
    read = LoadEi(reader) && read;
    read = LoadOas(reader) && read;
    read = ReadCell(reader, kTaxesId, kCapGainsTaxRateId, m_capGainsTaxRate) && read;
    read = ReadCell(reader, kForeignContentId, kForeignContentLimitId, m_foreignContentLimit) && read;
    // Taken over before the warning, which is built from this member, and kept after the reader is
    // gone.
    m_loadFailures = reader.GetFailures();
    WarnOfLoadProblems();
    return read;
}

void CMoxAppConstants::WarnOfLoadProblems() const {
    // The default tax table alone is enough for the warning, even when LoadConstants returns true.
    // The flag comes from LoadTaxRateTable, which must have run by then.
    if (m_loadFailures.empty() && !m_taxRateTableDefault) return;
    std::string unread;
    if (!m_loadFailures.empty()) {
        unread = ResText(kUnreadFiguresId);
        FormatInPlace(unread, JoinFailures(m_loadFailures));
        // Each part brings its own blank line, so a part that is empty leaves no gap in the
        // message.
        unread += "\n\n";
    }
    const std::string table = m_taxRateTableDefault ? ResText(kDefaultTaxTableId) + "\n\n" : std::string();
    ShowAppMessage(kConstantsWarningId, MessageIcon::warning, {unread, table});
}

bool CMoxAppConstants::LoadCaps(CConstantsReader& reader) {
    const std::string cap = ResText(kCapKeyId);
    // The three sections use the same key, so one text serves them all.
    bool read = reader.ReadCap(ResText(kRrspCapsId), cap, m_rrspCaps);
    read = reader.ReadCap(ResText(kDpspCapsId), cap, m_dpspCaps) && read;
    read = reader.ReadCap(ResText(kRppCapsId), cap, m_rppDcCaps) && read;
    // Defined-benefit plans are limited like defined-contribution ones.
    m_rppDbCaps = m_rppDcCaps;
    return LoadResp(reader) && read;
}

bool CMoxAppConstants::LoadResp(CConstantsReader& reader) {
    // A figure that fails keeps the value it had, and the ones after it are still read.
    bool read = ReadShort(reader, kRespId, kRespMinContribAgeId, m_respMinContribAge);
    read = ReadShort(reader, kRespId, kRespMaxContribAgeId, m_respMaxContribAge) && read;
    read = ReadShort(reader, kRespId, kRespTransferAgeId, m_respTransferAge) && read;
    read = ReadShort(reader, kRespId, kRespMaxMatchAgeId, m_respMaxMatchAge) && read;
    read = ReadCell(reader, kRespId, kRespLifetimeLimitId, m_respLifetimeLimit) && read;
    read = ReadCell(reader, kRespId, kRespAnnualLimitId, m_respAnnualLimit) && read;
    read = ReadCell(reader, kRespId, kRespGrantPercentId, m_respGrantPercent) && read;
    return ReadCell(reader, kRespId, kRespGrantOnFirstId, m_respGrantOnFirst) && read;
}

void CMoxAppConstants::LoadMaxPension(CConstantsReader& reader) {
    // "amount, as-of month/year, rate, step, threshold".
    const std::string section = ResText(kPensionId);
    const std::string key = ResText(kMaxPensionId);
    // The default stands in for a missing key only; a value that is there but damaged ends in the
    // failure below, and m_maxPension stays unchanged.
    const std::string value = reader.ReadString(section, key, ResText(kMaxPensionDefaultId));
    const CSDate asOf = CSDate::FromText(SplitCsvField(value, 1));
    RateSpec rate;
    // A date given by name is refused like an unset one, since the amount needs a real month and
    // year to be indexed from.
    if (SplitCsvField(value, 0).empty() || asOf.IsUnsetOrInvalid() || asOf.IsNamedDate() ||
        !ParseRateSpecText(SplitCsvField(value, 2), rate)) {
        reader.Fail(section, key);
        return;
    }
    m_maxPension.AssignParams(TextToAmount(SplitCsvField(value, 0)), asOf, rate, rate, CSDate(),
                              TextToAmount(SplitCsvField(value, 3)), TextToAmount(SplitCsvField(value, 4)));
}

bool CMoxAppConstants::LoadCpp(CConstantsReader& reader) {
    const std::string cpp = ResText(kCppId);
    // Contribution rates and, below, the ympe are yearly tables: when one breaks off, the years
    // before the gap are kept although the load counts as failed.
    bool read = reader.ReadDatedYearlyTable(cpp, ResText(kCppContributionRateId), m_cpp.contributionRate);
    read = reader.ReadIndexedAmt(cpp, ResText(kCppYbeId), m_cpp.ybe) && read;
    read = reader.ReadDatedYearlyTable(cpp, ResText(kCppYmpeId), m_cpp.ympe) && read;
    read = ReadShort(reader, kCppId, kCppMaxWorkingAgeId, m_cpp.maxWorkingAge) && read;
    read = ReadShort(reader, kCppId, kCppMinWorkingAgeId, m_cpp.minWorkingAge) && read;
    read = ReadShort(reader, kCppId, kCppMonthsAdjustmentId, m_cpp.monthsAdjustment) && read;
    read = ReadCell(reader, kCppId, kCppMonthsAdjustmentPctId, m_cpp.monthsAdjustmentPct) && read;
    read = ReadCell(reader, kCppId, kCppBenefitAdjustmentPctId, m_cpp.benefitAdjustmentPct) && read;
    read = ReadShort(reader, kCppId, kCppAgeForAgeAdjustmentId, m_cpp.ageForAgeAdjustment) && read;
    read = ReadCell(reader, kCppId, kCppAgeAdjustmentPctId, m_cpp.ageAdjustmentPct) && read;
    read = ReadShort(reader, kCppId, kCppStartShareAgeId, m_cpp.startShareAge) && read;
    read = ReadShort(reader, kCppId, kCppMinSurvivorAgeId, m_cpp.minSurvivorAge) && read;
    read = ReadShort(reader, kCppId, kCppMedianSurvivorAgeId, m_cpp.medianSurvivorAge) && read;
    read = ReadShort(reader, kCppId, kCppMaxSurvivorAgeId, m_cpp.maxSurvivorAge) && read;
    read = ReadCell(reader, kCppId, kCppMedianSurvivorPctId, m_cpp.medianSurvivorPct) && read;
    read = ReadCell(reader, kCppId, kCppMaxSurvivorPctId, m_cpp.maxSurvivorPct) && read;
    read = ReadCell(reader, kCppId, kCppLumpSumSurvivorLimitId, m_cpp.lumpSumSurvivorLimit) && read;
    return ReadCell(reader, kCppId, kCppLumpSumSurvivorPctId, m_cpp.lumpSumSurvivorPct) && read;
}

bool CMoxAppConstants::LoadEi(CConstantsReader& reader) {
    const std::string ei = ResText(kEiId);
    bool read = reader.ReadIndexedAmt(ei, ResText(kEiMinEarningsId), m_ei.minEarnings);
    // The ceiling takes two rates, so it can be held at 0 % until the switch year and indexed
    // after it; minEarnings has one rate throughout.
    read = reader.ReadTwoRateIndexedAmt(ei, ResText(kEiMaxEarningsId), m_ei.maxEarnings) && read;
    return ReadCell(reader, kEiId, kEiRateId, m_ei.rate) && read;
}

bool CMoxAppConstants::LoadOas(CConstantsReader& reader) {
    const std::string oas = ResText(kOasId);
    bool read = reader.ReadIndexedAmt(oas, ResText(kOasMaxId), m_oas.max);
    read = ReadShort(reader, kOasId, kOasStartAgeId, m_oas.startAge) && read;
    // The income cap fails as a whole when its switch year or second rate cannot be read; the
    // first rate alone is not kept.
    read = reader.ReadTwoRateIndexedAmt(oas, ResText(kOasIncomeCapId), m_oas.incomeCap) && read;
    return ReadCell(reader, kOasId, kOasIncomeCapPctId, m_oas.incomeCapPct) && read;
}
