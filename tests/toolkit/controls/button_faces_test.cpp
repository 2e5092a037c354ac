// A dialog of picture buttons, face-bitmap buttons, state buttons and a
// bullet label: its picture is saved and the faces, frames, bevels, pictures
// and captions are checked pixel by pixel.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bullet_labels.h"
#include "toolkit/controls/button_pictures.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/toolkit_resources.h"

namespace button_faces_test {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kPaleYellow = RGB(255, 255, 192);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A bitmap of one colour with single pixels of other colours.
HBITMAP MakeBitmap(int width, int height, COLORREF fill, std::initializer_list<std::pair<POINT, COLORREF>> marks) {
    // Marks are drawn in list order over the fill, so a later mark on the same point wins. Single
    // marked pixels let a test tell exactly which part of a bitmap was copied, and where to.
    MemoryCanvas canvas(width, height, fill);
    for (const auto& [at, colour] : marks) SetPixel(canvas.dc(), at.x, at.y, colour);
    return canvas.CopyBitmap();
}

// A 32 x 32 icon, transparent but for a red column at x.
HICON ColumnIcon(int column) {
    const auto bytes =
        MakeBmp32(32, 32, [column](int x, int) -> std::uint32_t { return x == column ? 0xFFFF0000u : 0u; });
    return CreateIconFromFileData(bytes.data(), bytes.size());
}

// The smallest rectangle around the pixels of a colour inside r.
RECT BoundsOf(HWND hwnd, const RECT& r, COLORREF colour) {
    // Starts inside out, so that the first match sets all four edges. Right and bottom are one
    // past the last pixel: a single match at (5, 7) gives {5, 7, 6, 8}. With no match, left stays
    // greater than right, which a caller can test before it compares.
    RECT b{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (GetWindowPicturePixel(hwnd, x, y) != colour) continue;
            b.left = std::min<LONG>(b.left, x);
            b.top = std::min<LONG>(b.top, y);
            b.right = std::max<LONG>(b.right, x + 1);
            b.bottom = std::max<LONG>(b.bottom, y + 1);
        }
    }
    return b;
}

// Child window ids, by which Item finds a control again. Each must be unique within one dialog;
// the scaling test reuses two of them in a dialog of its own.
enum : int {
    kOkRaised = 101,
    kOkPushed,
    kQuietRaised,
    kQuietPushed,
    kQuietPushedDefault,
    kEtched,
    kShadowed,
    kNext,
    kQuietNext,
    kDisabled,
    kNarrowPicture,
    kBigBitmap,
    kSmallBitmap,
    kSmallPushed,
    kNoStateBitmap,
    kNoDisabledBitmap,
    kLeftText,
    kWrapped,
    kRadio,
    kBullet,
};

// Holds the dialog window and the C++ objects of its controls. The dialog must exist before Add is
// called, and the controls are cleared before the window is destroyed.
struct ButtonsDialog {
    HWND dialog = nullptr;
    std::vector<std::unique_ptr<CWnd>> controls;

