#pragma once
// CEffGen: the base of every plan object that turns its inputs into yearly
// effects. It carries the name, the kinds copied into every effect it builds
// (owner bits 4 and 5, scenario bits 120-127 among them) and 16 dirty flags;
// flag 1 means its effects must be rebuilt. A change marks the object and the
// plan it belongs to dirty; the plan's recalculation rebuilds the effects of
// the dirty generators later, as a whole.
//
// An object belongs to the plan whose list holds it: the list tells it when
// it takes it and when it lets it go whole. A copy belongs to no plan until
// a list takes it, whatever plan is current.
//
// Every generator is also a CAssumptionSource (its second base): the plan
// objects that offer what-if assumptions answer for their own ids.
//
// CEffGenA: an owning list of generators; removing one removes its effects
// from its plan too. Every list of plan objects of the document is one, and
// belongs to the document's plan.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/assumption_source.h"
#include "core/effect_list.h"
#include "core/flag_set.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"
#include "core/month_date.h"
#include "core/plan_event.h"

class CEffect;
class CPlanChildPortfolio;
class CPlanContext;
class CPlanPortfolio;
class CPlanTaxablePortfolio;
class CPlanTaxDefPortfolio;
class CRegisteredContribution;

class CEffGen : public CModelObj, public CAssumptionSource {
    DECLARE_SERIAL(CEffGen)
public:
    static constexpr uint16_t kSchema = 0x66;
    static constexpr uint8_t kVersion = 3;
    static constexpr uint16_t kAllFlags = 0xFFFF;
    static constexpr uint16_t kFlagRebuild = 1;

    // Every constructor leaves all 16 flags set and touches no plan.
    CEffGen() = default;
    explicit CEffGen(const CFlagSet& kinds) : m_kinds(kinds) {}
    CEffGen(const std::string& name, const CFlagSet& kinds) : m_name(name), m_kinds(kinds) {}
    CEffGen(const CEffGen& other);
    CEffGen& operator=(const CEffGen& other) {
        CopyFrom(other);
        return *this;
    }
    // Takes its effects out of its plan: nothing filed outlives its maker.
    ~CEffGen() override;

