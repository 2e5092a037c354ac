// The plan file: the header and document blocks, and the load and save of
// one file, each failure reported once through the user interface.

#include "document/plan_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/archive_block.h"
#include "core/plan_archive.h"
#include "core/text_string_table.h"
#include "document/doc_user_interface.h"
#include "document/moxdoc.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace {

// "The file you tried to open is not a PRODUCTNAME file."
constexpr uint32_t kNotAPlanFileId = 6140;
// "This PRODUCTNAME plan file is not usable.   Use your backup copy."
constexpr uint32_t kDamagedId = 6141;
// "Unexpected end of file."
constexpr uint32_t kEndOfFileId = 6142;
// "The file you tried to open requires a newer version of PRODUCTNAME. .."
constexpr uint32_t kNewerVersionId = 6143;
// "This file is in a format that is no longer supported .."
constexpr uint32_t kPreReleaseId = 6145;
// The framework's reports.
constexpr uint32_t kInvalidFilenameId = 61696;
constexpr uint32_t kFailedToOpenId = 61697;
constexpr uint32_t kFailedToSaveId = 61698;
constexpr uint32_t kUnexpectedFormatId = 61760;

// Ends a load whose reason the user has been told already.
struct LoadAborted {};

[[noreturn]] void Abort(CDocUserInterface& ui, uint32_t id) {
    ui.ShowWarning(ResText(id));
    throw LoadAborted{};
}

// A save writes through a file of this kind unless a test gives another.
std::unique_ptr<CFile> MakeDiskFile() { return std::make_unique<CFile>(); }

}  // namespace

void CPlanFile::Serialize(CArchive& ar) {
    ScopedCurrentPlan current(&m_plan);
    auto& plan = dynamic_cast<CPlanArchive&>(ar);
    CDocUserInterface& ui = GetUserInterface();
    try {
        m_fileHeader.Serialize(ar);
    } catch (const CArchiveException& e) {
        if (ar.IsLoading() && e.m_cause == CArchiveException::generic) Abort(ui, kNotAPlanFileId);
        throw;
    }
    if (ar.IsLoading()) {
        const uint16_t major = m_fileHeader.GetMajorVersion();
        if (major == 0) Abort(ui, kPreReleaseId);
        if (major > CPlanArchive::kCurrentMajorVersion) Abort(ui, kNewerVersionId);
        plan.SetFileVersion(major, m_fileHeader.GetMinorVersion());
    }
    try {
        // The contents refuse a version they cannot read as damaged.
        CArchiveBlock block(ar, CMoxDoc::kContentsVersion, RUNTIME_CLASS(CMoxDoc));
        m_contents.SerializeContents(ar, block.GetVersion());
    } catch (const CArchiveException& e) {
        if (ar.IsStoring()) throw;
        switch (e.m_cause) {
        case CArchiveException::generic:
        case CArchiveException::badSchema: Abort(ui, kDamagedId);
        case CArchiveException::endOfFile: Abort(ui, kEndOfFileId);
        default: throw;
        }
    }
}

CDocUserInterface& CPlanFile::GetUserInterface() const {
    // Shows nothing and cancels every question.
    class Silent : public CDocUserInterface {
    public:
        void ShowWarning(const std::string&) override {}
        std::optional<std::string> AskPassword() override { return std::nullopt; }
        Answer AskYesNoCancel(const std::string&) override { return Answer::cancel; }
        std::optional<std::string> AskSaveAsPath(const std::string&) override { return std::nullopt; }
        void ShowImportReminder(const std::string&) override {}
        void ShowOldVersionNotice(const std::string&) override {}
    };
    static Silent silent;
    return m_ui != nullptr ? *m_ui : silent;
}

bool CPlanFile::LoadFromFile(const std::string& path) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // Whatever the document held is not the plan asked for.
        m_contents.DeleteContents();
        GetUserInterface().ShowWarning(ResText(kFailedToOpenId));
        return false;
    }
    const bool loaded = LoadFrom(file);
    file.Abort();
    return loaded;
}

bool CPlanFile::LoadFrom(CFile& file) {
    ScopedCurrentPlan current(&m_plan);
    m_contents.DeleteContents();
    // The text to report; 0 once the reason has been shown.
    std::optional<uint32_t> failure;
    {
        CPlanArchive ar(&file, CArchive::load);
        try {
            Serialize(ar);
            ar.ThrowPendingError();
        } catch (const LoadAborted&) {
            failure = 0;
        } catch (const CArchiveException& e) {
            // What the framework reports of references and blocks it could
            // not make sense of.
            const bool format = e.m_cause == CArchiveException::badClass || e.m_cause == CArchiveException::badIndex ||
                                e.m_cause == CArchiveException::badSchema || e.m_cause == CArchiveException::endOfFile;
            failure = format ? kUnexpectedFormatId : kFailedToOpenId;
        } catch (const std::exception&) {
            failure = kFailedToOpenId;
        }
        ar.Abort();
    }
    if (!failure) return true;
    m_contents.DeleteContents();
    if (*failure != 0) GetUserInterface().ShowWarning(ResText(*failure));
    return false;
}

void CPlanFile::WritePlan(CFile& file) {
    CPlanArchive ar(&file, CArchive::store);
    Serialize(ar);
    ar.Close();
}

bool CPlanFile::SaveToFile(const std::string& path) {
    ScopedCurrentPlan current(&m_plan);
    const std::unique_ptr<CFile> file = m_saveFileMaker ? m_saveFileMaker() : MakeDiskFile();
    CFileException error;
    if (!file->Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error)) {
        GetUserInterface().ShowWarning(ResText(kInvalidFilenameId));
        return false;
    }
    try {
        WritePlan(*file);
        file->Flush();
        file->Close();
        return true;
    } catch (const std::exception&) {
        file->Abort();
        GetUserInterface().ShowWarning(ResText(kFailedToSaveId));
        return false;
    }
}

void CPlanFile::SetPathName(const std::string& path) {
    m_pathName = path;
    m_title = std::filesystem::path(path).filename().string();
}

bool CPlanFile::Exists() const {
    std::string path = m_pathName;
    if (path.empty()) {
        std::error_code error;
        path = (std::filesystem::current_path(error) / m_title).string();
        if (error) return false;
    }
    return CFile::Exists(path);
}
