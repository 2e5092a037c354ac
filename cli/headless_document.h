#pragma once
// A plan document as a program without windows holds one: the computed
// series with their real calculations, the document's messages written to a
// stream and every question cancelled (stream_user_interface.h), and an
// opening that recalculates the plan and touches nothing else: the
// document's own lifecycle answers for a plan without windows (no other
// plans, no pages, no refresh from a finance program's data file). The
// program's data files must be loaded (shell/model/runtime_files.h).

#include <iosfwd>
#include <string>

#include "cli/stream_user_interface.h"
#include "document/moxdoc.h"

class CHeadlessDocument {
public:
    explicit CHeadlessDocument(std::ostream& messages);
    CHeadlessDocument(const CHeadlessDocument&) = delete;
    CHeadlessDocument& operator=(const CHeadlessDocument&) = delete;

    CMoxDoc& Doc() { return m_doc; }
    // Opens and recalculates the plan file; false when it could not be
    // opened, the reason written to the stream.
    bool Open(const std::string& path);

private:
    CStreamUserInterface m_ui;
    CMoxDoc m_doc;
};
