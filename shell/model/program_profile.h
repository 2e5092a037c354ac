#pragma once
// The program's own settings file, "mox.ini" in the user's settings folder:
// one typed reader and writer per key, each reader giving the key's default
// when the file or the key is missing. Writes that fail are not reported
// (the settings are a convenience, never data).

#include <optional>
#include <string>
#include <vector>

std::string DefaultProgramProfilePath();

// The main window's rectangle and state as last saved; a part that was
// never saved (or saved as 30000) is absent, and the window then stays where
// the framework puts it.
struct SavedPlacement {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> right;
    std::optional<int> bottom;
    std::optional<int> maximized;
};

class CProgramProfile {
public:
    explicit CProgramProfile(std::string path = DefaultProgramProfilePath()) : m_path(std::move(path)) {}

    const std::string& GetPath() const { return m_path; }

    // Product section (its name the partner's): written at every start,
    // read by nothing in the program.
    void WriteExePath(const std::string& path);
    void WriteVersion(const std::string& version);
    SavedPlacement ReadPlacement() const;
    void WritePlacement(int left, int top, int right, int bottom, bool iconic, bool maximized);
    // The drive letter of the last backup target, as its distance from "A".
    int GetBackupDrive() const;
    void SetBackupDrive(int drive);
    // The folder of the last backup target; empty before the first.
    std::string GetBackupFolder() const;
    void SetBackupFolder(const std::string& folder);

    // Options. Enter as Tab: 0 off, 1 Enter moves to the next field, 2 ask.
    int GetEnterAsTab() const;
    void SetEnterAsTab(int value);
    bool GetBeepOnRecord() const;
    void SetBeepOnRecord(bool beep);
    bool GetWarnBeforeDeleting() const;
    void SetWarnBeforeDeleting(bool warn);
    // 1 colour, 2 monochrome, anything else lets the printer decide.
    int GetPrintColorGraphs() const;
    void SetPrintColorGraphs(int value);
    bool GetMultiMediaExperts() const;
    void SetMultiMediaExperts(bool on);
    std::string GetMultiMediaPath() const;
    void SetMultiMediaPath(const std::string& path);

    // The font reports print with.
    std::string GetPrintFontFace() const;
    int GetPrintFontPitchAndFamily() const;
    int GetPrintFontPointSize() const;
    void SetPrintFont(const std::string& face, int pitchAndFamily, int pointSize);

    // Extensions of the companion files restored with a plan ("a;b" in the
    // file); the program never writes them.
    std::vector<std::string> GetCompanionFileExtensions() const;

    // The four most recent plans, most recent first; a slot never filled is
    // an empty text.
    std::vector<std::string> GetRecentFiles() const;
    void SetRecentFiles(const std::vector<std::string>& paths);

    int GetPreviewPages() const;
    void SetPreviewPages(int pages);

private:
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string ReadText(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    void WriteInt(const std::string& section, const std::string& key, int value);
    void WriteText(const std::string& section, const std::string& key, const std::string& value);

    std::string m_path;
};
