/*
 * Manages the connection to the finance program's library and saves the lists an import has
 * gathered. Connecting goes through the library check, the challenge and its answer, the opening
 * of the connection, a possible program start, and the opening of the data file. The handle this
 * leaves in m_connection is what the fetches pass to the library, so they have to run between
 * Connect and Disconnect. Starting the program is an optional side step whose failure does not
 * itself end the connecting.
 */
#include "import/model/t_import.h"

#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <thread>

#include "core/archive_block.h"
#include "import/model/data_file_rule.h"
#include "import/model/t_import_list.h"
#include "platform/base/archive.h"
#include "platform/base/process.h"
#include "shell/model/app_messages.h"
#include "shell/model/outside_settings.h"
#include "stubs/tconnect/tconnect_layout.h"

IMPLEMENT_SERIAL(CTImport, CObject, CTImport::kSchema)

namespace {

constexpr uint32_t kMissingLibraryText = 6158;
// What the program tells the library about itself.
constexpr const char* kApplicationName = "Mox Planner";
constexpr int16_t kApplicationRelease = 106;
// How long a started finance program is given to open its data file.
constexpr auto kReadinessWait = std::chrono::seconds(3);

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes as well.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HasControlOrQuote(const std::string& text) {
    for (const char c : text) {
        // Where plain char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets names with UTF-8 letters through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"') return true;
    }
    return false;
}

}  // namespace

// Points at the import's own silent progress, so the code can report progress without testing for
// null.
CTImport::CTImport() : m_progress(&m_noProgress) {}

CTImport::CTImport(ITConnect& library, const COutsideSettings& settings, IImportProgress* progress)
    : m_library(&library), m_settings(&settings), m_progress(progress != nullptr ? progress : &m_noProgress) {}

CTImport::~CTImport() = default;

void CTImport::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CTImport));
    // Reading and writing share this order; changing it would make existing archives unreadable
    // without a new version.
    m_livingExpenses.Serialize(ar);
    m_loans.Serialize(ar);
    m_investments.Serialize(ar);
}

int16_t CTImport::Connect(void* parent, const std::string& dataFile, Launch launch) {
    if (m_library == nullptr || !m_library->IsAvailable()) {
        ShowAppMessage(kMissingLibraryText, MessageIcon::error,
                       {m_library != nullptr ? m_library->GetLibraryPath() : std::string()});
        return -1;
    }
    uint32_t challenge = 0;
    if (m_library->GetChallenge(nullptr, &challenge) != TCON_OK) return -1;
    int16_t status = m_library->OpenConnection(nullptr, TConAnswerFor(challenge), parent, kApplicationName,
                                               kApplicationRelease, &m_connection);
    if (status == TCON_OK) {
        uint32_t state = 0;
        // The program is started only if the caller allows it, the state can be read and matches,
        // and the library asks for it.
        if (launch == Launch::allowed && m_library->GetState(&state) == TCON_OK && state == kTConStateMayStart &&
            m_library->ShouldStartProgram() != 0)
            LaunchFinanceProgram(dataFile);
        // Tried whether or not a program was started; its status decides the result and which text
        // is shown.
        status = m_library->OpenDataFile(m_connection, 1, 0, dataFile.c_str());
    }
    if (status == TCON_OK) return 0;
    ShowLibraryText(status);
    return -1;
}

void CTImport::ShowLibraryText(int16_t status) {
    std::array<char, tcon::kErrorTextSize> text{};
    m_library->GetErrorText(status, text.data(), static_cast<int16_t>(text.size()));
    // Guarantees an end to the text even if the library filled the whole buffer.
    text.back() = '\0';
    ShowAppMessageText(0, MessageIcon::information, text.data());
}

int16_t CTImport::Disconnect() {
    if (m_library != nullptr && m_library->IsAvailable()) {
        // Work is ended while the connection still exists. The handle may be 0 here, since callers
        // also disconnect after a failed Connect.
        m_library->EndWork(m_connection);
        m_library->CloseConnection(m_connection);
    }
    m_connection = 0;
    return 0;
}

std::string CTImport::GetDataFilePath(const std::string& linkedFile) {
    std::string path = linkedFile;
    // The library is asked only when the plan has no linked file. If it gives no answer, the empty
    // path goes on to the completion rule.
    if (path.empty() && m_library != nullptr && m_library->IsAvailable()) {
        std::array<char, tcon::kPathSize> current{};
        if (m_library->GetCurrentFile(0, current.data()) == TCON_OK) {
            current.back() = '\0';
            path = current.data();
        }
    }
    const std::string version = m_settings != nullptr ? m_settings->GetFinanceProgramVersion() : std::string();
    return CompleteDataFilePath(path, version);
}

int CTImport::DaysInMonth(CSDate month) { return ::DaysInMonth(month.GetMonth(), month.GetYear()); }

bool CTImport::LaunchFinanceProgram(const std::string& dataFile) {
    if (m_settings == nullptr) return false;
    const std::string program = m_settings->GetFinanceProgramPath();
    if (program.empty() || program[0] != '/' || HasControlOrQuote(program) || !IsRegularFile(program) ||
        ::access(program.c_str(), X_OK) != 0)
        return false;
    if (HasControlOrQuote(dataFile) || !HasDataFileExtension(dataFile) || !IsRegularFile(dataFile)) return false;
    if (!StartProgram({program, dataFile})) return false;
    // The panel, unless the caller shows one already, says the import is busy.
    const bool shown = m_progress->Show();
    // A wait that was set replaces the fixed sleep altogether.
    if (m_readinessWait)
        m_readinessWait();
    else
        std::this_thread::sleep_for(kReadinessWait);
    // Closes only a panel that this call opened; one the caller already had up stays.
    if (shown) m_progress->Close();
    return true;
}
