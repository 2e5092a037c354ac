#include "shell/model/program_profile.h"

#include <filesystem>

#include "platform/base/profile.h"
#include "platform/base/user_config.h"
#include "shell/model/constants_reader.h"

namespace {

constexpr uint32_t kProductSectionId = 50291;  // "PRODUCTSECTNAME", the partner's
constexpr uint32_t kExePathId = 61316;
constexpr uint32_t kProfileVersionId = 6314;
constexpr uint32_t kLeftId = 50292;
constexpr uint32_t kTopId = 50293;
constexpr uint32_t kRightId = 50294;
constexpr uint32_t kBottomId = 50295;
constexpr uint32_t kIconicId = 50296;
constexpr uint32_t kMaximizedId = 50297;
constexpr uint32_t kBackupDriveId = 6074;
// Where the last backup went: a folder, since there are no drive letters.
constexpr const char* kBackupFolderKey = "BackupFolder";
constexpr uint32_t kOptionsId = 30500;
constexpr uint32_t kEnterAsTabId = 30501;
constexpr uint32_t kBeepOnRecordId = 6278;
constexpr uint32_t kWarnBeforeDeletingId = 6280;
constexpr uint32_t kPrintColorGraphsId = 30502;
constexpr uint32_t kMultiMediaExpertsId = 6279;
constexpr uint32_t kMultiMediaPathId = 6275;

// A saved placement value of this means nothing was saved.
constexpr int kNotSaved = 30000;
// Enter as Tab asks the user until answered, in the preferences dialog and
// in the toolkit's panels alike.
constexpr int kAskEnterAsTab = 2;

const char kPrintFont[] = "PrintFont";
const char kCompanionFiles[] = "Spendora";
const char kRecentFiles[] = "Recent File List";
const char kSettings[] = "Settings";
constexpr int kRecentFileCount = 4;

std::optional<int> Saved(int value) { return value == kNotSaved ? std::nullopt : std::optional<int>(value); }

std::string RecentKey(int n) { return "File" + std::to_string(n); }

}  // namespace

std::string DefaultProgramProfilePath() {
    const std::string folder = UserConfigFolder();
    return folder.empty() ? std::string() : folder + "/mox.ini";
}

int CProgramProfile::ReadInt(const std::string& section, const std::string& key, int defaultValue) const {
    return GetPrivateProfileInt(section, key, defaultValue, m_path);
}

std::string CProgramProfile::ReadText(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
    return GetPrivateProfileString(section, key, defaultValue, m_path);
}

void CProgramProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    WriteText(section, key, std::to_string(value));
}

void CProgramProfile::WriteText(const std::string& section, const std::string& key, const std::string& value) {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    WritePrivateProfileString(section, key, value, m_path);
}

void CProgramProfile::WriteExePath(const std::string& path) {
    WriteText(ResText(kProductSectionId), ResText(kExePathId), path);
}

void CProgramProfile::WriteVersion(const std::string& version) {
    WriteText(ResText(kProductSectionId), ResText(kProfileVersionId), version);
}

SavedPlacement CProgramProfile::ReadPlacement() const {
    const std::string section = ResText(kProductSectionId);
    return SavedPlacement{
        Saved(ReadInt(section, ResText(kLeftId), kNotSaved)),
        Saved(ReadInt(section, ResText(kTopId), kNotSaved)),
        Saved(ReadInt(section, ResText(kRightId), kNotSaved)),
        Saved(ReadInt(section, ResText(kBottomId), kNotSaved)),
        Saved(ReadInt(section, ResText(kMaximizedId), kNotSaved)),
    };
}

void CProgramProfile::WritePlacement(int left, int top, int right, int bottom, bool iconic, bool maximized) {
    const std::string section = ResText(kProductSectionId);
    WriteInt(section, ResText(kLeftId), left);
    WriteInt(section, ResText(kTopId), top);
    WriteInt(section, ResText(kRightId), right);
    WriteInt(section, ResText(kBottomId), bottom);
    WriteInt(section, ResText(kIconicId), iconic ? 1 : 0);
    WriteInt(section, ResText(kMaximizedId), maximized ? 1 : 0);
}

