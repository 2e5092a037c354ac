// The constants start-up reads: the file's version and data date, the
// built-in asset classes with their histories, the minimum withdrawals, the
// maximum rate of return and the names of the investment types.

#include <cmath>

#include "core/text_fields.h"
#include "core/text_template.h"
#include "core/text_to_amount.h"
#include "shell/model/app_messages.h"
#include "shell/model/constants_reader.h"
#include "shell/model/moxapp_constants.h"

namespace {

constexpr uint32_t kFileVersionId = 50261;
constexpr uint32_t kVersionId = 50262;
constexpr uint32_t kExpectedVersionId = 50264;
constexpr uint32_t kMissingVersionId = 50265;
constexpr uint32_t kDataFileInvalidId = 50260;
constexpr uint32_t kDataDescriptionId = 50208;
constexpr uint32_t kDateId = 50209;
constexpr uint32_t kDefaultDateId = 50263;

constexpr uint32_t kAssetClassesId = 6240;
constexpr uint32_t kNumClassesId = 6276;
constexpr uint32_t kAssetClassKeyId = 6241;  // "AssetClass%1"
constexpr uint32_t kHistoryPrefixId = 6261;  // "HROR: "
constexpr uint32_t kHistoryDatesId = 6259;
constexpr uint32_t kHistoryLineId = 6260;  // "Line%1"

constexpr uint32_t kMinDistributionId = 6272;
constexpr uint32_t kMinDistAgesId = 50164;
constexpr uint32_t kMinDistPctId = 50165;

constexpr uint32_t kRateOfReturnId = 6283;
constexpr uint32_t kMaxRateOfReturnId = 6268;
constexpr uint32_t kMaxRateOfReturnDefaultId = 6108;

constexpr uint32_t kInvestmentTypesId = 6263;
constexpr uint32_t kInvTypeKeyId = 6262;  // "InvType%1"
constexpr uint32_t kInvTypeCountId = 6434;
// The name of type i (from 1) when its key is missing.
constexpr uint32_t kInvTypeDefaultIds[] = {6345, 6354, 6355, 6348, 6349, 6350, 6351, 6352, 6353};

// Asset-class ids are 16-bit and counted down from 0; a file asking for more
// classes than this is damaged.
constexpr int kMaxBuiltInClasses = 256;
// Ages of the withdrawal table.
constexpr int kMaxAge = 150;

std::string Numbered(uint32_t patternId, int n) {
    std::string text = ResText(patternId);
    FormatInPlace(text, std::to_string(n));
    return text;
}

}  // namespace

bool CMoxAppConstants::CheckDataFileVersion() {
    CConstantsReader reader(m_dataIniPath);
    std::string version = SplitCsvField(reader.ReadString(ResText(kFileVersionId), ResText(kVersionId)), 0);
    if (version.empty()) version = ResText(kMissingVersionId);
    if (version != ResText(kExpectedVersionId)) {
        ShowAppMessage(kDataFileInvalidId, MessageIcon::error);
        return false;
    }
    m_dataDate = SplitCsvField(reader.ReadString(ResText(kDataDescriptionId), ResText(kDateId)), 0);
    if (m_dataDate.empty()) m_dataDate = ResText(kDefaultDateId);
    return true;
}

bool CMoxAppConstants::LoadAssetClasses() {
    CConstantsReader reader(m_dataIniPath);
    const std::string section = ResText(kAssetClassesId);
    const int count = reader.ReadInt(section, ResText(kNumClassesId), 0);
    m_assetClasses.clear();
    if (count < 0 || count > kMaxBuiltInClasses) {
        m_assetTables.SetBuiltInClasses(m_assetClasses);
        return false;
    }
    bool read = true;
    for (int i = 0; i < count; ++i) {
        const std::string key = Numbered(kAssetClassKeyId, i);
        const std::string value = reader.ReadString(section, key);
        // A class keeps its place even when its line is missing: its id is
        // its position.
        AssetClassRecord record;
        record.id = static_cast<int16_t>(-i);
        record.name = SplitCsvField(value, 0);
        for (size_t f = 0; f < record.figures.size(); ++f)
            record.figures[f] = TextToAmount(SplitCsvField(value, f + 1)) / 100.0;
        if (record.name.empty()) {
            reader.Fail(section, key);
            read = false;
        } else {
            read = LoadHistory(reader, record) && read;
        }
        m_assetClasses.push_back(std::move(record));
    }
    m_assetTables.SetBuiltInClasses(m_assetClasses);
    return read;
}

