/*
 * Copies the values of a profile file into a plan through the setters of CTaxImportTarget.
 * ImportTaxExport checks that the file opens, takes one ExportFile snapshot, then hands over
 * people, province, salaries, taxes, rates, pensions and dependants in turn. The spouse flag goes
 * first because it decides whether the spouse's keys are read at all. A value that is missing or
 * does not parse leaves its setter uncalled. Once the file has opened the import reports success,
 * whatever it found inside.
 */
#include "document/tax_import.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/format_amount.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "platform/base/profile.h"

namespace {

// The section and keys, string-table texts used exactly as stored.
constexpr uint32_t kExportSectionId = 50266;
constexpr uint32_t kMarriedId = 50267;
constexpr uint32_t kNameId = 50268;
constexpr uint32_t kSpouseNameId = 50269;
constexpr uint32_t kBirthDateId = 50270;
constexpr uint32_t kSpouseBirthDateId = 50271;
constexpr uint32_t kProvinceId = 50272;
constexpr uint32_t kSelfEmployedId = 50273;
constexpr uint32_t kSalaryId = 50274;
constexpr uint32_t kSpouseSelfEmployedId = 50275;
constexpr uint32_t kSpouseSalaryId = 50276;
constexpr uint32_t kIncomeTaxId = 50277;
constexpr uint32_t kSpouseIncomeTaxId = 50278;
constexpr uint32_t kQuebecTaxId = 50279;
constexpr uint32_t kSpouseQuebecTaxId = 50280;
constexpr uint32_t kIncomeId = 50281;
constexpr uint32_t kSpouseIncomeId = 50282;
constexpr uint32_t kTaxRateId = 50283;
constexpr uint32_t kSpouseTaxRateId = 50284;
constexpr uint32_t kPensionId = 50285;
constexpr uint32_t kPensionAgeId = 50286;
constexpr uint32_t kSpousePensionId = 50287;
constexpr uint32_t kSpousePensionAgeId = 50288;
constexpr uint32_t kDependantNameId = 50289;       // "DEPENDANTNAME%d"
constexpr uint32_t kDependantBirthDateId = 50290;  // "DEPENDANTBDATE%d"

// A province the file does not give.
constexpr int kNoProvince = 1000;
// The program reads profile strings through a buffer of this many characters.
constexpr size_t kIniBuffer = 256;

// The file read once: it does not change while the plan is filled.
class ExportFile {
public:
    explicit ExportFile(const std::string& path) : m_file(path) { LoadResString(m_section, kExportSectionId); }

    std::string Text(uint32_t key) const { return Text(Key(key)); }
    // A missing key and a key with empty text both come back as an empty string, which callers
    // take as nothing to import.
    std::string Text(const std::string& key) const { return m_file.GetString(m_section, key, "", kIniBuffer); }
    int Integer(uint32_t key, int defaultValue) const { return m_file.GetInt(m_section, Key(key), defaultValue); }
    // The key's amount; nothing when the key is missing or empty, or its text
    // is no amount ("." is the decimal point, "," may group thousands).
    std::optional<CCell> Amount(uint32_t key) const {
        const std::string text = Text(key);
        if (text.empty()) return std::nullopt;
        // Parsed with default settings built on the spot, which give the separators named above:
        // "1,234.50" reads as 1234.5.
        const ParsedAmount parsed = ParseAmount(text, CRegionalSettings{});
        if (!parsed) return std::nullopt;
        return CCell(parsed.value);
    }
    static std::string Key(uint32_t id) {
        std::string key;
        LoadResString(key, id);
        return key;
    }

private:
    CProfileSnapshot m_file;
    std::string m_section;
};

// Turns -250 into 0. Salaries, pensions and total incomes go through it; the income tax and Quebec
// tax amounts do not, so a negative tax reaches the plan as read.
CCell NotNegative(CCell amount) { return amount < 0.0 ? CCell(0.0) : amount; }

// "DEPENDANTNAME%d" with n in place of its number.
std::string NumberedKey(uint32_t id, int n) {
    // For n = 2, "DEPENDANTNAME%d" becomes "DEPENDANTNAME2". The stored text must hold the marker,
    // because the loop in ImportDependants needs a new key for each n to reach its end.
    std::string key = ExportFile::Key(id);
    const size_t marker = key.find("%d");
    if (marker != std::string::npos) key.replace(marker, 2, std::to_string(n));
    return key;
}

void ImportSalary(const ExportFile& file, CTaxImportTarget& plan, TaxPerson person, uint32_t selfEmployedKey,
                  uint32_t salaryKey) {
    // The self-employed flag has no setter of its own: it reaches the plan only along with a
    // salary that parses. A salary of 0, or a negative one raised to 0, is still stored but marked
    // as not in use.
    const bool selfEmployed = file.Integer(selfEmployedKey, 0) != 0;
    if (const std::optional<CCell> amount = file.Amount(salaryKey)) {
        const CCell salary = NotNegative(*amount);
        plan.SetSalary(person, salary, selfEmployed, salary != 0.0);
    }
}

// An average rate: a fraction up to 1, a percentage above 1 up to 100.
std::optional<CCell> AverageRate(const ExportFile& file, uint32_t key) {
    std::optional<CCell> rate = file.Amount(key);
    // The range is checked before scaling: 150 and -5 are dropped, 23 becomes 0.23, and 0.23
    // stays. Exactly 1 is not divided, so it means the whole income, not one percent.
    if (!rate || *rate < 0.0 || *rate > 100.0) return std::nullopt;
    if (*rate > 1.0) *rate = *rate / 100.0;
    return rate;
}

void ImportPension(const ExportFile& file, CTaxImportTarget& plan, TaxPerson person, uint32_t amountKey,
                   uint32_t ageKey) {
    if (const std::optional<CCell> amount = file.Amount(amountKey)) {
        const CCell pension = NotNegative(*amount);
        plan.SetPensionAmount(person, pension, pension != 0.0);
    }
    // Read apart from the amount, so a file with only an age still sets it. An age of 0 stands for
    // a missing key and leaves the plan's own age.
    const int age = file.Integer(ageKey, 0);
    if (age != 0) plan.SetPensionStartAge(person, age);
}

void ImportDependants(const ExportFile& file, CTaxImportTarget& plan) {
    // Numbering starts at 1 and ends at the first empty name: with names 1, 2 and 4 in the file,
    // the fourth is not read. A name the plan already has is passed over without ending the loop,
    // so a repeated import adds no second copy. A name without a birth date is skipped too.
    for (int n = 1;; ++n) {
        const std::string name = file.Text(NumberedKey(kDependantNameId, n));
        if (name.empty()) return;
        if (plan.HasDependant(name)) continue;
        const std::string birthDate = file.Text(NumberedKey(kDependantBirthDateId, n));
        if (!birthDate.empty()) plan.AddDependant(name, birthDate);
    }
}

}  // namespace

