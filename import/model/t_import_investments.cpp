// CTImport's investment fetch: the cash and holdings of every investment
// account, each counted in the plan's retirement portfolio the account
// feeds.

#include <charconv>
#include <memory>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "import/model/t_import.h"
#include "import/model/t_import_list.h"
#include "import/model/tconnect_records.h"
#include "platform/base/clock.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

constexpr uint16_t kTaxDeferredFlag = 0x40;
constexpr uint32_t kInvestmentsText = 6312;
// The account codes of the spouse's registered accounts.
constexpr uint32_t kSpouseCodeTexts[] = {6217, 6216, 6218, 6233};
constexpr const char* kCashName = "Cash ";
// The same class that ImportedAssetClass gives for kind 5.
constexpr int16_t kCashClass = -4;
constexpr int16_t kCashType = 4;
constexpr int16_t kOtherType = 8;

int StringTableInteger(uint32_t id) {
    const std::string text = ResText(id);
    // Stays 0 when the text does not begin with a number; parsing stops at the first character
    // that is not a digit.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The portfolio an account's investments go to.
CEffGen* OwnerPortfolio(CMoxDoc& plan, const TConAccount& account) {
    // Accounts without the flag go to this one portfolio whatever their code; the code matters
    // only for tax-deferred ones.
    if ((account.flags & kTaxDeferredFlag) == 0) return plan.GetSelfTaxablePort();
    for (const uint32_t id : kSpouseCodeTexts)
        if (account.code == StringTableInteger(id)) return plan.GetSpouseTaxDefPort();
    // A tax-deferred account whose code matches none of the spouse's texts ends up here.
    return plan.GetSelfTaxDefPort();
}

}  // namespace

int16_t ImportedAssetClass(uint16_t assetKind) {
    static constexpr int16_t kClassOfKind[16] = {0, -1, -6, -2, -3, -4, -7, 0, -1, -3, 0, 0, 0, 0, 0, 0};
    // The mask keeps the index within the 16 entries: kind 0x25 becomes 5 and gives -4.
    return kClassOfKind[assetKind & 0x0F];
}

int16_t ImportedSecurityType(const std::string& name) {
    // The names are compared exactly, so a different spelling or letter case falls through to the
    // last return.
    if (name == ResText(6232)) return 1;
    if (name == ResText(6230)) return 2;
    if (name == ResText(6231)) return 4;
    if (name == ResText(61318)) return 0;
    return kOtherType;
}

std::optional<double> CTImport::ReadFigure(Figure figure, uint16_t account, uint32_t security) {
    // Figures are asked for as of today, so the same file can give other values on another day.
    const LocalTime today = GetLocalTime();
    // A fresh request each time: a read that fails must not leave the
    // previous holding's answer behind.
    TConValueRequest request = MakeValueRequest(today.day, today.month, today.year, account, security);
    uint32_t unused = 0;
    const int16_t status = figure == Figure::quantity ? m_library->GetQuantity(m_connection, request.data(), &unused)
                           : figure == Figure::value  ? m_library->GetMarketValue(m_connection, request.data(), &unused)
                                                      : m_library->GetCostBasis(m_connection, request.data(), &unused);
    // Zero and none must stay apart: callers skip or store a zero, but give up the whole fetch on
    // none.
    if (status == TCON_NO_VALUE) return 0.0;
    if (status != TCON_OK) return std::nullopt;
    return ValueAnswer(request);
}

std::optional<int16_t> CTImport::SecurityTypeOf(uint8_t typeId) {
    CList types(*m_library, m_connection);
    const int16_t opened = types.Open([&](uint32_t* list) { return m_library->OpenSecurityTypes(m_connection, list); });
    // A file without security types is no failure; the holding simply gets the general type.
    if (opened == TCON_EMPTY_LIST) return kOtherType;
    if (opened != TCON_OK) return std::nullopt;
    TConSecurityTypeBuffer buffer{};
    int16_t status = TCON_OK;
    while ((status = types.Next(buffer)) == TCON_OK) {
        const TConSecurityType type = DecodeSecurityType(buffer);
        // Leaving early is fine for the list, which its destructor closes.
        if (type.id == typeId) return ImportedSecurityType(type.name);
    }
    if (status != TCON_END_OF_LIST) return std::nullopt;
    return kOtherType;
}

