#include "shell/expert_topics.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "platform/base/process.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"
#include "platform/win/styles.h"
#include "shell/model/constants_reader.h"
#include "shell/model/outside_settings.h"
#include "shell/model/workbook_document.h"
#include "shell/mox_app.h"
#include "shell/workbook_dialog.h"

namespace {

constexpr unsigned kAllSegmentsNameId = 6154;
constexpr unsigned kSegmentPrefixId = 6889;
constexpr unsigned kSegmentTitleKeyId = 6273;
constexpr unsigned kMultimediaSectionId = 6274;
constexpr unsigned kPlayerNameId = 6422;
constexpr unsigned kScriptNameId = 6423;
constexpr unsigned kPlayerFailedTextId = 6419;
constexpr unsigned kNoFolderTextId = 6421;
constexpr unsigned kPlayerMissingTextId = 6418;
constexpr unsigned kExpertCaptionId = 6082;
constexpr const char* kConstantsFile = "moxrodat.ini";

// The tutor's window.
constexpr int kTutorWidth = 600;
constexpr int kTutorHeight = 416;

struct SegmentPages {
    int segment;
    std::vector<unsigned> templates;
};

const std::vector<SegmentPages>& SegmentTable() {
    static const std::vector<SegmentPages> table = {
        {1, {3071}},
        {2, {3087, 3089, 3147, 3148, 8395, 8396}},
        {3, {3063, 3136}},
        {4, {3119}},
        {6, {3116, 3134, 3139}},
        {7, {3060, 3131}},
        {8, {3047}},
        {9, {3098, 3099, 3100, 3140}},
        {10, {3077}},
        {11, {3074, 3143, 8218, 8222}},
        {12, {3121}},
        {13, {3130, 3132}},
        {15, {3076, 8220}},
        {16, {3001}},
        {17, {3072}},
        {18, {3009}},
        {19, {3006}},
        {20, {3021}},
        {21, {3123, 3138}},
        {22, {3020}},
        {23, {3003}},
        {24, {3036}},
        {25, {3008}},
        {26, {3005}},
        {27, {3004}},
        {28, {3018}},
        {29, {3017}},
        {30, {3027}},
        {31, {3068}},
        {32, {3080}},
        {33, {3125}},
    };
    return table;
}

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// The rectangle the tutor's window is centred on: the main window's when it
// lies wholly on the desktop, else the desktop's.
RECT CentreArea() {
    const RECT desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->GetSafeHwnd()) return desktop;
    RECT r{};
    ::GetWindowRect(main->GetSafeHwnd(), &r);
    const bool onDesktop =
        r.left >= desktop.left && r.top >= desktop.top && r.right <= desktop.right && r.bottom <= desktop.bottom;
    return onDesktop ? r : desktop;
}

}  // namespace

int SegmentOfTemplate(unsigned templateId) {
    for (const SegmentPages& row : SegmentTable())
        if (std::find(row.templates.begin(), row.templates.end(), templateId) != row.templates.end())
            return row.segment;
    return 0;
}

int ExpertSegmentForPage(unsigned templateId) {
    return GetOutsideSettings().GetPartnerSwitch("EnableMMExpert") ? SegmentOfTemplate(templateId) : 0;
}

std::string SegmentFileName(int segment) {
    if (segment == kAllSegments) return ResText(kAllSegmentsNameId);
    return ResText(kSegmentPrefixId) + TwoDigits(segment);
}

std::string SegmentTitle(int segment) {
    CMoxApp* app = GetMoxApp();
    const std::string fileName = SegmentFileName(segment);
    if (!app) return fileName;
    const CConstantsReader constants(app->MakeExePath(kConstantsFile));
    std::string title =
        constants.ReadString(ResText(kMultimediaSectionId), ResText(kSegmentTitleKeyId) + TwoDigits(segment), fileName);
    ApplySubstitutions(title);
    return title;
}

unsigned SegmentWorkbookTopic(int segment) {
    static constexpr unsigned kFirstSixteen[] = {459297, 459298, 459301, 459305, 459299, 459304, 459302, 459312,
                                                 459303, 459300, 459306, 459308, 459307, 459310, 459311, 459309};
    if (segment >= 1 && segment <= 16) return kFirstSixteen[segment - 1];
    if (segment >= 17 && segment <= 33) return 459296u + static_cast<unsigned>(segment);
    return 0;
}

int RunMultimediaTutor(int segment) {
    CMoxApp* app = GetMoxApp();
    if (!app) return kTutorFailed;
    const std::string folder = app->GetProgramProfile().GetMultiMediaPath();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return kTutorNoFolder;
    const std::string player = app->MakeExePath(ResText(kPlayerNameId));
    if (!std::filesystem::is_regular_file(player, error)) return kTutorMissing;
    const RECT area = CentreArea();
    const int x =
        std::max(0, static_cast<int>(area.left) + (static_cast<int>(area.right - area.left) - kTutorWidth) / 2);
    const int y =
        std::max(0, static_cast<int>(area.top) + (static_cast<int>(area.bottom - area.top) - kTutorHeight) / 2);
    const std::string script = (std::filesystem::path(folder) / ResText(kScriptNameId)).string();
    const bool started =
        StartProgram({player, folder, SegmentFileName(segment), std::to_string(x), std::to_string(y), script});
    return started ? kTutorStarted : kTutorFailed;
}

void ShowMultimediaExpert(int segment, unsigned topic) {
    CMoxApp* app = GetMoxApp();
    if (app && app->GetProgramProfile().GetMultiMediaExperts() && segment != 0) {
        switch (RunMultimediaTutor(segment)) {
        case kTutorFailed: MoxMessageBox(kPlayerFailedTextId, MB_OK, -1); break;
        case kTutorNoFolder: MoxMessageBox(kNoFolderTextId, MB_OK, -1); break;
        case kTutorMissing: MoxMessageBox(kPlayerMissingTextId, MB_OK, -1); break;
        default: break;
        }
        return;
    }
    std::string text;
    if (topic == 0 || !GetOutsideSettings().GetPartnerString(topic, 0, &text)) return;
    // A document the program may not open shows nothing.
    if (!WorkbookDocumentName(text, AppProgramFolder())) return;
    CWorkbookInfoDlg workbook(topic);
    workbook.SetCaption(ResText(kExpertCaptionId));
    workbook.DoModal();
}
