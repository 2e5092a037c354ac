#pragma once
// CEffect: one yearly series the projection produces, a cash flow (income,
// expense, contribution, transfer) or a balance (asset, debt, account),
// tagged with its kinds and linked to the plan objects it concerns.
// CEffectA: an ordered list that owns its effects, except the computed
// series the plan document holds as members, which it only links: removing
// or dropping the list takes them out and never deletes them.
//
// The three links are not owned: the generator that produced the effect
// (null for the document's computed series), the counterpart the flow is paid
// into or drawn from, and the object the flow is earmarked for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/cell_array.h"
#include "core/effect_list.h"
#include "core/flag_set.h"
#include "core/gen_ptr_array.h"

class CEffGen;
class CRecalcContext;

class CEffect : public CCellA {
    DECLARE_SERIAL(CEffect)
public:
    static constexpr uint16_t kSchema = 0xC8;
    static constexpr uint8_t kVersion = 2;

    CEffect() = default;
    CEffect(const CEffect&) = default;
    CEffect& operator=(const CEffect&) = default;
    ~CEffect() override = default;

    // The years start..end with every cell zero; the rest stored unchanged.
    void Create(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                CEffGen* counterpart, CEffGen* link);

    // Block of schema 0xC8, version 2: the series block, the name, the kinds
    // (four words), then generator, counterpart and link as object
    // references. A version-1 block holds the kinds as one word (bits 0-31).
    // The series' dates are not stored: effects are rebuilt after a load.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CEffect>(*this); }

    // Recomputes a series that computes itself; plain effects have nothing to do.
    virtual int Recalculate() { return 0; }
    // True for the document's own computed series: lists never delete them.
    virtual bool IsOwnedByDocument() const { return false; }

    const std::string& GetName() const { return m_name; }
    // The name to load or format in place, so that a rebuilt effect keeps
    // its name's buffer.
    std::string& GetName() { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const CFlagSet& GetKinds() const { return m_kinds; }
    CFlagSet& GetKinds() { return m_kinds; }
    void SetKinds(const CFlagSet& kinds) { m_kinds = kinds; }
    CEffGen* GetGenerator() const { return m_generator; }
    void SetGenerator(CEffGen* generator) { m_generator = generator; }
    CEffGen* GetCounterpart() const { return m_counterpart; }
    void SetCounterpart(CEffGen* counterpart) { m_counterpart = counterpart; }
    CEffGen* GetLink() const { return m_link; }
    void SetLink(CEffGen* link) { m_link = link; }

    // Whether a plan object produced the effect: false for the document's
    // computed series and for what the document makes itself.
    bool HasPlanGenerator() const;

private:
    std::string m_name;
    CFlagSet m_kinds;
    CEffGen* m_generator = nullptr;
    CEffGen* m_counterpart = nullptr;
    CEffGen* m_link = nullptr;
};

class CEffectA : public CGenPtrA {
    DECLARE_SERIAL(CEffectA)
public:
    static constexpr uint16_t kSchema = 0x9E;

    CEffectA() = default;
    // The elements; the recalculation context stays the plan's list's own.
    CEffectA(const CEffectA& other) : CGenPtrA(other) {}
    CEffectA& operator=(const CEffectA& other) {
        CGenPtrA::operator=(other);
        return *this;
    }
    // Deletes the effects still in it, but not the document's own series.
    ~CEffectA() override;

    CEffect* GetEffect(int index) const { return GetArrayElement<CEffect>(index); }

    // The index of the |n|-th effect of the generator (any effect when it is
    // null), walking forwards from from + 1 (n > 0) or backwards from
    // from - 1 (n < 0); where the walk left the list (-1 or the count) when
    // there are not that many.
    int16_t FindByGenerator(const CEffGen* generator, int n, int from) const;
    // Removes every effect of the generator; a null generator empties the list.
    void RemoveByGenerator(const CEffGen* generator);
    // Removes the generator's effects from the front, at most `most` of them
    // (a count the generator knows it filed), and returns how many it took.
    // A plan's rebuild comes to each generator's earlier effects at the front
    // (every one rebuilt before it filed its new effects at the end), so the
    // walk stops soon after them instead of reading the whole list.
    int RemoveFirstByGenerator(const CEffGen* generator, int most);
    // Appends one of the document's own series (IsOwnedByDocument), which
    // the list links and never deletes; returns its index.
    int AddDocumentSeries(CEffect& series);
    // Takes the effect out and deletes it, unless the document owns it.
    // (Detach hands an effect over to the caller: never one of the document's.)
    void RemoveAt(int index) override;

    // The context of the plan whose list this is (null for any other list):
    // the effects it drops are kept there as spares, and the sums over it
    // gather their matches in its buffers.
    void SetRecalcContext(CRecalcContext* context) { m_context = context; }
    CRecalcContext* GetRecalcContext() const { return m_context; }
    // Which of its plan's lists this is (none for any other list): a
    // generator counts its effects by the list that took them.
    void SetPlanList(EffectList which) { m_planList = which; }

    // Block of schema 0x9E, version 1, around the pointer array; loading
    // refuses elements that are not effects.
    void Serialize(CArchive& ar) override;

protected:
    // Tells the effect's generator that a list holds one of its effects.
    void Adopt(CModelObj& object) override;

private:
    // What becomes of an effect taken out: a plain one is kept as a spare,
    // one of the document's series is only let go, any other is deleted.
    void Discard(std::unique_ptr<CModelObj> item);

    CRecalcContext* m_context = nullptr;
    std::optional<EffectList> m_planList;
};

// Every recalculation drops a generator's effects and builds them again: a
// plan's lists keep those they drop in the plan's recalculation context,
// with their buffers (the cells, the name), for the next one made.
// A spare plain effect of the context (as it was left), or a new one when
// it keeps none or there is no context (an object of no plan).
std::unique_ptr<CEffect> SpareOrNewEffect(CRecalcContext* context);
// Keeps an effect its maker let go of without filing it (one that came out
// empty) in the context for the next one made, as a list keeps those it
// drops; without a context it is deleted.
void KeepSpareEffect(CRecalcContext* context, std::unique_ptr<CEffect> effect);