// The holdings list is opened for the whole file, not per account. For each investment account it
// is therefore read from the top, and the quantity held in that account decides whether a holding
// belongs to it. The number of library reads thus grows with accounts times holdings.
int16_t CTImport::FetchInvestments(CMoxDoc& plan) {
    if (m_library == nullptr) return -1;
    CList accounts(*m_library, m_connection);
    if (accounts.Open([&](uint32_t* list) { return m_library->OpenAccounts(m_connection, list); }) != TCON_OK)
        return -1;
    m_progress->Begin(kInvestmentsText);
    m_progress->SetStep(ImportStepFor(accounts.Count()));
    CList holdings(*m_library, m_connection);
    if (holdings.Open([&](uint32_t* list) { return m_library->OpenHoldings(m_connection, list); }) != TCON_OK)
        return -1;

    TConAccountBuffer accountBuffer{};
    int16_t status = TCON_OK;
    while ((status = accounts.Next(accountBuffer)) == TCON_OK) {
        const TConAccount account = DecodeAccount(accountBuffer);
        if (account.type == kTConInvestmentAccount) {
            CEffGen* portfolio = OwnerPortfolio(plan, account);
            // Security 0 stands for the account's cash in this request.
            const std::optional<double> cash = ReadFigure(Figure::value, account.id, 0);
            if (!cash) return -1;
            // An account with no cash or an overdrawn one gets no cash item, but its holdings are
            // still read.
            if (*cash > 0) {
                auto item = std::make_unique<CInvestment>(kCashName, portfolio);
                item->SetSecurityType(kCashType);
                item->SetAssetClass(AssetClassRef(kCashClass));
                item->SetCostBasis(*cash);
                item->SetValue(*cash);
                // The cash name ends in a space that becomes part of the key: account "Broker"
                // gives "Broker:Cash ", which differs from the key of a holding named "Cash".
                // Trimming it would change the key.
                item->SetImportKey(account.name + ":" + kCashName);
                m_investments.Add(std::move(item));
            }
            // Without this, the accounts after the first would find the list already at its end.
            holdings.Rewind();
            TConHoldingBuffer holdingBuffer{};
            int16_t holdingStatus = TCON_OK;
            while ((holdingStatus = holdings.Next(holdingBuffer)) == TCON_OK) {
                const TConHolding holding = DecodeHolding(holdingBuffer);
                const std::optional<double> quantity = ReadFigure(Figure::quantity, account.id, holding.security);
                if (!quantity) return -1;
                // Skips holdings this account does not have, as well as negative quantities,
                // before the costlier reads below.
                if (!(*quantity > 0)) continue;
                const std::optional<double> value = ReadFigure(Figure::value, account.id, holding.security);
                const std::optional<double> costBasis = ReadFigure(Figure::costBasis, account.id, holding.security);
                // A missing value or cost basis makes the type none as well, so the single test
                // below covers all three reads and the dereferences further down are valid. The
                // type list is not opened in that case.
                const std::optional<int16_t> type = value && costBasis ? SecurityTypeOf(holding.type) : std::nullopt;
                if (!type) return -1;
                auto item = std::make_unique<CInvestment>(holding.name, portfolio);
                item->SetSecurityType(*type);
                item->SetAssetClass(AssetClassRef(ImportedAssetClass(holding.assetKind)));
                item->SetSymbol(holding.symbol);
                item->SetCostBasis(*costBasis);
                item->SetValue(*value);
                // The account name keeps apart the same security held in two accounts.
                item->SetImportKey(account.name + ":" + holding.name);
                m_investments.Add(std::move(item));
            }
            // Items added before a failed read stay in m_investments, so a caller must go by the
            // result and not by the list.
            if (holdingStatus != TCON_END_OF_LIST) return -1;
        }
        // Advances for other account types too, because the step is a share of all accounts: with
        // four accounts, each moves the bar by 0.25.
        m_progress->Step();
    }
    return status == TCON_END_OF_LIST ? 0 : -1;
}
