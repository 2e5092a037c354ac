#pragma once
// The program's own folder, where every file that comes with the program
// lies (never found through the current folder), and the start-up check that
// those files are complete and unchanged.

#include <string>

// The running program's folder with its final "/"; empty when unknown.
std::string ProgramFolder();

// Replaces a bare file name by its full path in the program's folder; false
// (name unchanged) when the folder is unknown.
bool MakeExePath(std::string& name);

// The digest over the files "files.ini" names against "signatur.txt", both
// in the folder; on a difference or a missing file tells the user the
// program's files are corrupted or missing (information icon) and gives
// false: the program must stop.
bool CheckProgramFiles(const std::string& folder);
