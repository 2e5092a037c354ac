// The connectivity library stand-in's data file from arbitrary bytes: the
// reader, then a whole import over whatever it serves (connect, the three
// fetches, disconnect). A file the reader refuses must serve nothing; one it
// takes must be served without a fault, and every list the import opened
// closed again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/moxdoc.h"
#include "import/model/t_import.h"
#include "shell/model/outside_settings.h"
#include "stubs/tconnect/tconnect_data.h"
#include "stubs/tconnect/tconnect_standin.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/import/model/standin_connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile file("tconnect_datafile.txt");
    static const FuzzScratchFile dataFile("tconnect_datafile.tdb");
    static CMoxDoc* plan = [] {
        dataFile.Write(nullptr, 0);
        auto* made = new CMoxDoc;
        made->InitPlanDefaults();
        made->CreateRetirementGoal();
        return made;
    }();
    file.Write(data, size);
    const bool readable = ReadTConData(std::string(reinterpret_cast<const char*>(data), size)).data.has_value();

    CTConnectStandIn standIn(file.Path());
    CStandInConnection connection(standIn);
    const CNoOutsideSettings settings;
    CTImport import(connection, settings);
    const int16_t connected = import.Connect(nullptr, dataFile.Path(), CTImport::Launch::never);
    if (!readable && connected == 0) std::abort();
    if (connected == 0) {
        import.FetchLivingExpenses(CSDate(2000, 1), CSDate(2030, 12), 0.0);
        import.FetchLoans();
        import.FetchInvestments(*plan);
    }
    import.Disconnect();
    if (standIn.OpenListCount() != 0) std::abort();
    return 0;
}
