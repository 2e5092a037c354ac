#include "interview/detail_bar.h"

#include <array>
#include <initializer_list>

#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/dialog_units.h"

IMPLEMENT_DYNCREATE(CDetailBar, CDlgCtrlBar)

namespace {

constexpr int kBarFont = 3;
constexpr int kBarHeightUnits = 17;
constexpr WORD kButtonWidthUnits = 50;
constexpr WORD kButtonHeightUnits = 17;

enum class Button { Next, Back, Done, Cancel, Ok };

// A button of a layout, from the right edge leftwards, with its gap before
// it in horizontal dialog units.
struct Placed {
    Button button;
    bool disabled;
    short gapUnits;
};

struct Layout {
    bool quiet;  // the toolkit's second button set
    std::initializer_list<Placed> buttons;
};

constexpr Placed kNext{Button::Next, false, 0};
constexpr Placed kDone{Button::Done, false, 0};
constexpr Placed kBack{Button::Back, false, 1};
constexpr Placed kBackOff{Button::Back, true, 1};
constexpr Placed kCancelWide{Button::Cancel, false, 5};

const std::array<Layout, kDetailBarStateCount> kLayouts{{
    {false, {kNext, kBack, kCancelWide}},
    {false, {kNext, kBackOff, kCancelWide}},
    {false, {kDone, kBack, kCancelWide}},
    {false, {kDone, kBackOff, kCancelWide}},
    {false, {kDone, {Button::Cancel, false, 1}}},
    {false, {kDone}},
    {false, {{Button::Done, true, 0}, kBack, kCancelWide}},
    {false, {{Button::Cancel, false, 0}}},
    {false, {kNext, kBack, kCancelWide, {Button::Ok, false, 1}}},
    {false, {kNext, kBackOff, kCancelWide, {Button::Ok, false, 1}}},
    {true, {kNext, kBack, kCancelWide}},
    {true, {kNext, kBackOff, kCancelWide}},
    {true, {kDone, kBack, kCancelWide}},
    {true, {{Button::Next, true, 0}, kBackOff, kCancelWide}},
}};

struct ButtonKind {
    UINT id;
    WORD caption;       // the program's text, states 0-9
    WORD quietCaption;  // the toolkit's text, states 10-13
    const CRuntimeClass* runtimeClass;
    const CRuntimeClass* quietClass;
};

const ButtonKind& KindOf(Button button) {
    static const std::array<ButtonKind, 5> kinds{{
        {kBarNextId, 6083, 30413, RUNTIME_CLASS(C3DBtnNextDtl), RUNTIME_CLASS(C3DQNext)},
        {kBarBackId, 6079, 30410, RUNTIME_CLASS(C3DBtnBackDtl), RUNTIME_CLASS(C3DQBack)},
        {kBarDoneId, 6081, 30412, RUNTIME_CLASS(C3DBtnOKDtl), RUNTIME_CLASS(C3DQOk)},
        {kBarCancelId, 6080, 30411, RUNTIME_CLASS(C3DBtnCancelDtl), RUNTIME_CLASS(C3DQCancel)},
        {kBarDoneId, 6084, 30412, RUNTIME_CLASS(C3DBtnOKDtl), RUNTIME_CLASS(C3DQOk)},
    }};
    return kinds[static_cast<size_t>(button)];
}

constexpr WORD kQuietHelpCaption = 30416;
constexpr DWORD kDetailButtonStyle = WS_VISIBLE | WS_TABSTOP;

BarLayoutRow Row(WORD caption, DWORD style, WORD alignment, const CRuntimeClass* runtimeClass, UINT id,
                 short gapUnits) {
    return BarLayoutRow{1,
                        caption,
                        0,
                        style,
                        alignment,
                        runtimeClass,
                        static_cast<WORD>(id),
                        "BUTTON",
                        kButtonWidthUnits,
                        kButtonHeightUnits,
                        static_cast<short>(DlgUnitsToPixelsX(gapUnits, kBarFont))};
}

}  // namespace

CDetailBar::CDetailBar() { m_options |= kBarNoBackground; }

int CDetailBar::GetHeight() { return DlgUnitsToPixelsY(kBarHeightUnits, kBarFont); }

const BarLayoutRow* CDetailBar::GetLayout() {
    m_rows.clear();
    if (m_state >= kDetailBarStateCount) return nullptr;
    const Layout& layout = kLayouts[m_state];
    bool first = true;
    for (const Placed& placed : layout.buttons) {
        const ButtonKind& kind = KindOf(placed.button);
        // Next or Done listed first is the default button.
        const bool isDefault = first && (placed.button == Button::Next || placed.button == Button::Done);
        DWORD style = kDetailButtonStyle | (isDefault ? WS_GROUP | BS_DEFPUSHBUTTON : 0);
        if (placed.disabled) style |= WS_DISABLED;
        m_rows.push_back(Row(layout.quiet ? kind.quietCaption : kind.caption, style, kBarAlignRight,
                             layout.quiet ? kind.quietClass : kind.runtimeClass, kind.id, placed.gapUnits));
        first = false;
    }
    m_rows.push_back(Row(layout.quiet ? kQuietHelpCaption : 0, kDetailButtonStyle, kBarAlignLeft,
                         layout.quiet ? RUNTIME_CLASS(C3DQHelp) : RUNTIME_CLASS(C3DBtnHelpDtl), kBarHelpId, 0));
    m_rows.push_back(BarLayoutRow{});
    return m_rows.data();
}

BOOL CDetailBar::OnBarCommand(UINT id) {
    // No layout holds a page indicator (20004), so no button asks for an
    // entry by number.
    static constexpr std::array<UINT, 6> kRequests{
        kDetailNextMessage, kDetailPrevMessage, kDetailDoneMessage, kDetailCancelMessage, 0, kDetailHelpMessage};
    CWnd* parent = GetParent();
    if (!parent || id < kBarNextId || id > kBarHelpId || kRequests[id - kBarNextId] == 0) return FALSE;
    return parent->PostMessage(kRequests[id - kBarNextId]);
}
