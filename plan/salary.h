#pragma once
// CSalary: the income a person earns from a job (kinds {0, 6, 8}) or from
// self-employment ({0, 6, 9}), with the owner bit. Two switches say whether
// CPP contributions and EI premiums are paid on it. Its effects are an
// income's; what it adds is that every change that can alter the person's
// salary is announced to the plan as event 5 with the owner kinds, so that
// the objects computed from salaries rebuild too.

#include <cstdint>
#include <memory>
#include <string>

#include "plan/income.h"

class CSalary : public CIncome {
    DECLARE_SERIAL(CSalary)
public:
    static constexpr uint16_t kSchema = 0x259;
    static constexpr uint8_t kVersion = 1;

    CSalary() = default;
    // Employment kinds with the owner kinds, no sources, the yearly amount as
    // of today indexed by inflation; status 0, CPP and EI paid.
    CSalary(const std::string& name, const CFlagSet& ownerKinds, CSDate start, CSDate end, CCell yearlyAmount);
    CSalary(const CSalary&) = default;
    CSalary& operator=(const CSalary&) = default;
    ~CSalary() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSalary>(*this); }

    // Block of schema 0x259, version 1, after the income block: status, CPP
    // paid, EI paid (32 bits each).
    void Serialize(CArchive& ar) override;
    // Heading cells and the detail row: amount today, growth rate,
    // self-employment, and outside RapidoPlan the CPP and EI switches.
    void AddReportRows(CReportDef& report) override;
    // The financial object's reaction (not the amount's). In RapidoPlan a
    // change of the people's names renames it "<possessive> salary"; any
    // other event but a salary change that dirtied it is announced as event 5.
    void OnPlanEvent(int event, PlanEventData data) override;
    // A different date moves it and announces event 5.
    void SetStartDate(CSDate start) override;
    void SetEndDate(CSDate end) override;

    // The indexed amount and its rate; a change is announced as event 5.
    bool SetAmount(CCell yearlyAmount, const RateSpec& rate);
    // True on a change, which marks the salary dirty; no plan event.
    bool SetEmploymentStatus(uint32_t status);
    bool SetCppPaid(uint32_t paid);
    bool SetEiPaid(uint32_t paid);

    uint32_t GetEmploymentStatus() const { return m_status; }
    bool GetCppPaid() const { return m_cppPaid != 0; }
    bool GetEiPaid() const { return m_eiPaid != 0; }
    bool IsSelfEmployment() const;

private:
    bool SetSwitch(uint32_t& field, uint32_t value);
    // Event 5 with the owner kinds.
    void AnnounceChange() const;

    uint32_t m_status = 0;
    uint32_t m_cppPaid = 1;
    uint32_t m_eiPaid = 1;
};
