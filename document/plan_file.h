#pragma once
// CPlanFile: the plan document's file, one part of CMoxDoc. A plan file is
// a header block (CMoxFileHeader: magic, version, password field) and the
// document block its document reads and writes (SerializeContents). It holds
// the header, the plan's path and title, where the user is told and asked
// (CDocUserInterface), and how a save makes its files.
//
// Every load and save runs with its document current for its whole length;
// each failure is reported once through the user interface, and a plan that
// failed to load is left emptied.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/file_header.h"

class CArchive;
class CDocChangeWord;
class CDocUserInterface;
class CFile;
class CPlanContext;

// What the plan file reads and writes of its document: the document block
// (its fields; the frame is the file's), and the emptying of a plan whose
// load failed.
class CPlanContents {
public:
    virtual void SerializeContents(CArchive& ar, uint8_t version) = 0;
    virtual void DeleteContents() = 0;

protected:
    ~CPlanContents() = default;
};

class CPlanFile {
public:
    // A part of plan's document, which it loads and saves (contents) with
    // plan current; a lasting save clears the modified flag (changes).
    CPlanFile(CPlanContext& plan, CPlanContents& contents, CDocChangeWord& changes)
        : m_plan(plan), m_contents(contents), m_changes(changes) {}
    CPlanFile(const CPlanFile&) = delete;
    CPlanFile& operator=(const CPlanFile&) = delete;

    // The header block, then the document block (versions 1-6 read, 6
    // written); a file's version is checked before the block is read.
    void Serialize(CArchive& ar);
    // Reads the plan file at path into the emptied document; every failure
    // has been reported through the user interface and leaves the document
    // emptied. LoadFrom reads an open file (of any kind) the same way.
    bool LoadFromFile(const std::string& path);
    bool LoadFrom(CFile& file);
    // Writes the plan to the file at path, created or truncated; a failure
    // has been reported.
    bool SaveToFile(const std::string& path);
    // The plan's bytes into an open file (of any kind); raises the
    // archive's and the file's errors.
    void WritePlan(CFile& file);
    // Writes the plan to a new file beside path and renames it over path in
    // one step, so the old plan stays whole until the new one is complete;
    // on success the plan is no longer modified (safe_save.cpp).
    bool SafeSave(const std::string& path);
    // The files a save writes; tests make ones that fail part way.
    using SaveFileMaker = std::function<std::unique_ptr<CFile>()>;
    void SetSaveFileMaker(SaveFileMaker maker) { m_saveFileMaker = std::move(maker); }

    CMoxFileHeader& GetFileHeader() { return m_fileHeader; }
    const CMoxFileHeader& GetFileHeader() const { return m_fileHeader; }
    // Where the document tells and asks the user; null shows nothing and
    // cancels every question.
    void SetUserInterface(CDocUserInterface* ui) { m_ui = ui; }
    CDocUserInterface& GetUserInterface() const;

    // The plan's file and its title (the file's name, or the name an unsaved
    // plan shows).
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    // The plan's file, or a file of its title in the current folder, exists.
    bool Exists() const;

private:
    CPlanContext& m_plan;
    CPlanContents& m_contents;
    CDocChangeWord& m_changes;
    CMoxFileHeader m_fileHeader;
    CDocUserInterface* m_ui = nullptr;
    SaveFileMaker m_saveFileMaker;
    std::string m_pathName;
    std::string m_title;
};
