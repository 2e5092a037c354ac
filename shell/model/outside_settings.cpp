#include "shell/model/outside_settings.h"

#include <string>
#include <utility>

#include "core/leading_number.h"
#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/profile.h"

namespace {

// Texts of the partner file's sections and keys.
constexpr uint32_t kPartnerInfoSectionId = 6975;      // "Partner Info"
constexpr uint32_t kReplacementSuffixId = 6990;       // " Replacement Strings"
constexpr uint32_t kNumStringsKeyId = 6991;           // "NumStrings"
constexpr uint32_t kFindReplaceKeyId = 6992;          // "FindReplace"
constexpr uint32_t kOnlineMenuSectionId = 6984;       // "Online Menu"
constexpr uint32_t kWebLinksSectionId = 50216;        // "Web Links"
constexpr uint32_t kPageLinkCountKeyId = 50217;       // "Page%1NumLinks"
constexpr uint32_t kPartnerFrontierSectionId = 6512;  // "Efficient Frontier: Partner International"
constexpr uint32_t kPortCountKeyId = 6277;            // "NumPorts"
const char* const kPartnerKey = "Partner";

// The finance program's profile: its program path, of which five
// characters are read; the default of a missing profile means "none".
const char* const kFinanceSection = "Tovanta";
const char* const kFinancePathKey = "ExePath";
const char* const kFinanceNone = "99999";
constexpr size_t kFinancePathBuffer = 6;
// The program's path and version are read into buffers of these sizes, the
// terminating NUL included.
constexpr size_t kFinanceFullPathBuffer = 256;
constexpr size_t kFinanceVersionBuffer = 32;

// Values are read as the program's profile reader reads them: at most 255
// characters.
constexpr size_t kValueBuffer = 256;

}  // namespace

bool COutsideSettings::DeclaresWebLinks() const {
    std::string key = ResText(kPageLinkCountKeyId);
    FormatInPlace(key, "1");
    const std::string value = GetWebLinksValue(key);
    return !value.empty() && LeadingNumber(GetCsvField(value, 0)) >= 1.0;
}

CProfileOutsideSettings::CProfileOutsideSettings(std::string partnerFilePath, std::string financeProfilePath)
    : m_partnerFile(std::move(partnerFilePath)), m_financeProfile(std::move(financeProfilePath)) {}

std::string CProfileOutsideSettings::ReadPartnerText(const std::string& section, const std::string& key) const {
    if (section.empty() || key.empty()) return {};
    return GetPrivateProfileString(section, key, "", m_partnerFile, kValueBuffer);
}

std::string CProfileOutsideSettings::GetPartnerName() const {
    return ReadPartnerText(ResText(kPartnerInfoSectionId), kPartnerKey);
}

int CProfileOutsideSettings::GetPartnerSwitch(const std::string& key) const {
    const std::string section = ResText(kPartnerInfoSectionId);
    if (section.empty() || key.empty()) return 0;
    return GetPrivateProfileInt(section, key, 0, m_partnerFile);
}

std::string CProfileOutsideSettings::GetPartnerInfoText(const std::string& key) const {
    return ReadPartnerText(ResText(kPartnerInfoSectionId), key);
}

std::vector<ReplacementPair> CProfileOutsideSettings::GetReplacementPairs() const {
    std::vector<ReplacementPair> pairs;
    const std::string partner = GetPartnerName();
    if (partner.empty()) return pairs;
    const std::string section = partner + ResText(kReplacementSuffixId);
    const int count = GetPrivateProfileInt(section, ResText(kNumStringsKeyId), 0, m_partnerFile);
    const std::string keyStem = ResText(kFindReplaceKeyId);
    for (int i = 1; i <= count && !keyStem.empty(); ++i) {
        const std::string value = ReadPartnerText(section, keyStem + std::to_string(i));
        ReplacementPair pair{SplitCsvField(value, 0), SplitCsvField(value, 1)};
        // Nothing can be found by an empty text: such a pair replaces nothing.
        if (pair.find.empty()) continue;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::string CProfileOutsideSettings::GetWebLinksValue(const std::string& key) const {
    return ReadPartnerText(ResText(kWebLinksSectionId), key);
}

std::string CProfileOutsideSettings::GetOnlineMenuValue(const std::string& key) const {
    return ReadPartnerText(ResText(kOnlineMenuSectionId), key);
}

int CProfileOutsideSettings::GetPartnerFrontierPortCount() const {
    const std::string section = ResText(kPartnerFrontierSectionId);
    if (section.empty()) return 0;
    return GetPrivateProfileInt(section, ResText(kPortCountKeyId), 0, m_partnerFile);
}

bool CProfileOutsideSettings::IsFinanceProgramInstalled() const {
    return GetPrivateProfileString(kFinanceSection, kFinancePathKey, kFinanceNone, m_financeProfile,
                                   kFinancePathBuffer) != kFinanceNone;
}

std::string CProfileOutsideSettings::GetFinanceProgramPath() const {
    return GetPrivateProfileString(kFinanceSection, kFinancePathKey, "", m_financeProfile, kFinanceFullPathBuffer);
}

std::string CProfileOutsideSettings::GetFinanceProgramVersion() const {
    return GetPrivateProfileString(kFinanceSection, "Version", "", m_financeProfile, kFinanceVersionBuffer);
}

namespace {

COutsideSettings* g_installed = nullptr;

}  // namespace

std::string CNoOutsideSettings::GetPartnerName() const { return {}; }
int CNoOutsideSettings::GetPartnerSwitch(const std::string&) const { return 0; }
std::string CNoOutsideSettings::GetPartnerInfoText(const std::string&) const { return {}; }
std::vector<ReplacementPair> CNoOutsideSettings::GetReplacementPairs() const { return {}; }
std::string CNoOutsideSettings::GetWebLinksValue(const std::string&) const { return {}; }
std::string CNoOutsideSettings::GetOnlineMenuValue(const std::string&) const { return {}; }
int CNoOutsideSettings::GetPartnerFrontierPortCount() const { return 0; }
bool CNoOutsideSettings::IsFinanceProgramInstalled() const { return false; }

CFlagSet COutsideSettings::VendorKindSetFromPartner() const {
    constexpr int kDefaultVendorBit = 104;
    const int bit = GetPartnerName().empty() ? 0 : GetPartnerSwitch("VendorTypeBit");
    return CFlagSet::Of({bit > 0 && bit < CFlagSet::kBits ? bit : kDefaultVendorBit});
}

COutsideSettings& GetOutsideSettings() {
    static CNoOutsideSettings none;
    return g_installed != nullptr ? *g_installed : none;
}

COutsideSettings* InstallOutsideSettings(COutsideSettings* settings) {
    COutsideSettings* previous = g_installed;
    g_installed = settings;
    return previous;
}