int CProgramProfile::GetBackupDrive() const { return ReadInt(ResText(kProductSectionId), ResText(kBackupDriveId), 0); }
void CProgramProfile::SetBackupDrive(int drive) {
    WriteInt(ResText(kProductSectionId), ResText(kBackupDriveId), drive);
}

std::string CProgramProfile::GetBackupFolder() const {
    return ReadText(ResText(kProductSectionId), kBackupFolderKey, "");
}
void CProgramProfile::SetBackupFolder(const std::string& folder) {
    WriteText(ResText(kProductSectionId), kBackupFolderKey, folder);
}

int CProgramProfile::GetEnterAsTab() const {
    return ReadInt(ResText(kOptionsId), ResText(kEnterAsTabId), kAskEnterAsTab);
}
void CProgramProfile::SetEnterAsTab(int value) { WriteInt(ResText(kOptionsId), ResText(kEnterAsTabId), value); }

bool CProgramProfile::GetBeepOnRecord() const { return ReadInt(ResText(kOptionsId), ResText(kBeepOnRecordId), 0) != 0; }
void CProgramProfile::SetBeepOnRecord(bool beep) {
    WriteInt(ResText(kOptionsId), ResText(kBeepOnRecordId), beep ? 1 : 0);
}

bool CProgramProfile::GetWarnBeforeDeleting() const {
    return ReadInt(ResText(kOptionsId), ResText(kWarnBeforeDeletingId), 1) != 0;
}
void CProgramProfile::SetWarnBeforeDeleting(bool warn) {
    WriteInt(ResText(kOptionsId), ResText(kWarnBeforeDeletingId), warn ? 1 : 0);
}

int CProgramProfile::GetPrintColorGraphs() const {
    return ReadInt(ResText(kOptionsId), ResText(kPrintColorGraphsId), 0);
}
void CProgramProfile::SetPrintColorGraphs(int value) {
    WriteInt(ResText(kOptionsId), ResText(kPrintColorGraphsId), value);
}

bool CProgramProfile::GetMultiMediaExperts() const {
    return ReadInt(ResText(kOptionsId), ResText(kMultiMediaExpertsId), 0) != 0;
}
void CProgramProfile::SetMultiMediaExperts(bool on) {
    WriteInt(ResText(kOptionsId), ResText(kMultiMediaExpertsId), on ? 1 : 0);
}

std::string CProgramProfile::GetMultiMediaPath() const {
    return ReadText(ResText(kOptionsId), ResText(kMultiMediaPathId), "");
}
void CProgramProfile::SetMultiMediaPath(const std::string& path) {
    WriteText(ResText(kOptionsId), ResText(kMultiMediaPathId), path);
}

std::string CProgramProfile::GetPrintFontFace() const { return ReadText(kPrintFont, "FaceName", "Arial"); }
int CProgramProfile::GetPrintFontPitchAndFamily() const { return ReadInt(kPrintFont, "PitchAndFamily", 34); }
int CProgramProfile::GetPrintFontPointSize() const { return ReadInt(kPrintFont, "PointSize", 8); }

void CProgramProfile::SetPrintFont(const std::string& face, int pitchAndFamily, int pointSize) {
    WriteText(kPrintFont, "FaceName", face);
    WriteInt(kPrintFont, "PitchAndFamily", pitchAndFamily);
    WriteInt(kPrintFont, "PointSize", pointSize);
}

std::vector<std::string> CProgramProfile::GetCompanionFileExtensions() const {
    const std::string list = ReadText(kCompanionFiles, "FileExt", "");
    std::vector<std::string> extensions;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) extensions.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return extensions;
}

std::vector<std::string> CProgramProfile::GetRecentFiles() const {
    std::vector<std::string> paths;
    for (int n = 1; n <= kRecentFileCount; ++n) paths.push_back(ReadText(kRecentFiles, RecentKey(n), ""));
    return paths;
}

void CProgramProfile::SetRecentFiles(const std::vector<std::string>& paths) {
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        WriteText(kRecentFiles, RecentKey(n), i < paths.size() ? paths[i] : std::string());
    }
}

int CProgramProfile::GetPreviewPages() const { return ReadInt(kSettings, "PreviewPages", 1); }
void CProgramProfile::SetPreviewPages(int pages) { WriteInt(kSettings, "PreviewPages", pages); }