    // Places the control by its size instead of its far corner and gives it the dialog's font. The
    // returned pointer stays good while controls grows, since the vector moves the owning pointers
    // and not the objects.
    template <typename T>
    T* Add(int id, const char* text, DWORD style, int x, int y, int w, int h) {
        auto control = std::make_unique<T>();
        T* raw = control.get();
        const RECT r{x, y, x + w, y + h};
        raw->Create(text, WS_CHILD | WS_VISIBLE | style, r, CWnd::FromHandle(dialog), static_cast<UINT>(id));
        ::SendMessage(raw->GetSafeHwnd(), WM_SETFONT, ::SendMessage(dialog, WM_GETFONT, 0, 0), 0);
        controls.push_back(std::move(control));
        return raw;
    }
    // Puts the button into its pressed look directly, with no mouse input, and returns it so that
    // calls can be chained.
    C3DPicBtn* Pressed(C3DPicBtn* b) {
        b->SetLatched(1);
        b->SetPushed(1);
        return b;
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
};

void Build(ButtonsDialog& d) {
    d.dialog = MakeRecordingDialog(520, 280);
    d.Add<C3DOk>(kOkRaised, "OK", BS_PUSHBUTTON, 10, 10, 90, 40);
    d.Pressed(d.Add<C3DOk>(kOkPushed, "OK", BS_PUSHBUTTON, 110, 10, 90, 40));
    d.Add<C3DQOk>(kQuietRaised, "OK", BS_PUSHBUTTON, 210, 10, 90, 40);
    d.Pressed(d.Add<C3DQOk>(kQuietPushed, "OK", BS_PUSHBUTTON, 310, 10, 90, 40));
    // Pressed like the one before, but DM_SETDEFID below also makes it the dialog's default
    // button, which changes its right and bottom lines.
    d.Pressed(d.Add<C3DQOk>(kQuietPushedDefault, "OK", BS_PUSHBUTTON, 410, 10, 90, 40));
    ::SendMessage(d.dialog, DM_SETDEFID, kQuietPushedDefault, 0);

    d.Add<C3DWidePicBtn>(kEtched, "Etched", BS_PUSHBUTTON, 10, 60, 90, 40);
    d.Add<C3DPicBtn>(kShadowed, "Shadow", BS_PUSHBUTTON, 110, 60, 90, 40)->SetFrameStyle(kButtonFrameShadowed);
    d.Add<C3DNext>(kNext, "Next", BS_PUSHBUTTON, 210, 60, 90, 40);
    d.Add<C3DQNext>(kQuietNext, "Next", BS_PUSHBUTTON, 310, 60, 90, 40);
    d.Add<C3DCancel>(kDisabled, "Cancel", BS_PUSHBUTTON | WS_DISABLED, 410, 60, 90, 40);

    auto* big = d.Add<C3DPicBtn>(kBigBitmap, "", BS_PUSHBUTTON, 10, 110, 80, 40);
    // The area inside the margin is 72 x 32, so the visible part starts at ((100 - 72) / 2, (60 -
    // 32) / 2) = (14, 14) and ends at (85, 45). Magenta and yellow mark these two corners; blue at
    // (13, 13) lies just outside and would appear if the cut were one pixel off.
    big->SetFaceBitmaps(MakeBitmap(100, 60, kGreen, {{{13, 13}, kBlue}, {{14, 14}, kMagenta}, {{85, 45}, kYellow}}),
                        nullptr, nullptr, nullptr);
    // Makes a new bitmap at each call, so that no two buttons share a handle.
    auto smallBitmap = [] { return MakeBitmap(20, 10, kRed, {{{0, 0}, kMagenta}}); };
    d.Add<C3DPicBtn>(kSmallBitmap, "", BS_PUSHBUTTON, 110, 110, 80, 40)
        ->SetFaceBitmaps(smallBitmap(), nullptr, nullptr, nullptr);
    d.Pressed(d.Add<C3DPicBtn>(kSmallPushed, "", BS_PUSHBUTTON, 210, 110, 80, 40))
        ->SetFaceBitmaps(smallBitmap(), nullptr, nullptr, nullptr);
    // Just the second slot is filled, while the button is neither pushed nor disabled. There is no
    // bitmap for the state it is in, and the second one does not step in for it.
    d.Add<C3DPicBtn>(kNoStateBitmap, "", BS_PUSHBUTTON, 310, 110, 80, 40)
        ->SetFaceBitmaps(nullptr, smallBitmap(), nullptr, nullptr);
    d.Add<C3DPicBtn>(kNoDisabledBitmap, "", BS_PUSHBUTTON | WS_DISABLED, 410, 110, 80, 40)
        ->SetFaceBitmaps(smallBitmap(), nullptr, nullptr, nullptr);

    auto* narrow = d.Add<C3DPicBtn>(kNarrowPicture, "Narrow", BS_PUSHBUTTON, 10, 160, 90, 40);
    narrow->SetFrameStyle(kButtonFrameBlack);
    // An 18-pixel place for a 32-pixel icon, which is centred and cut: 3 + (18 - 32) / 2 = -4, so
    // icon column 7 lands on x = 3, the first column inside the bevel.
    narrow->m_pictureWidth = 18;
    narrow->m_icon = ColumnIcon(7);  // the visible part's first column
    // Marks the icon as the button's own; the test does not destroy it.
    narrow->m_ownsIcon = 1;

    auto* left = d.Add<C3DCheckBox>(kLeftText, "Left text", BS_AUTOCHECKBOX | BS_LEFTTEXT, 110, 160, 120, 20);
    // A colour unlike the dialog's face makes the extent of the text area visible.
    left->m_faceColor = kPaleYellow;
    left->SetState(1);
    // State 2 is the third, indeterminate state. The text is too long for a 90-pixel line, and the
    // height of 44 leaves room for more lines.
    d.Add<C3DCheckBox>(kWrapped, "A caption long enough to wrap", BS_AUTO3STATE, 240, 160, 90, 44)->SetState(2);
    d.Add<C3DRadioBtn>(kRadio, "Radio", BS_AUTORADIOBUTTON, 340, 160, 100, 20)->SetState(1);
    d.Add<C3DBulCtl1>(kBullet, "A bullet label whose bold text wraps", 0, 10, 220, 200, 44);
}

// One expected pixel of one control, in client coordinates. An empty reason belongs with the row
// above it.
struct Spot {
    int id;
    int x, y;  // negative: from the right or bottom edge (-1 is the last pixel)
    COLORREF colour;
    const char* why;
};

// Negative positions count from the far edge: x = -2 on a 90-pixel control reads column 88. A
// mismatch is recorded and the loop goes on, so one run shows all the wrong spots.
template <std::size_t N>
void CheckSpots(const ButtonsDialog& d, const Spot (&spots)[N]) {
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.why);
        HWND control = d.Item(s.id);
        RECT r;
        GetClientRect(control, &r);
        const int x = s.x < 0 ? r.right + s.x : s.x;
        const int y = s.y < 0 ? r.bottom + s.y : s.y;
        EXPECT_EQ(GetWindowPicturePixel(control, x, y), s.colour) << "control " << s.id << " at " << x << "," << y;
    }
}

