#pragma once
// The data files the program finds beside itself (its own folder, never the
// current one): the string table "moxres.rdb", the string database
// "moxstr.sdb", the constants file "moxrodat.ini" and the tax-rate table.
// While loaded they are the ones the model reads, and the messages of the
// application (a constants file that cannot be read, figures missing from
// it) go to the given stream.

#include <iosfwd>
#include <memory>
#include <string>

class CMoxAppConstants;

class CRuntimeFiles {
public:
    explicit CRuntimeFiles(std::ostream& messages);
    ~CRuntimeFiles();
    CRuntimeFiles(const CRuntimeFiles&) = delete;
    CRuntimeFiles& operator=(const CRuntimeFiles&) = delete;

    // Loads the files of the folder (ending in "/"), as the program does at
    // start-up. False when the string table or the string database cannot
    // be opened or the constants file is not of the version the program
    // reads; the reason has been written to the stream.
    bool Load(const std::string& folder);
    // The constants file once Load has read it; null before.
    CMoxAppConstants* GetConstants() const { return m_constants.get(); }

private:
    class StreamMessages;
    std::ostream& m_messages;
    std::unique_ptr<StreamMessages> m_sink;
    std::unique_ptr<CMoxAppConstants> m_constants;
};
