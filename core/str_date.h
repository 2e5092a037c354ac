#pragma once
// The plan's 17 named event dates. A CSDate of -k refers to event k (list
// index k - 1), so plan objects can start or end at an event and follow it
// when it moves. The first six carry texts the user may type into a date
// field ("You Retire", "Sps Retire", "Your Death", "Sps Death", "End of
// Plan", "Start of Plan"); the others are derived from the people's data.

#include <string>
#include <string_view>

#include "core/gen_obj_array.h"
#include "core/month_date.h"

class CStrDate : public CModelObj {
public:
    static constexpr uint16_t kSchema = 0x74;

    CStrDate() = default;
    CStrDate(std::string text, CSDate date) : m_text(std::move(text)), m_date(date) {}
    CStrDate(const CStrDate&) = default;
    CStrDate(CStrDate&&) = default;
    CStrDate& operator=(const CStrDate&) = default;
    CStrDate& operator=(CStrDate&&) = default;

    // Text and date; the in-use flag stays.
    void Copy(const CStrDate& other);

    const std::string& GetText() const { return m_text; }
    CSDate GetDate() const { return m_date; }
    void SetText(std::string text) { m_text = std::move(text); }
    void SetDate(CSDate date) { m_date = date; }

    // Block of schema 0x74, version 1: the text, then the date. The in-use
    // flag is not stored.
    void Serialize(CArchive& ar) override;

private:
    std::string m_text;
    CSDate m_date;
};

class CStrDateA : public CGenObjAOf<CStrDate> {
    DECLARE_SERIAL(CStrDateA)
public:
    static constexpr uint16_t kSchema = 0xAE;
    static constexpr int kCount = CSDate::kEventCount;
    static constexpr int kTextEvents = 6;  // only these are found by text

    // The 17 events, unset.
    CStrDateA();

    CSDate GetDateAt(int index) const { return At(index).GetDate(); }
    const std::string& GetTextAt(int index) const { return At(index).GetText(); }

    // The list index of the event among the first six whose text the typed
    // text names (case ignored): a shorter event text must be contained in the
    // typed text, a longer one must contain it. -1 when none does.
    int FindByText(std::string_view text) const;

    // Block of schema 0xAE, version 1: the list header, then every element.
    // Loading refuses a count other than the 17 events.
    void Serialize(CArchive& ar) override;
};
