#pragma once
// CInvestment: one position of the plan's current investments: a named
// amount with its value and the month of that value, its tax cost, asset
// class, security type and trading symbol. It belongs to an account and is
// counted in one of the retirement goal's portfolios, the first entry of its
// portfolio share; the portfolio sums the holdings that name it.
//
// A change of what the projection reads (value, cost, date, class, in use)
// marks the holding's portfolio for rebuilding; a change of a text only the
// document's views.
//
// Security types index the application's list of investment types (0-8, 8
// the catch-all); each allows some built-in asset classes:
//   type       classes allowed     default class
//   0, 7, 8    any                 0
//   1          -1, -5, -2, 0       -1
//   2, 3       -3, 0               -3
//   4, 5, 6    -4, 0               -4
//
// CInvestmentA: the plan's list of holdings, which owns them.

#include <cstdint>
#include <memory>
#include <string>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"
#include "core/month_date.h"
#include "core/percent_array.h"

class CAccount;
class CEffGen;

class CInvestment : public CModelObj {
    DECLARE_SERIAL(CInvestment)
public:
    static constexpr uint16_t kSchema = 0x191;
    static constexpr uint8_t kVersion = 2;
    static constexpr int16_t kTypeCount = 9;
    static constexpr int16_t kCatchAllType = 8;
    // Types with portfolio rules of their own.
    static constexpr int16_t kTaxableOnlyType = 3;
    static constexpr int16_t kTaxDeferredOnlyType = 7;

    // Value date today, an empty portfolio share, report flag 1.
    CInvestment();
    // Report flag 0 and a share of one entry: 100 % in the portfolio.
    CInvestment(const std::string& name, CEffGen* portfolio);
    // Every field; the share's entries copied, the account shared.
    CInvestment(const CInvestment&) = default;
    CInvestment& operator=(const CInvestment&) = default;
    ~CInvestment() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CInvestment>(*this); }

    // Block of schema 0x191, version 2, after the model-object block: name,
    // value, cost basis (8 bytes each), asset class, the portfolio share,
    // symbol, value date, import key, security type (16 bits), account (an
    // object reference), text 2, amount 2, report flag (32 bits). Version 1
    // ends after the import key; its classes -6, -5 and -4 read as -5, -4
    // and 0, and its type follows the class. A type outside 0-8 or a share
    // naming anything but a generator is refused.
    void Serialize(CArchive& ar) override;

    // Marks the portfolio dirty on a change.
    void SetInUse(uint32_t inUse) override;
    // Detail row (bit 2 of the build flags) unless the report flag is set;
    // with bit 32 the advice on an old value and on a missing cost basis.
    void AddReportRows(CReportDef& report) override;

    // Setters compare first and return whether they changed anything.
    bool SetName(const std::string& name);
    bool SetSymbol(const std::string& symbol);
    bool SetImportKey(const std::string& key);
    bool SetText2(const std::string& text);
    bool SetAmount2(CCell amount);
    bool SetReportFlag(uint32_t flag);
    bool SetValue(CCell value);
    bool SetCostBasis(CCell basis);
    bool SetValueDate(CSDate date);
    // A class the type does not allow changes the type to the class's.
    bool SetAssetClass(AssetClassRef assetClass);
    // A class the new type does not allow becomes the type's default.
    bool SetSecurityType(int16_t type);
    // The index of the name in the application's investment types; a name
    // not in the list gives the catch-all type.
    bool SetSecurityTypeByName(const std::string& name);
    // Moves the holding to another account, and into that account's target
    // portfolio when that is not its portfolio yet.
    bool SetPort(CAccount* account);
    // Makes the share's first entry name the portfolio; the old and the new
    // portfolio are marked dirty.
    bool MoveToPortfolio(CEffGen* portfolio);

    // Whether the portfolio may hold it: type 3 only the three taxable
    // portfolios; type 7 the first person's tax-deferred one, or the
    // spouse's in a plan with a spouse; any other type any portfolio but the
    // spouse's tax-deferred one in a plan without a spouse.
    bool CanBeHeldIn(const CEffGen* portfolio) const;
    // Type 7: the first person's tax-deferred portfolio; others the joint
    // taxable one.
    CEffGen* GetDefaultPortfolio() const;

    static bool IsClassAllowed(int16_t type, AssetClassRef assetClass);
    static AssetClassRef DefaultClassOf(int16_t type);
    static int16_t TypeOfClass(AssetClassRef assetClass);

    const std::string& GetName() const { return m_name; }
    CCell GetValue() const { return m_value; }
    CCell GetCostBasis() const { return m_costBasis; }
    AssetClassRef GetAssetClass() const { return m_assetClass; }
    const CPercentA& GetPortfolioShare() const { return m_share; }
    // The portfolio holding it: the share's first entry; null for none.
    CEffGen* GetPortfolio() const;
    const std::string& GetSymbol() const { return m_symbol; }
    CSDate GetValueDate() const { return m_valueDate; }
    const std::string& GetImportKey() const { return m_importKey; }
    int16_t GetSecurityType() const { return m_securityType; }
    CAccount* GetAccount() const { return m_account; }
    // Links the holding to an account without moving it (an account
    // adopting the holdings it cloned).
    void SetAccountLink(CAccount* account) { m_account = account; }
    const std::string& GetText2() const { return m_text2; }
    CCell GetAmount2() const { return m_amount2; }
    uint32_t GetReportFlag() const { return m_reportFlag; }

private:
    void MarkPortfolioDirty() const;
    void MarkViewsDirty() const;

    std::string m_name;
    CCell m_value;
    CCell m_costBasis;
    AssetClassRef m_assetClass;
    CPercentA m_share;
    std::string m_symbol;
    CSDate m_valueDate;
    std::string m_importKey;
    int16_t m_securityType = kCatchAllType;
    CAccount* m_account = nullptr;
    std::string m_text2;
    CCell m_amount2;
    uint32_t m_reportFlag = 1;
};

class CInvestmentA : public CGenPtrA {
    DECLARE_SERIAL(CInvestmentA)
public:
    static constexpr uint16_t kSchema = 0x9F;

    CInvestmentA() = default;
    CInvestmentA(const CInvestmentA&) = default;
    CInvestmentA& operator=(const CInvestmentA&) = default;
    ~CInvestmentA() override = default;

    CInvestment* GetInvestment(int index) const { return GetArrayElement<CInvestment>(index); }
    // The values of the holdings in use.
    CCell TotalIncludedValue() const;
    // How many holdings the portfolio holds.
    int CountInPortfolio(const CEffGen* portfolio) const;

    // Block of schema 0x9F, version 1, around the array's block; loading
    // refuses elements that are not holdings and then keeps none.
    void Serialize(CArchive& ar) override;
};
