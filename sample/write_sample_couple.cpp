// Writes the sample couple's plan file from the program's data files:
//   write_sample_couple <data folder> <plan file>

#include <iostream>

#include "document/moxdoc.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_sample_couple <data folder> <plan file>\n";
        return 2;
    }
    CShippedData data(argv[1]);
    if (!data.IsComplete()) {
        std::cerr << "write_sample_couple: the data files in " << argv[1] << " could not all be read\n";
        return 1;
    }
    ScopedFixedTime today(SampleCoupleToday());
    CMoxDoc doc;
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    if (!doc.SaveToFile(argv[2])) {
        std::cerr << "write_sample_couple: could not write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
