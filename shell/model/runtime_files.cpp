#include "shell/model/runtime_files.h"

#include <ostream>

#include "core/string_db.h"
#include "core/text_string_table.h"
#include "shell/model/app_messages.h"
#include "shell/model/moxapp_constants.h"
#include "tax/tax_rate_table.h"

namespace {

constexpr const char* kStringTableName = "moxres.rdb";
constexpr const char* kStringDbName = "moxstr.sdb";
constexpr const char* kConstantsName = "moxrodat.ini";
// "Cannot find the runtime file %1.  Please reinstall PRODUCTNAME."
constexpr uint32_t kMissingRuntimeFileId = 6480;

}  // namespace

class CRuntimeFiles::StreamMessages : public CAppMessageSink {
public:
    explicit StreamMessages(std::ostream& out) : m_out(out) { SetAppMessageSink(this); }
    ~StreamMessages() override { SetAppMessageSink(nullptr); }
    void ShowMessage(uint32_t, MessageIcon, const std::string& text) override { m_out << text << '\n'; }

private:
    std::ostream& m_out;
};

CRuntimeFiles::CRuntimeFiles(std::ostream& messages)
    : m_messages(messages), m_sink(std::make_unique<StreamMessages>(messages)) {}

CRuntimeFiles::~CRuntimeFiles() {
    m_constants.reset();
    CloseStringDb();
    ProgramStringTable().Clear();
}

bool CRuntimeFiles::Load(const std::string& folder) {
    // Without the string table there is no text to say so in.
    if (!ProgramStringTable().Load(folder + kStringTableName)) {
        m_messages << "Cannot find the runtime file " << kStringTableName << ".\n";
        return false;
    }
    if (!OpenStringDb(folder + kStringDbName)) {
        ShowAppMessage(kMissingRuntimeFileId, MessageIcon::error, {kStringDbName});
        return false;
    }
    m_constants = std::make_unique<CMoxAppConstants>(folder + kConstantsName, std::string());
    return m_constants->StartUp(folder + CTaxRateTable::GetFileName());
}