// Each test gets a newly built and painted dialog and then just reads its pixels, so the tests do
// not depend on their order.
class ButtonFaces : public testing::Test {
protected:
    void SetUp() override {
        Build(d_);
        ASSERT_NE(d_.dialog, nullptr);
        PaintNow(d_.dialog);
    }
    void TearDown() override {
        // The control objects go first, while their parent window still exists.
        d_.controls.clear();
        DestroyWindow(d_.dialog);
    }
    ButtonsDialog d_;
};

TEST_F(ButtonFaces, PictureOfTheDialogIsSaved) {
    EXPECT_TRUE(SaveWindowPng(d_.dialog, ToolkitTestOutput("button_faces.png")));
}

TEST_F(ButtonFaces, BlackBorderedButtonsAreRaisedOrPressedByTheirBevel) {
    const Spot spots[] = {
        {kOkRaised, 0, 20, kBlack, "raised: the black outer line"},
        {kOkRaised, 1, 20, kWhite, "two highlight lines on the left"},
        {kOkRaised, 2, 20, kWhite, ""},
        {kOkRaised, 45, 1, kWhite, "and on the top"},
        {kOkRaised, 45, 2, kWhite, ""},
        {kOkRaised, -2, 20, kGrey, "two shadow lines on the right"},
        {kOkRaised, -3, 20, kGrey, ""},
        {kOkRaised, 45, -2, kGrey, "and at the bottom"},
        {kOkRaised, 45, -3, kGrey, ""},
        {kOkRaised, -1, -1, kBlack, ""},
        {kOkPushed, 0, 20, kBlack, "pushed: still the black outer line"},
        {kOkPushed, 1, 20, kGrey, "shadow on the left"},
        {kOkPushed, 2, 20, kGrey, ""},
        {kOkPushed, 45, 1, kGrey, "and on the top"},
        {kOkPushed, -2, 20, kFace, "no shadow on the right"},
        {kOkPushed, 45, -2, kFace, "nor at the bottom"},
    };
    CheckSpots(d_, spots);
}

TEST_F(ButtonFaces, APushedIconFaceMovesItsCaptionTwoPixelsAndItsPicture) {
    // The caption's area moves 2 pixels right and down. The picture's
    // rectangle loses 2 pixels at the left and top: the picture moves 2 right
    // and, centred in a rectangle 2 pixels shorter, 1 down.
    const RECT caption{36, 4, 86, 36};
    // The rectangle stops short of the button's edges; the black outer line would otherwise count
    // as caption.
    const RECT raised = BoundsOf(d_.Item(kOkRaised), caption, kBlack);
    const RECT pushed = BoundsOf(d_.Item(kOkPushed), caption, kBlack);
    ASSERT_LT(raised.left, raised.right) << "the caption is drawn";
    EXPECT_EQ(pushed.left, raised.left + 2);
    EXPECT_EQ(pushed.top, raised.top + 2);
    EXPECT_EQ(pushed.right, raised.right + 2);
    // With 3 pixels inside each edge the picture's rectangle is 34 high, and a 32-pixel picture
    // starts at 3 + 1 = 4. Pushed, the rectangle is 32 high from 5, so the picture starts at 5,
    // one lower.
    const RECT picture{3, 3, 35, 36};
    const RECT raisedMark = BoundsOf(d_.Item(kOkRaised), picture, kGreen);
    const RECT pushedMark = BoundsOf(d_.Item(kOkPushed), picture, kGreen);
    ASSERT_LT(raisedMark.left, raisedMark.right) << "the picture is drawn";
    EXPECT_EQ(pushedMark.left, raisedMark.left + 2);
    EXPECT_EQ(pushedMark.top, raisedMark.top + 1);
}

