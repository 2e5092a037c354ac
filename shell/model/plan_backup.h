#pragma once
// Backup and restore of plan files, as far as they need no window: the copy
// itself, the names a backup offers and the files a restore brings along.
// Messages go to the application's message sink (app_messages.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFile;

// The plan files' extension, without its dot.
constexpr const char* kPlanExtension = "bvp";

// A name completed with the plan extension: "Smith" and "Smith." become
// "Smith.bvp"; a name that has an extension of its own keeps it. Only the
// last component counts ("dir.x/Smith" has none).
std::string WithPlanExtension(const std::string& name);

// True when both paths name one existing file, however spelled (links,
// "..", letter case aside): the same device and file number.
bool IsSameFile(const std::string& a, const std::string& b);

// Opens the file a copy writes into; tests hand one that fails.
using CopyFileMaker = std::function<std::unique_ptr<CFile>()>;

// Copies a plan file. The copy goes to a temporary file beside the
// destination, which then replaces it in one step: a copy that fails
// midway leaves an older destination whole. Refuses to copy a file onto
// itself (4014). Messages: 4002 the source cannot be read, 4005 the
// destination (or its folder) is read-only, 4004 the disk is full, 4003
// any other write failure. True when the destination holds the copy.
bool CopyPlanFile(const std::string& destination, const std::string& source, const CopyFileMaker& makeFile = {});

// A companion file's extension: one to eight letters and digits, so that it
// can neither leave the folder nor name a hidden file.
bool IsCompanionExtension(const std::string& extension);

// The path with its extension replaced by `extension` (appended when it has
// none).
std::string WithExtension(const std::string& path, const std::string& extension);

// The files a restore copies besides the plan: for each usable extension
// whose file lies beside the chosen plan, that file and where it goes
// beside the restored plan.
struct CompanionCopy {
    std::string from;
    std::string to;
};
std::vector<CompanionCopy> CompanionCopies(const std::string& chosen, const std::string& destination,
                                           const std::vector<std::string>& extensions);
