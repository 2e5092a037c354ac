#pragma once
// Saved window state of a plan. CDeskTop is the base of every desk top the
// plan document keeps; it only knows whether something was recorded.
// CDeskTopFrame records one frame window's placement: its normal rectangle
// and whether it is minimised or maximised (while minimised: whether it
// comes back maximised). The window side, which reads and applies a real
// window's placement, lives with the windows; here are the record, its
// storage and the rule that keeps a placement on the screen.

#include <cstdint>

#include "core/model_obj.h"

class CDeskTop : public CModelObj {
    DECLARE_SERIAL(CDeskTop)
public:
    static constexpr uint16_t kSchema = 0x75;
    static constexpr uint8_t kVersion = 1;

    // Block of schema 0x75, version 1: the recorded flag only; the model
    // object's part is not written.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CModelObj> Clone() const override;
    // Record and apply what the desk top describes: nothing here; the
    // notebook's desk top does.
    virtual void Capture() {}
    virtual void Restore() {}

    bool IsRecorded() const { return m_recorded != 0; }

protected:
    uint32_t m_recorded = 0;
};

struct DeskTopRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const DeskTopRect&, const DeskTopRect&) = default;
};

// What the sanity rule needs of the screen: its size and the frame border.
struct ScreenMetrics {
    int16_t width = 0;   // SM_CXSCREEN
    int16_t height = 0;  // SM_CYSCREEN
    int frameX = 0;      // SM_CXFRAME
    int frameY = 0;      // SM_CYFRAME
};

class CDeskTopFrame : public CDeskTop {
    DECLARE_SERIAL(CDeskTopFrame)
public:
    static constexpr uint16_t kSchema = 0x76;
    static constexpr uint8_t kVersion = 2;
    // The value a caller passes for a coordinate or flag it does not have.
    static constexpr int32_t kNoValue = 30000;

    CDeskTopFrame() = default;
    // A placement to start from: it is not recorded, so restoring it
    // changes nothing until a window's placement is captured.
    CDeskTopFrame(const DeskTopRect& normal, bool minimised, bool maximised)
        : m_normal(normal), m_minimised(minimised ? 1 : 0), m_maximised(maximised ? 1 : 0) {}

    // Block of schema 0x76, version 2: the CDeskTop block, the rectangle as
    // four 32-bit values, the two flags. A version-1 block holds the
    // rectangle as 16-bit values.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CModelObj> Clone() const override;

    // A placement read from a window: it is recorded as it is.
    void Record(const DeskTopRect& normal, bool minimised, bool maximised);
    // A placement from elsewhere (the profile, whose missing keys read as
    // 30000): a value of 30000 or a rectangle more than 100 pixels taller or
    // wider than the screen gives way to a placement that fits the screen.
    // Recorded afterwards.
    void SetChecked(const DeskTopRect& normal, int32_t minimised, int32_t maximised, const ScreenMetrics& screen);

    const DeskTopRect& GetNormal() const { return m_normal; }
    bool IsMinimised() const { return m_minimised != 0; }
    bool IsMaximised() const { return m_maximised != 0; }

private:
    DeskTopRect m_normal;
    uint32_t m_minimised = 0;
    uint32_t m_maximised = 0;
};
