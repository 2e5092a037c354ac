#pragma once
// The two exceptions a plan load or save can raise; the document catches them
// and maps each cause to its message.

#include <exception>
#include <string>

class CArchiveException : public std::exception {
public:
    enum Cause {
        none = 0,
        generic = 1,  // wrong marker or format, over-read, bad tag
        readOnly = 2,
        endOfFile = 3,  // the file ended inside what was being read
        writeOnly = 4,
        badIndex = 5,   // an object reference beyond what was read so far
        badClass = 6,   // stored class unknown or not of the expected kind
        badSchema = 7,  // stored schema differs from the class's own
    };
    explicit CArchiveException(Cause cause, std::string fileName = {});
    const char* what() const noexcept override;

    Cause m_cause;
    std::string m_strFileName;

private:
    std::string m_message;
};

class CFileException : public std::exception {
public:
    enum Cause {
        none = 0,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    CFileException(Cause cause = none, int osError = 0, std::string fileName = {});
    const char* what() const noexcept override;

    // The cause that matches an errno value from a failed system call.
    static Cause CauseFromErrno(int error);

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;

private:
    std::string m_message;
};
