// Writes a sample household's plan file from the program's data files:
//   write_sample_plan <data folder> couple|family|single <plan file>

#include <iostream>
#include <string>

#include "document/moxdoc.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"

// The plan is built and saved only after the arguments and data files have passed; the exit code
// is 2 for bad usage and 1 for a read or write failure.
int main(int argc, char** argv) {
    const SampleHousehold* household = nullptr;
    // The argument count is tested inside the loop, so a wrong count leaves household null and
    // ends in the same usage message as an unknown name.
    for (const SampleHousehold* known : kSampleHouseholds)
        if (argc == 4 && std::string(argv[2]) == known->name) household = known;
    if (household == nullptr) {
        std::cerr << "usage: write_sample_plan <data folder> couple|family|single <plan file>\n";
        return 2;
    }
    CShippedData data(argv[1]);
    if (!data.IsComplete()) {
        std::cerr << "write_sample_plan: the data files in " << argv[1] << " could not all be read\n";
        return 1;
    }
    ScopedFixedTime today(household->today());
    CMoxDoc doc;
    doc.InitPlanDefaults();
    household->build(doc);
    if (!doc.GetPlanFile().SaveToFile(argv[3])) {
        std::cerr << "write_sample_plan: could not write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