    // In-use flag, name, kinds and note (not the dirty flags); then MarkDirty(1).
    void CopyFrom(const CEffGen& other);
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CEffGen>(*this); }

    // Block of schema 0x66, version 3: the model-object block, the name, the
    // kinds (four words) and the note. Version 1 holds the kinds as one word
    // (bits 0-31), version 2 has no note. A loaded generator is dirty.
    void Serialize(CArchive& ar) override;

    // The label of one of its effects; the name unless a class labels per effect.
    virtual void GetName(std::string& out, const CEffect* effect) const;
    virtual bool TestFlagBit(uint16_t bits) const { return (m_flags & bits) != 0; }
    virtual void SetName(const std::string& name) { m_name = name; }
    virtual void SetNote(const std::string& note) { m_note = note; }
    // Stores different kinds and marks dirty; returns whether they changed.
    virtual bool SetKinds(const CFlagSet& kinds);
    // flags |= bits, then its plan's SetDirty(bits); an object of no plan
    // (a copy being edited) keeps the bits, and the plan that takes it hears
    // of them (SetPlan).
    virtual void MarkDirty(uint16_t bits);
    virtual void ClearFlags(uint16_t bits) { m_flags = static_cast<uint16_t>(m_flags & ~bits); }
    // flags |= bits without telling the plan: for work the plan's own
    // rebuild does, which is no change of the plan.
    void AddFlags(uint16_t bits) { m_flags = static_cast<uint16_t>(m_flags | bits); }
    // Takes its effects out of its plan's five lists; a generator none of
    // whose effects a list took since the last removal has nothing to look for.
    virtual void RemoveEffects();
    // The plan whose list holds the object; null while none does.
    CPlanContext* GetPlan() const { return m_plan; }
    // Set by the list that takes the object or lets it go (null); an object
    // holding others passes its plan on to them. A plan that takes an object
    // changed while it belonged to none hears of the change then.
    virtual void SetPlan(CPlanContext* plan);
    // Base reaction: inflation (2) dirties everyone, a spouse change (3)
    // every generator owned by the spouse alone.
    virtual void OnPlanEvent(int event, PlanEventData data);
    // Builds and files the effects in the plan; nothing in the base.
    virtual void BuildEffects(CPlanContext& /*plan*/) {}
    // Notes a report adds for the object; nothing in the base.
    virtual void AddReportNotes(CReportDef&) {}
    // A new effect for this generator to fill; incomes and expenses make
    // audit effects.
    virtual std::unique_ptr<CEffect> NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                               CEffGen* generator, CEffGen* counterpart, CEffGen* link);
    // True only for the document's own producer of effects (the surplus
    // sweep), which is no plan object.
    virtual bool IsDocumentOwner() const { return false; }
    // Whether the object belongs to the dependant of that name (an education
    // expense, an RESP account, a child portfolio): removing the dependant
    // from its plan removes the object too. Compared exactly.
    virtual bool BelongsToDependant(const std::string& /*name*/) const { return false; }

    // What the object is besides a generator: the portfolio interfaces and
    // the registered side of a contribution (plan/plan_portfolio.h,
    // plan/registered_contribution.h), answered by the classes that
    // implement them and null in every other. The recalculation asks them of
    // every portfolio and expense in every pass: a virtual call, where a
    // cross cast would walk the class's hierarchy.
    virtual CPlanPortfolio* PortfolioSide() { return nullptr; }
    virtual CPlanTaxablePortfolio* TaxablePortfolioSide() { return nullptr; }
    virtual CPlanTaxDefPortfolio* TaxDefPortfolioSide() { return nullptr; }
    virtual CPlanChildPortfolio* ChildPortfolioSide() { return nullptr; }
    virtual CRegisteredContribution* RegisteredSide() { return nullptr; }

    // Moves the object between the people: replaces the owner bits 4 and 5.
    void UpdateOwnerKinds(const CFlagSet& ownerKinds);
    CFlagSet GetOwnerKinds() const { return m_kinds.OwnerBits(); }
    bool IsFirstPersonOwner() const { return ::IsFirstPersonOwner(m_kinds); }
    bool IsSpouseOwner() const { return ::IsSpouseOwner(m_kinds); }
    // Whether this generator is one of the wanted kinds: the directions are
    // equal, its attributes are all wanted, the categories intersect (or
    // either is empty) and the further groups are equal (or either is empty).
    bool MatchesKinds(const CFlagSet& wanted) const;
    // At least as many as the plan's list holds of its effects (none means
    // none is there): the count of those the list took since its effects
    // were last removed, or of all it filed anywhere while one may have
    // come in with a copy of a list of no plan.
    uint32_t MostFiledIn(EffectList list) const {
        return m_filedElsewhere != 0 ? m_filed : m_filedIn[static_cast<size_t>(list)];
    }

    const std::string& GetName() const { return m_name; }
    const std::string& GetNote() const { return m_note; }
    const CFlagSet& GetKinds() const { return m_kinds; }
    uint16_t GetFlags() const { return m_flags; }

protected:
    // Appends the effect to the plan's list for its direction (inflow,
    // outflow, asset balance, debt). An effect of no direction is dropped
    // and false returned.
    static bool FileEffect(CPlanContext& plan, std::unique_ptr<CEffect> effect);
    // The same, telling which list took the effect.
    static std::optional<EffectList> FileEffectIn(CPlanContext& plan, std::unique_ptr<CEffect> effect);
    // How many of its effects lists took since its plan's lists were last
    // searched for them.
    uint32_t FiledSinceRemoval() const { return m_filed; }
    // For a generator that took each of those effects out of the lists
    // itself: nothing is left to search for until a list takes another.
    void ForgetFiledEffects();
    // Replaces the flag word without telling the plan: for a generator that
    // looks at what one operation alone marked and then restores the rest.
    void SetFlags(uint16_t flags) { m_flags = flags; }

