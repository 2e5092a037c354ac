#pragma once
// CDependent: a child of the household, a name and a birth date as typed. It
// builds no effects; education expenses, RESP accounts and child portfolios
// name it and take their dates from its birth (the RESP windows below). A new
// name or birth date is announced to the plan as event 8 with the dependant.
//
// CDependentA: the document's list of dependants. Removing one from it (and
// only that) also removes, from the plan, every object that belongs to it by
// name, and announces event 8 with no dependant. Destroying a dependant
// otherwise (a copy, a backup, the plan closing) touches nothing else.

#include <cstdint>
#include <memory>
#include <string>

#include "core/eff_gen.h"
#include "core/month_date.h"
#include "core/not_copied.h"

class CDependent : public CEffGen {
    DECLARE_SERIAL(CDependent)
public:
    static constexpr uint16_t kSchema = 0x79;
    static constexpr uint8_t kVersion = 1;

    // No name, kinds {0, 7, 15}, empty texts.
    CDependent();
    CDependent(const std::string& name, const std::string& birthDate);
    // The generator part and the birth date; the previous name is not
    // copied (a copy's stays empty, an assignment keeps the target's).
    CDependent(const CDependent& other) = default;
    CDependent& operator=(const CDependent& other) = default;
    ~CDependent() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CDependent>(*this); }

    // Block of schema 0x79, version 1: the generator block, then the birth
    // date text. The previous name is not stored.
    void Serialize(CArchive& ar) override;
    // With the detail rows (bit 2): the name, then the age, or "To be born
    // in" the typed birth date (string-table text 6920).
    void AddReportRows(CReportDef& report) override;

    // A change keeps the name before it as the previous name, so that the
    // objects that name the dependant can follow, and broadcasts event 8.
    void SetName(const std::string& name) override;
    // True on a change.
    virtual bool SetBirthDate(const std::string& birthDate);

    const std::string& GetBirthDateText() const { return m_birthDate; }
    const std::string& GetPreviousName() const { return m_previousName.value; }
    // The birth date as a month.
    CSDate ParseDateMember() const;
    // Whole years reached by today's month.
    int GetAge() const;
    bool IsBornAfterToday() const;
    // January of the year the child reaches the application's minimum
    // contribution age; the ends: January of the year the child reaches the
    // maximum contribution (or government match) age, or of the End of Plan
    // year when that comes first.
    CSDate GetRespStartDate() const;
    CSDate GetRespEndDate() const;
    CSDate GetRespMatchEndDate() const;

private:
    void Changed();
    CSDate RespEndAtAge(int16_t age) const;

    std::string m_birthDate;
    NotCopied<std::string> m_previousName;
};

class CDependentA : public CEffGenA {
    DECLARE_SERIAL(CDependentA)
public:
    static constexpr uint16_t kSchema = 0xA8;

    CDependentA() = default;
    CDependentA(const CDependentA&) = default;
    CDependentA& operator=(const CDependentA&) = default;
    ~CDependentA() override = default;

    CDependent* GetDependent(int index) const { return GetArrayElement<CDependent>(index); }

    // Block of schema 0xA8, version 1, around the generator list's block;
    // loading refuses elements that are not dependants.
    void Serialize(CArchive& ar) override;
    // The dependant goes, with every object of the current plan that belongs
    // to it (compared by its name); then event 8 with no dependant.
    void RemoveAt(int index) override;
    // Empties the list and nothing else: the plan is being emptied or closed.
    void RemoveAll() override;
    // A heading row (bit 1) and each dependant's rows (bit 2).
    void AddReportRows(CReportDef& report);
};