bool ImportTaxExport(const std::string& path, CTaxImportTarget& plan) {
    std::error_code error;
    // The error code keeps the file check from throwing, and a folder is refused as no regular
    // file. Opening the stream tests that the file can be read. Both must come before any setter,
    // since an unreadable file would otherwise look like one with every key missing, and the
    // defaults below would change the plan.
    if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) return false;
    const ExportFile file(path);
    const TaxPerson self = TaxPerson::self;
    const TaxPerson spouse = TaxPerson::spouse;

    // A file without this key counts as married, because the default is 1; a value of 0 takes the
    // spouse away.
    plan.SetHasSpouse(file.Integer(kMarriedId, 1) != 0);
    // Asked back from the plan, so the plan's own answer governs each spouse step below.
    const bool hasSpouse = plan.HasSpouse();
    if (const std::string name = file.Text(kNameId); !name.empty()) plan.SetName(self, name);
    if (hasSpouse)
        if (const std::string name = file.Text(kSpouseNameId); !name.empty()) plan.SetName(spouse, name);
    if (const std::string date = file.Text(kBirthDateId); !date.empty()) plan.SetBirthDate(self, date);
    if (hasSpouse)
        if (const std::string date = file.Text(kSpouseBirthDateId); !date.empty()) plan.SetBirthDate(spouse, date);
    // One province serves both people. Valid numbers run from 0 to one less than the region count:
    // with 13 regions, 12 is taken and 13 is ignored.
    const int province = file.Integer(kProvinceId, kNoProvince);
    if (province != kNoProvince && province >= 0 && province < plan.GetTaxRegionCount()) {
        plan.SetProvince(self, province);
        if (hasSpouse) plan.SetProvince(spouse, province);
    }

    ImportSalary(file, plan, self, kSelfEmployedId, kSalaryId);
    if (hasSpouse) ImportSalary(file, plan, spouse, kSpouseSelfEmployedId, kSpouseSalaryId);

    if (const auto tax = file.Amount(kIncomeTaxId)) plan.SetIncomeTax(self, *tax);
    if (hasSpouse)
        if (const auto tax = file.Amount(kSpouseIncomeTaxId)) plan.SetIncomeTax(spouse, *tax);
    if (const auto tax = file.Amount(kQuebecTaxId)) plan.SetQuebecTax(self, *tax);
    if (hasSpouse)
        if (const auto tax = file.Amount(kSpouseQuebecTaxId)) plan.SetQuebecTax(spouse, *tax);
    if (const auto income = file.Amount(kIncomeId)) plan.SetTotalIncome(self, NotNegative(*income));
    if (hasSpouse)
        if (const auto income = file.Amount(kSpouseIncomeId)) plan.SetTotalIncome(spouse, NotNegative(*income));

    if (const auto rate = AverageRate(file, kTaxRateId)) plan.SetAverageRate(self, *rate);
    if (hasSpouse)
        if (const auto rate = AverageRate(file, kSpouseTaxRateId)) plan.SetAverageRate(spouse, *rate);

    ImportPension(file, plan, self, kPensionId, kPensionAgeId);
    if (hasSpouse) ImportPension(file, plan, spouse, kSpousePensionId, kSpousePensionAgeId);

    ImportDependants(file, plan);
    return true;
}

// The document's own members are not touched here; changes go through the target the caller
// supplies.
bool CMoxDoc::ImportTaxData(const std::string& path, CTaxImportTarget& plan) { return ImportTaxExport(path, plan); }
