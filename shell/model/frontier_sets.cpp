// The efficient-frontier portfolio sets: two in the constants file (the
// built-in ones) and two in the partner file, each read on its first use and
// kept for the run, so that every plan gets the set its own setting chooses.

#include "core/text_fields.h"
#include "core/text_template.h"
#include "core/text_to_amount.h"
#include "shell/model/constants_reader.h"
#include "shell/model/moxapp_constants.h"

namespace {

constexpr uint32_t kBuiltInUnlimitedId = 50133;
constexpr uint32_t kBuiltInLimitedId = 50134;
constexpr uint32_t kPartnerUnlimitedId = 6512;
constexpr uint32_t kPartnerLimitedId = 6519;
constexpr uint32_t kNumPortsId = 6277;
constexpr uint32_t kPortKeyId = 6282;  // "Port%1"
constexpr uint32_t kUnknownId = 6902;

// A set of more portfolios than this is damaged; the rest are not read.
constexpr int kMaxPortfolios = 100;
// Name, expected return and four statistics come before the shares.
constexpr size_t kFirstShareField = 6;

}  // namespace

const FrontierSet& CMoxAppConstants::GetFrontierSet(FrontierSource source, ForeignContent content) {
    const bool builtIn = source == FrontierSource::builtIn;
    const bool unlimited = content == ForeignContent::unlimited;
    std::optional<FrontierSet>& cached = m_frontierSets[(builtIn ? 0 : 2) + (unlimited ? 0 : 1)];
    if (!cached) {
        const uint32_t section = builtIn ? (unlimited ? kBuiltInUnlimitedId : kBuiltInLimitedId)
                                         : (unlimited ? kPartnerUnlimitedId : kPartnerLimitedId);
        cached = LoadFrontierSet(ResText(section), builtIn ? m_dataIniPath : m_partnerIniPath);
    }
    return *cached;
}

FrontierSet CMoxAppConstants::LoadFrontierSet(const std::string& section, const std::string& path) const {
    FrontierSet set;
    FrontierPortfolio unknown;
    unknown.name = ResText(kUnknownId);
    set.portfolios.push_back(unknown);

    const CConstantsReader reader(path);
    const int count = reader.ReadInt(section, ResText(kNumPortsId), 0);
    for (int i = 1; i <= count && i <= kMaxPortfolios; ++i) {
        std::string key = ResText(kPortKeyId);
        FormatInPlace(key, std::to_string(i));
        const std::string value = reader.ReadString(section, key);
        FrontierPortfolio portfolio;
        portfolio.name = SplitCsvField(value, 0);
        for (size_t f = 0; f < portfolio.figures.size(); ++f)
            portfolio.figures[f] = TextToAmount(SplitCsvField(value, f + 1)) / 100.0;
        for (size_t c = 0; c < m_assetClasses.size(); ++c) {
            const CCell share = TextToAmount(SplitCsvField(value, kFirstShareField + c)) / 100.0;
            if (share != 0.0) portfolio.shares.emplace_back(static_cast<int>(c), share);
        }
        if (portfolio.figures[0] < set.lowerBound) set.lowerBound = portfolio.figures[0];
        if (portfolio.figures[0] > set.upperBound) set.upperBound = portfolio.figures[0];
        set.portfolios.push_back(std::move(portfolio));
    }
    return set;
}
