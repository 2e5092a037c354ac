// taxtbl: turns the readable source of the regional tax-rate table into the
// table file the program reads.
//
//   taxtbl <taxrates.txt> <TAXRATES.TBL>
//
// Any defect in the source names its line and fails the build.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/taxtbl/tax_table_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: taxtbl <source> <output>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    taxtbl::TaxTableSource table;
    std::string error;
    if (!taxtbl::ParseTaxTableSource(text.str(), source, table, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves a
    // half file that a later build would take as up to date.
    const std::string temporary = output + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << taxtbl::WriteTaxTable(table);
        if (!out.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot be replaced\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
