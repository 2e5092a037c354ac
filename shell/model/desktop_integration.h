#pragma once
// The program's place on the user's desktop: a desktop entry that starts it
// with the plan files handed to it, and a file type for plan files (known by
// their extension and by the magic number of their header), with the
// program's icon. They are written into the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) when missing or different, and the
// desktop's databases refreshed; a desktop without those tools is no error.

#include <string>
#include <vector>

// The plan files' type.
constexpr const char* kPlanMimeType = "application/x-mox-plan";

// The user's data folder; empty when neither $XDG_DATA_HOME nor $HOME gives
// an absolute one.
std::string UserDataFolder();

// The files' contents for a program at programPath with its icon at iconPath.
std::string DesktopEntryText(const std::string& productName, const std::string& programPath,
                             const std::string& iconPath);
std::string MimePackageText();

// Writes what is missing or different under dataFolder: the icon (PNG
// bytes), the MIME package and the desktop entry, then refreshes the
// databases of what changed. Answers the files written (none when all was
// in place).
std::vector<std::string> InstallDesktopIntegration(const std::string& dataFolder, const std::string& productName,
                                                   const std::string& programPath,
                                                   const std::vector<unsigned char>& iconPng);