bool CMoxAppConstants::LoadHistory(CConstantsReader& reader, AssetClassRecord& record) {
    const std::string section = ResText(kHistoryPrefixId) + record.name;
    const std::string datesKey = ResText(kHistoryDatesId);
    const std::string dates = reader.ReadString(section, datesKey);
    // A class without a history section has no history; that is no fault.
    if (dates.empty()) return true;
    int first = 0;
    int last = 0;
    if (!ParseYear(SplitCsvField(dates, 0), first) || !ParseYear(SplitCsvField(dates, 1), last) || last < first) {
        reader.Fail(section, datesKey);
        return false;
    }
    record.historyFirstYear = first;
    record.historyLastYear = last;
    record.historyAverage = TextToAmount(SplitCsvField(dates, 2)) / 100.0;
    return reader.ReadValueLines(
        section, [](int line) { return Numbered(kHistoryLineId, line); }, 1, last - first + 1,
        [&](int, CCell value) { record.historyReturns.push_back(value / 100.0); });
}

bool CMoxAppConstants::LoadMinDistribution() {
    CConstantsReader reader(m_dataIniPath);
    const std::string section = ResText(kMinDistributionId);
    const std::string agesKey = ResText(kMinDistAgesId);
    std::string ages;
    if (!reader.ReadValue(section, agesKey, 3, ages)) return false;
    const double first = std::trunc(TextToAmount(SplitCsvField(ages, 0)).Get());
    const double divisor = std::trunc(TextToAmount(SplitCsvField(ages, 1)).Get());
    const double last = std::trunc(TextToAmount(SplitCsvField(ages, 2)).Get());
    if (first < 0 || last < first || last > kMaxAge || divisor < 0 || divisor > kMaxAge) {
        reader.Fail(section, agesKey);
        return false;
    }
    m_minDistribution.firstAge = static_cast<int16_t>(first);
    m_minDistribution.divisorAge = static_cast<int16_t>(divisor);
    m_minDistribution.lastAge = static_cast<int16_t>(last);
    const int count = static_cast<int>(last - first) + 1;
    CCellA& pct = m_minDistribution.pct;
    pct.SetSize(count);
    const std::string pctKey = ResText(kMinDistPctId);
    return reader.ReadValueLines(
        section, [&](int line) { return pctKey + std::to_string(line); }, 0, count,
        [&](int i, CCell value) { pct.SetAt(i, value / 100.0); });
}

bool CMoxAppConstants::LoadMaxRateOfReturn() {
    CConstantsReader reader(m_dataIniPath);
    const std::string value =
        reader.ReadString(ResText(kRateOfReturnId), ResText(kMaxRateOfReturnId), ResText(kMaxRateOfReturnDefaultId));
    const std::string field = SplitCsvField(value, 0);
    if (field.empty()) return false;
    m_maxRateOfReturn = TextToAmount(field);
    return true;
}

bool CMoxAppConstants::LoadInvestmentTypes() {
    CConstantsReader reader(m_dataIniPath);
    const std::string section = ResText(kInvestmentTypesId);
    const int count = static_cast<int>(TextToAmount(ResText(kInvTypeCountId)).Get());
    m_investmentTypes.clear();
    for (int i = 1; i <= count && i <= static_cast<int>(std::size(kInvTypeDefaultIds)); ++i)
        m_investmentTypes.push_back(
            reader.ReadString(section, Numbered(kInvTypeKeyId, i), ResText(kInvTypeDefaultIds[i - 1])));
    return true;
}