TEST_F(ButtonFaces, FlatButtonsDrawTheirOwnBlackLinesAndTheDefaultFrame) {
    const Spot spots[] = {
        {kQuietRaised, -1, 20, kBlack, "raised: black on the right"},
        {kQuietRaised, 45, -1, kBlack, "and at the bottom"},
        {kQuietRaised, 0, 20, kWhite, "highlight on the left"},
        {kQuietRaised, 45, 0, kWhite, "and on the top"},
        {kQuietRaised, -2, 20, kGrey, "shadow inside the black"},
        {kQuietRaised, 45, -2, kGrey, ""},
        {kQuietPushed, 0, 20, kBlack, "pressed: black on the left"},
        {kQuietPushed, 45, 0, kBlack, "and on the top"},
        {kQuietPushed, 1, 20, kGrey, "shadow inside it"},
        {kQuietPushed, 45, 1, kGrey, ""},
        {kQuietPushed, -1, 20, kWhite, "highlight on the right"},
        {kQuietPushed, 45, -1, kWhite, "and at the bottom"},
        {kQuietPushedDefault, 0, 20, kBlack, "pressed default: black on the left"},
        {kQuietPushedDefault, -1, 20, kBlack, "the default frame on the right: no highlight"},
        {kQuietPushedDefault, 45, -1, kBlack, "nor at the bottom"},
    };
    CheckSpots(d_, spots);
}

TEST_F(ButtonFaces, TheEtchedFrameLiesOutsideTheBlackBorder) {
    // Compared with the plain button, the border and bevel lie one pixel further in, at 1 and 2,
    // because the etched lines take the outermost pixel.
    const Spot spots[] = {
        {kEtched, 0, 20, kGrey, "shadow on the left"},
        {kEtched, 45, 0, kGrey, "and on the top"},
        {kEtched, -1, 20, kWhite, "white on the right"},
        {kEtched, 45, -1, kWhite, "and at the bottom"},
        {kEtched, 1, 20, kBlack, "then the black border"},
        {kEtched, -2, 20, kBlack, ""},
        {kEtched, 45, 1, kBlack, ""},
        {kEtched, 2, 20, kWhite, "then the bevel"},
    };
    CheckSpots(d_, spots);
}

TEST_F(ButtonFaces, FrameStyleTwoCastsADropShadowOnTheParent) {
    RECT r;
    GetWindowRect(d_.Item(kShadowed), &r);
    // Right and bottom of a window rectangle are exclusive, so the corner is the first pixel
    // outside the button: (200, 100) in the dialog. The shadow is read from the dialog's picture
    // since it lies on the parent; two grey columns and then the face colour make it 2 pixels
    // wide.
    POINT corner{r.right, r.bottom};
    ScreenToClient(d_.dialog, &corner);
    EXPECT_EQ(GetWindowPicturePixel(d_.dialog, corner.x, corner.y - 20), kGrey) << "right of the button";
    EXPECT_EQ(GetWindowPicturePixel(d_.dialog, corner.x + 1, corner.y - 20), kGrey);
    EXPECT_EQ(GetWindowPicturePixel(d_.dialog, corner.x + 2, corner.y - 20), kFace);
    EXPECT_EQ(GetWindowPicturePixel(d_.dialog, corner.x - 40, corner.y), kGrey) << "below it";
    EXPECT_EQ(GetWindowPicturePixel(d_.dialog, corner.x - 40, corner.y + 2), kFace);
}

