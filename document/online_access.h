#pragma once
// COnlineAccess: a saved online-access record that plan files carry. Nothing
// in the program makes, changes, shows or uses one: the document keeps the
// records it read and writes them back. Its second text is, by its keep
// flag, a remembered sign-in secret: it stays in memory only and the plan
// file always gets the empty text in its place (the layout is unchanged),
// so a secret read from an older file is gone after the next save. It is
// never shown or logged.
//
// COnlineAccessA: the document's list of them; it owns its records.

#include <cstdint>
#include <string>
#include <utility>

#include "core/flag_set.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"

class COnlineAccess : public CModelObj {
    DECLARE_SERIAL(COnlineAccess)
public:
    static constexpr uint16_t kSchema = 390;
    static constexpr uint8_t kVersion = 1;

    COnlineAccess() = default;
    // Every field, both texts included whatever the keep flags say.
    COnlineAccess(const COnlineAccess&) = default;
    COnlineAccess& operator=(const COnlineAccess&) = default;
    ~COnlineAccess() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<COnlineAccess>(*this); }

    // Block of schema 390, version 1: the model object's block; the first
    // text (empty unless keep-first is set); the second text, always empty;
    // the third text; keep-first, keep-second and the time stamp (32 bits
    // each); the kinds (16 bytes). Reading takes every field as stored,
    // whatever the block's version.
    void Serialize(CArchive& ar) override;

    const std::string& GetFirstText() const { return m_firstText; }
    const std::string& GetSecondText() const { return m_secondText; }
    const std::string& GetThirdText() const { return m_thirdText; }
    bool GetKeepFirst() const { return m_keepFirst != 0; }
    bool GetKeepSecond() const { return m_keepSecond != 0; }
    int32_t GetTimeStamp() const { return m_timeStamp; }
    const CFlagSet& GetKinds() const { return m_kinds; }
    void SetFirstText(std::string text) { m_firstText = std::move(text); }
    void SetSecondText(std::string text) { m_secondText = std::move(text); }
    void SetThirdText(std::string text) { m_thirdText = std::move(text); }
    void SetKeepFirst(bool keep) { m_keepFirst = keep ? 1 : 0; }
    void SetKeepSecond(bool keep) { m_keepSecond = keep ? 1 : 0; }
    void SetTimeStamp(int32_t time) { m_timeStamp = time; }
    void SetKinds(const CFlagSet& kinds) { m_kinds = kinds; }

private:
    std::string m_firstText;
    std::string m_secondText;
    std::string m_thirdText;
    uint32_t m_keepFirst = 1;
    uint32_t m_keepSecond = 0;
    int32_t m_timeStamp = 0;
    CFlagSet m_kinds;
};

class COnlineAccessA : public CGenPtrA {
    DECLARE_SERIAL(COnlineAccessA)
public:
    static constexpr uint16_t kSchema = 391;
    static constexpr uint8_t kVersion = 1;

    // Block of schema 391, version 1, around the pointer array; loading
    // refuses elements that are not online-access records and keeps none of
    // a list that fails to load.
    void Serialize(CArchive& ar) override;

    COnlineAccess* GetRecord(int index) const { return GetArrayElement<COnlineAccess>(index); }
};
