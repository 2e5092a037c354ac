/*
 * Draws the toolkit's pictures in memory once and offers them as a resource script plus the files
 * that script names. The first call to either accessor runs Built, which collects each picture's
 * bytes, file name and script line, then makes the file records from the finished lists. Those
 * records are given pointers to the stored names and bytes, so neither list may change afterwards.
 */
#include "toolkit/controls/toolkit_resources.h"

#include <cstdlib>

#include "toolkit/controls/button_pictures.h"
#include "toolkit/controls/conn_animation_pictures.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/html_pictures.h"
#include "toolkit/controls/state_box_pictures.h"
#include "toolkit/controls/style_pictures.h"

namespace {

struct Pictures {
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<std::string> names;  // of the files, one per picture
    std::vector<EmbeddedFile> files;
    std::string script;

    // Writes a line such as: CURSOR 30150 "zoom_cursor.bmp" 12 12. The extra text follows the
    // closing quote directly, so it must bring its own leading space. The file record is left to
    // the end of Built.
    void Add(const char* kind, unsigned id, const std::string& name, std::vector<std::uint8_t> bytes,
             const char* extra = "") {
        data.push_back(std::move(bytes));
        names.push_back(name);
        script += std::string(kind) + " " + std::to_string(id) + " \"" + name + "\"" + extra + "\n";
    }
};

// A cursor's hot spot as its resource line ends: " x y". Appended, not
// joined with +: GCC 12's optimiser warns falsely of an overlapping copy
// when a literal is put before a new string.
std::string HotSpotText(int x, int y) {
    std::string text = " ";
    text += std::to_string(x);
    text += ' ';
    text += std::to_string(y);
    return text;
}

// The zoom cursor's lens centre, where it points.
constexpr int kZoomHotSpot = 12;

std::vector<std::uint8_t> ZoomCursor() {
    constexpr std::uint32_t kClear = 0x00000000, kBlack = 0xFF000000, kGlass = 0xC0E8F4FF, kWhite = 0xFFFFFFFF;
    // The tests run from the centre outwards and the first match wins: the plus sign covers the
    // glass, and the ring covers the start of the handle. Reordering them changes the picture.
    return MakeBmp32(32, 32, [](int x, int y) -> std::uint32_t {
        const int dx = x - kZoomHotSpot, dy = y - kZoomHotSpot;
        const int d2 = dx * dx + dy * dy;
        // A plus sign in the lens: looking closer.
        if ((std::abs(dx) <= 4 && std::abs(dy) <= 1) || (std::abs(dy) <= 4 && std::abs(dx) <= 1)) return kBlack;
        // Comparing squared distances avoids a root: straight right of the centre, 7 pixels out is
        // glass, 8 and 9 are the ring and 10 is the rim.
        if (d2 <= 7 * 7) return kGlass;
        if (d2 <= 9 * 9) return kBlack;
        if (d2 <= 10 * 10) return kWhite;  // a light rim keeps the ring visible on dark pictures
        // The handle runs from the ring towards the bottom-right corner.
        const int along = x + y - 2 * kZoomHotSpot, across = x - y;
        // Here along grows towards the bottom right and across is the offset from the diagonal. At
        // (20, 20) they are 16 and 0, so the pixel is black.
        if (along >= 12 && along <= 34 && std::abs(across) <= 2) return kBlack;
        // One step wider than the black test on each side, which leaves a white outline around the
        // handle.
        if (along >= 11 && along <= 35 && std::abs(across) <= 3) return kWhite;
        return kClear;
    });
}

Pictures& Built() {
    static Pictures pictures = [] {
        Pictures p;
        for (unsigned id : {kCalendarPrevIcon, kCalendarNextIcon, kCalcButtonIcon, kCalcEnterIcon}) {
            p.Add("ICON", id, "entry_" + std::to_string(id) + ".bmp", EntryPicture(id));
        }
        p.Add("BITMAP", kConnLeftBitmap, "conn_left.bmp", ConnSidePicture(false));
        p.Add("BITMAP", kConnStripBitmap, "conn_strip.bmp", ConnStripPicture());
        p.Add("BITMAP", kConnRightBitmap, "conn_right.bmp", ConnSidePicture(true));
        p.Add("BITMAP", kHtmlBulletBlue, "bullet_blue.bmp", HtmlBulletPicture(kHtmlBulletBlue));
        p.Add("BITMAP", kHtmlBulletGreen, "bullet_green.bmp", HtmlBulletPicture(kHtmlBulletGreen));
        p.Add("BITMAP", kHtmlBulletYellow, "bullet_yellow.bmp", HtmlBulletPicture(kHtmlBulletYellow));
        p.Add("BITMAP", kHtmlBulletYellowSmall, "bullet_yellow_small.bmp", HtmlBulletPicture(kHtmlBulletYellowSmall));
        p.Add("BITMAP", kHtmlBulletNone, "bullet_none.bmp", HtmlBulletPicture(kHtmlBulletNone));
        // The cursor shares id 30482 with kHtmlBulletNone; resources are told apart by type as
        // well as id, so both can be found. The temporary hot-spot text lives until Add returns.
        p.Add("CURSOR", kHtmlLinkCursor, "link_cursor.bmp", HtmlLinkCursorPicture(),
              HotSpotText(kHtmlLinkCursorHotX, kHtmlLinkCursorHotY).c_str());
        // Ids run on without gaps from kRadioIconFirst: the quotient, 0 to 2, and the remainder,
        // the state, choose the picture. The check boxes below follow the same scheme.
        for (int i = 0; i < 3 * kRadioStates; ++i) {
            p.Add("ICON", kRadioIconFirst + i, "radio_" + std::to_string(i) + ".bmp",
                  RadioBoxPicture(i / kRadioStates, i % kRadioStates));
        }
        for (int i = 0; i < 3 * kCheckStates; ++i) {
            p.Add("ICON", kCheckIconFirst + i, "check_" + std::to_string(i) + ".bmp",
                  CheckBoxPicture(i / kCheckStates, i % kCheckStates));
        }
        for (unsigned id : {kOkIcon, kCancelIcon, kHelpIcon, kNextIcon, kBackIcon, kFlatNextIcon, kFlatBackIcon,
                            kBulletIcon1, kBulletIcon2, kBulletIcon3}) {
            p.Add("ICON", id, "button_" + std::to_string(id) + ".bmp", ButtonPicture(id));
        }
        for (unsigned id : StyleIconIds()) {
            p.Add("ICON", id, "style_" + std::to_string(id) + ".bmp", StyleIconPicture(id));
        }
        p.Add("BITMAP", kAboutBitmap, "about.bmp", AboutPicture());
        for (const std::string& name : FaceBitmapNames()) {
            // These bitmaps are known by a quoted name instead of a number, which Add cannot
            // write, so the three lists are extended by hand and must stay in step.
            p.data.push_back(FaceBitmapPicture(name));
            p.names.push_back("face_" + name + ".bmp");
            p.script += "BITMAP \"" + name + "\" \"face_" + name + ".bmp\"\n";
        }
        p.Add("CURSOR", kZoomCursorId, "zoom_cursor.bmp", ZoomCursor(),
              HotSpotText(kZoomHotSpot, kZoomHotSpot).c_str());
        // The profile section and key of the graphs' print colour choice.
        p.script += "STRING 30500 \"Options\"\nSTRING 30502 \"PrintColorGraphs\"\n";
        // This waits until the lists are complete: a growing names list moves its strings, and a
        // short string's characters move with it, which would leave earlier pointers dangling.
        for (std::size_t i = 0; i < p.data.size(); ++i) {
            p.files.push_back(EmbeddedFile{p.names[i].c_str(), p.data[i].data(), p.data[i].size()});
        }
        // If p is moved out, the vectors hand over their buffers and the pointers in files stay
        // good; a copy would break them.
        return p;
    }();
    return pictures;
}

}  // namespace

const std::string& ToolkitResourceScript() { return Built().script; }

const std::vector<EmbeddedFile>& ToolkitResourceFiles() { return Built().files; }

HINSTANCE CreateToolkitResourceModule(const std::string& moduleName) {
    std::string error;
    return CreateResourceModule(moduleName, ToolkitResourceScript(), ToolkitResourceFiles(), &error);
}