TEST_F(ButtonFaces, PicturesStandWhereTheirLayoutPutsThem) {
    const Spot spots[] = {
        {kNext, 90 - 35 + 10, 20, kTeal, "Next: the arrow right of the caption (32-pixel picture, 3 inside)"},
        {kQuietNext, 90 - 35 + 10, 20, kNavy, "the flat Next likewise"},
        {kNarrowPicture, 3, 20, kRed, "an 18-pixel picture: the icon starts 4 left of the area"},
        {kNarrowPicture, 4, 20, kFace, ""},
        {kNarrowPicture, 2, 20, kWhite, "the bevel"},
    };
    CheckSpots(d_, spots);
    // The caption is centred in the client area less the picture: left of
    // it for Next, right of it for OK.
    const RECT next = BoundsOf(d_.Item(kNext), RECT{3, 3, 54, 37}, kBlack);
    // Beside the picture 58 pixels remain, so the caption's middle is 29 for Next and 32 + 29 = 61
    // for OK. One pixel of tolerance allows for halves cut by integer division.
    EXPECT_NEAR((next.left + next.right) / 2, (90 - 32) / 2, 1);
    const RECT ok = BoundsOf(d_.Item(kOkRaised), RECT{36, 3, 87, 37}, kBlack);
    EXPECT_NEAR((ok.left + ok.right) / 2, 32 + (90 - 32) / 2, 1);
}

TEST_F(ButtonFaces, ADisabledCaptionIsEtched) {
    // The etched look: highlight one pixel right of and below each shadow
    // pixel; the last shadow pixel shows it uncovered.
    HWND button = d_.Item(kDisabled);
    // Rows are scanned from the top and each from the left, so this ends as the rightmost grey
    // pixel of the lowest row that has one. No later shadow pixel can cover the highlight at its
    // lower right. It stays at -1 if there is no grey at all.
    POINT last{-1, -1};
    // These limits keep out the bevel, whose shadow lines have the same grey.
    for (int y = 4; y < 36; ++y) {
        for (int x = 36; x < 86; ++x) {
            if (GetWindowPicturePixel(button, x, y) == kGrey) last = POINT{x, y};
        }
    }
    ASSERT_GE(last.x, 0) << "the caption is drawn in the shadow colour";
    EXPECT_EQ(GetWindowPicturePixel(button, last.x + 1, last.y + 1), kWhite);
    EXPECT_EQ(CountPixels(button, RECT{36, 4, 86, 36}, kBlack), 0) << "no caption in the text colour";
}

// A 20 x 10 bitmap on an 80 x 40 button starts at ((80 - 20) / 2, (40 - 10) / 2) = (30, 15) and
// ends at (49, 24); the spots at x = 29 and x = 50 show that it is not stretched.
TEST_F(ButtonFaces, FaceBitmapsAreCentredAndCutButNeverScaled) {
    // The area inside the 4-pixel margin of an 80 x 40 button is 72 x 32.
    const Spot spots[] = {
        {kBigBitmap, 4, 4, kMagenta, "a larger bitmap: its centre part from (14, 14)"},
        {kBigBitmap, 75, 35, kYellow, "to (85, 45)"},
        {kBigBitmap, 40, 20, kGreen, ""},
        {kSmallBitmap, 30, 15, kMagenta, "a smaller one centred unscaled"},
        {kSmallBitmap, 49, 24, kRed, ""},
        {kSmallBitmap, 29, 15, kFace, ""},
        {kSmallBitmap, 50, 24, kFace, ""},
        {kSmallPushed, 30, 15, kMagenta, "pressed, it does not move"},
        {kSmallPushed, 2, 20, kGrey, "while the bevel is pressed"},
        {kNoStateBitmap, 0, 0, kFace, "no bitmap for its state: the face colour only"},
        {kNoStateBitmap, 1, 20, kFace, "no frame"},
        {kNoStateBitmap, 3, 20, kFace, "no bevel"},
        {kNoStateBitmap, 40, 20, kFace, ""},
        {kNoDisabledBitmap, 30, 15, kMagenta, "disabled without a disabled bitmap: the normal one"},
    };
    CheckSpots(d_, spots);
}