private:
    // The list that takes one of its effects counts it here (CEffectA::Adopt).
    friend class CEffectA;
    // Takes its effects out of its plan's lists, when any may be there. The
    // test is inline: a rebuild asks every generator, most of them twice, and
    // the second time (or for one that filed nothing) there is none.
    void RemoveFiledEffects() {
        if (m_plan != nullptr && m_filed != 0) TakeFiledEffectsOut();
    }
    void TakeFiledEffectsOut();

    std::string m_name;
    uint16_t m_flags = kAllFlags;
    CFlagSet m_kinds;
    std::string m_note;
    CPlanContext* m_plan = nullptr;
    // What MarkDirty reported while the object belonged to no plan: the
    // plan that takes it hears it.
    uint16_t m_unreported = 0;
    // Effects of this generator that lists took since its plan's lists were
    // last cleared of them: in all, by the plan's list that took each, and
    // those a list that is none of them took (a list of no plan). None means
    // there is nothing to remove. Effects leaving a list do not count down
    // (the generator may be gone by then); the counts only start again after
    // a search of the lists.
    uint32_t m_filed = 0;
    std::array<uint32_t, kEffectListCount> m_filedIn{};
    uint32_t m_filedElsewhere = 0;
};

class CEffGenA : public CGenPtrA {
    DECLARE_SERIAL(CEffGenA)
public:
    static constexpr uint16_t kSchema = 0x9A;

    CEffGenA() = default;
    // A copied list belongs to no plan; an assigned one keeps its own, which
    // the copies join.
    CEffGenA(const CEffGenA& other) : CGenPtrA(other) {}
    CEffGenA& operator=(const CEffGenA& other) {
        CGenPtrA::operator=(other);
        return *this;
    }
    ~CEffGenA() override = default;

    // The plan the list belongs to: its elements belong to it as well.
    CPlanContext* GetPlan() const { return m_plan; }
    void SetPlan(CPlanContext* plan);

    CEffGen* GetGenerator(int index) const { return GetArrayElement<CEffGen>(index); }

    // Removes the element's effects, then the element, and deletes it.
    void RemoveAt(int index) override;
    void RemoveAllEffects();
    void MarkAllDirty(uint16_t bits);
    void BroadcastEvent(int event, PlanEventData data);
    // Whether the generator must build now: it is dirty (its old effects then
    // go when remove is set), in use, and carries none of the plan's
    // excluded scenario bits.
    static bool NeedsRebuild(CPlanContext& plan, CEffGen* generator, bool remove);
    // BuildEffects of every element that needs it, first to last.
    virtual void RegenerateDirty(CPlanContext& plan);
    // The first element whose MatchesKinds holds; null when none.
    CEffGen* FindByKinds(const CFlagSet& wanted) const;

    // Block of schema 0x9A, version 1, around the pointer array; loading
    // refuses elements that are not generators.
    void Serialize(CArchive& ar) override;

protected:
    void Adopt(CModelObj& object) override;
    void Release(CModelObj& object) override;

    // What the Serialize of a list of one class of generators does: a block
    // of the list's own class (version 1) around this list's block; loading
    // refuses elements not of the element class. A list whose block fails to
    // load keeps none of what it read.
    void SerializeListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass);
    // The same around the block of the list's base class (a list of a
    // subclass of financial objects keeps the block of their list inside).
    void SerializeListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass,
                         const std::function<void()>& serializeBase);

private:
    CPlanContext* m_plan = nullptr;
};

// Loading check shared by the lists of generators: every element must be of
// the class (or derived); otherwise the list is emptied and badClass raised.
void CheckLoadedElements(CGenPtrA& list, const CRuntimeClass* elementClass);
