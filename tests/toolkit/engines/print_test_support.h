#pragma once
// A PDF printer context wrapped as the framework's CDC, for print tests.

#include <string>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/print_info.h"
#include "platform/win/printer.h"

class C3DReport;

struct PdfPrinter {
    explicit PdfPrinter(const PrinterSetup& setup, const std::string& file = "printer.pdf");
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // The print information of a job on this printer: the whole printable
    // area to draw in.
    CPrintInfo Info() const;

    CDC dc;
    PrinterSetup setup;
    std::string path;
};

std::string PrintTestOutput(const std::string& file);

// The text a PDF reader finds in the file, pages apart by form feeds.
std::string PdfText(const std::string& path);

// Prints the report's whole job as the framework would into the test's PDF
// file, which it names; the job leaves no page cursor behind. pages: the
// job's last page.
std::string PrintReportJob(C3DReport& report, const std::string& file, int* pages = nullptr);