TEST_F(ButtonFaces, StateBoxesStandBesideTheirText) {
    // The left-text control is 120 wide: its box starts at x = 106, its text area runs to x = 101,
    // and 4 columns of face colour separate them.
    const Spot spots[] = {
        {kLeftText, 120 - 14, 3, kGrey, "left text: the box at the right edge"},
        {kLeftText, 120 - 15, 3, kFace, ""},
        {kLeftText, 120 - 19, 10, kPaleYellow, "the text area ends 18 pixels before the right edge"},
        {kLeftText, 120 - 18, 10, kFace, ""},
        {kLeftText, 0, 10, kPaleYellow, ""},
        {kWrapped, 0, 5, kGrey, "a wrapped caption: the box at the top, y = 4"},
        {kWrapped, 0, 4, kFace, ""},
        {kRadio, 5, 8, kBlack, "the radio button's dot, its box centred"},
    };
    CheckSpots(d_, spots);
    // Looks right of the box and below the first line, where a caption on a single line would
    // leave no black.
    EXPECT_GT(CountPixels(d_.Item(kWrapped), RECT{18, 22, 90, 44}, kBlack), 0) << "the caption wraps";
}

TEST_F(ButtonFaces, ABulletLabelShowsItsIconAndWrappedText) {
    HWND bullet = d_.Item(kBullet);
    EXPECT_EQ(GetWindowPicturePixel(bullet, 20, 10), kBlue) << "the ball";
    EXPECT_GT(CountPixels(bullet, RECT{32, 0, 200, 20}, kBlack), 0) << "the first line";
    EXPECT_GT(CountPixels(bullet, RECT{32, 20, 200, 44}, kBlack), 0) << "the wrapped second line";
}

// Builds its own dialog because it changes the base units. A size scales as 32 * 10 / 8 = 40
// across and 32 * 20 / 16 = 40 down, but with a horizontal unit of 8 the vertical one is ignored,
// as the second row shows.
TEST(PictureScaling, LargeSystemFontsGrowPicturesByBothBaseUnits) {
    struct Row {
        SIZE units;
        SIZE expected;
        const char* why;
    };
    const Row rows[] = {
        {{8, 16}, {32, 32}, "the classic units leave pictures alone"},
        {{8, 20}, {32, 32}, "so does any horizontal unit of 8"},
        {{10, 20}, {40, 40}, "the height grows with the vertical unit as the width with the horizontal"},
        {{10, 16}, {40, 32}, ""},
        {{12, 24}, {48, 48}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        SetDialogBaseUnits(r.units);
        const SIZE s = ScaledPictureSize(32, 32);
        EXPECT_EQ(s.cx, r.expected.cx);
        EXPECT_EQ(s.cy, r.expected.cy);
    }
    // The override outlasts the loop, so it is withdrawn here for the first drawing, and again
    // below before the test ends.
    SetDialogBaseUnits(std::nullopt);

    // Drawn: a picture above its caption moves down by half the growth, one
    // right of it moves left by the whole growth.
    ButtonsDialog d;
    d.dialog = MakeRecordingDialog(200, 80);
    d.Add<C3DTallPicBtn>(kOkRaised, "Tall", BS_PUSHBUTTON, 0, 0, 90, 70)->SetIconResource(kOkIcon);
    d.Add<C3DNext>(kNext, "Next", BS_PUSHBUTTON, 100, 0, 90, 40);
    PaintNow(d.dialog);
    const RECT everywhere{0, 0, 90, 70};
    const RECT tallBefore = BoundsOf(d.Item(kOkRaised), everywhere, kGreen);
    const RECT nextBefore = BoundsOf(d.Item(kNext), everywhere, kTeal);
    SetDialogBaseUnits(SIZE{10, 20});
    InvalidateRect(d.dialog, nullptr, TRUE);
    // New units change nothing that is already painted; each control is invalidated so that it is
    // drawn again at the new size.
    for (const auto& c : d.controls) InvalidateRect(c->GetSafeHwnd(), nullptr, TRUE);
    PaintNow(d.dialog);
    EXPECT_TRUE(SaveWindowPng(d.dialog, ToolkitTestOutput("button_faces_large_fonts.png")));
    const RECT tallAfter = BoundsOf(d.Item(kOkRaised), everywhere, kGreen);
    const RECT nextAfter = BoundsOf(d.Item(kNext), everywhere, kTeal);
    SetDialogBaseUnits(std::nullopt);
    // The picture's height grows from 32 to 40. Half of these 8 pixels gives the move of 4 down;
    // the full 8 of the width move the arrow left.
    EXPECT_EQ(tallAfter.top, tallBefore.top + 4) << "a 40-pixel picture height";
    EXPECT_EQ(nextAfter.left, nextBefore.left - 8) << "a 40-pixel picture width";
    d.controls.clear();
    DestroyWindow(d.dialog);
}

}  // namespace button_faces_test
