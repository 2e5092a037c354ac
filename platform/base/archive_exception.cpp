/*
 * Builds the message texts of the archive and file exceptions and sorts system error numbers into
 * file causes. Each constructor turns its cause into a fixed phrase, adds the file name if there
 * is one and stores the result, so what() only hands out a finished string. Changing the public
 * m_cause or m_strFileName afterwards does not alter that text.
 */
#include "platform/base/archive_exception.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const char* ArchiveCauseText(CArchiveException::Cause cause) {
    switch (cause) {
    case CArchiveException::none: return "no error";
    case CArchiveException::generic: return "unexpected file format";
    case CArchiveException::readOnly: return "tried to write to an archive opened for loading";
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::writeOnly: return "tried to read from an archive opened for storing";
    case CArchiveException::badIndex: return "invalid object reference";
    case CArchiveException::badClass: return "unexpected object class";
    case CArchiveException::badSchema: return "unexpected class version";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new cause lacks its text.
    return "archive error";
}

const char* FileCauseText(CFileException::Cause cause) {
    switch (cause) {
    case CFileException::none: return "no error";
    case CFileException::generic: return "file error";
    case CFileException::fileNotFound: return "file not found";
    case CFileException::badPath: return "invalid path";
    case CFileException::tooManyOpenFiles: return "too many open files";
    case CFileException::accessDenied: return "access denied";
    case CFileException::invalidFile: return "invalid file";
    case CFileException::removeCurrentDir: return "cannot remove the current folder";
    case CFileException::directoryFull: return "folder full";
    case CFileException::badSeek: return "seek failed";
    case CFileException::hardIO: return "hardware input/output error";
    case CFileException::sharingViolation: return "sharing violation";
    case CFileException::lockViolation: return "lock violation";
    case CFileException::diskFull: return "disk full";
    case CFileException::endOfFile: return "end of file";
    }
    return "file error";
}

std::string WithFileName(std::string text, const std::string& fileName) {
    if (!fileName.empty()) text += " (" + fileName + ")";
    return text;
}

}  // namespace

// The message reads m_strFileName because fileName has been moved from by then; this relies on
// m_strFileName being declared before m_message.
CArchiveException::CArchiveException(Cause cause, std::string fileName)
    : m_cause(cause), m_strFileName(std::move(fileName)),
      m_message(WithFileName(std::string("archive: ") + ArchiveCauseText(cause), m_strFileName)) {}

// The pointer is into m_message, so it lasts only until the exception is assigned to or destroyed.
const char* CArchiveException::what() const noexcept { return m_message.c_str(); }

CFileException::CFileException(Cause cause, int osError, std::string fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {
    std::string text = std::string("file: ") + FileCauseText(cause);
    // Zero means no system error, so no system text is added. ENOENT for a.dat gives "file: file
    // not found: No such file or directory (a.dat)".
    if (osError != 0) text += std::string(": ") + std::strerror(osError);
    m_message = WithFileName(std::move(text), m_strFileName);
}

const char* CFileException::what() const noexcept { return m_message.c_str(); }

CFileException::Cause CFileException::CauseFromErrno(int error) {
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    // A used-up quota and a file grown past the size limit count as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    // EBADF would end here, so CFile's reads and writes pass EACCES in its place.
    default: return generic;
    }
}
