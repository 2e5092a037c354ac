#pragma once
// Starting another program. The program and its arguments are handed over as
// a list, never joined into a command line: no shell reads them, so a blank
// or a quote inside an argument stays part of that argument.

#include <string>
#include <vector>

// Starts arguments[0] with the whole list as its arguments and does not wait
// for it. False when the list is empty or the program could not be started.
bool StartProgram(const std::vector<std::string>& arguments);

// Runs a program found on the search path (a bare name) from an argument
// list and waits for it to end. False when it could not be started (not
// installed) or ended with a failure.
bool RunProgram(const std::vector<std::string>& arguments);
