#pragma once
// CLvImDet: one spending category gathered by a living-expense import: its
// name, two keys and the amount spent in a year. While the import gathers,
// the category key is the category's id in the finance program's data and
// the parent key the id of its top-level category (0 for a top-level one);
// once the items are offered for choice the import dialog reuses them for
// the matching living expense's position (-1 for none) and the item's
// position in its list box.
//
// CLvImDetA: the items of one import, held by value in ascending order of
// category key (kept by the import, not by the list) and searched by
// halving. The import connection owns such a list; the items never enter
// the plan itself.

#include <cstdint>
#include <string>
#include <utility>

#include "core/cell.h"
#include "core/gen_obj_array.h"
#include "core/model_obj.h"

class CLvImDet : public CModelObj {
    DECLARE_SERIAL(CLvImDet)
public:
    static constexpr uint16_t kSchema = 0x78;
    static constexpr uint8_t kVersion = 1;

    // An empty name, both keys 0 and no amount.
    CLvImDet() = default;
    CLvImDet(std::string name, int32_t categoryKey, int32_t parentKey, CCell annualAmount = 0.0)
        : m_name(std::move(name)), m_categoryKey(categoryKey), m_parentKey(parentKey), m_annualAmount(annualAmount) {}
    CLvImDet(const CLvImDet&) = default;
    // Copies the name, both keys and the amount; the in-use flag stays.
    CLvImDet& operator=(const CLvImDet& other);
    ~CLvImDet() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CLvImDet>(*this); }

    // Block of schema 0x78, version 1: the name, the category key and the
    // parent key (32 bits each), the annual amount (8 bytes). The model
    // object's part is not stored.
    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_name; }
    int32_t GetCategoryKey() const { return m_categoryKey; }
    int32_t GetParentKey() const { return m_parentKey; }
    CCell GetAnnualAmount() const { return m_annualAmount; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetCategoryKey(int32_t key) { m_categoryKey = key; }
    void SetParentKey(int32_t key) { m_parentKey = key; }
    void SetAnnualAmount(CCell amount) { m_annualAmount = amount; }

private:
    std::string m_name;
    int32_t m_categoryKey = 0;
    int32_t m_parentKey = 0;
    CCell m_annualAmount;
};

class CLvImDetA : public CGenObjAOf<CLvImDet> {
    DECLARE_SERIAL(CLvImDetA)
public:
    static constexpr uint16_t kSchema = 0xB0;
    static constexpr uint8_t kVersion = 1;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CLvImDetA>(*this); }

    // Block of schema 0xB0, version 1: the array's block (count and grow-by;
    // loading sizes the list), then each item's block in order.
    void Serialize(CArchive& ar) override;

    // The position of the item with this category key, found by halving over
    // the ascending keys. When none has it: -1 with exact set; otherwise the
    // position of the last item whose key is below it (-1 when every key is
    // above it), after which a new item keeps the order. -1 for an empty
    // list.
    int16_t FindKey(int32_t key, bool exact) const;
};
