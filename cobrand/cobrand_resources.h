#pragma once
// The resource script and files of a co-branding library, made by tools/rc
// from the edition's script (mox_resources ... LINES). Only EmbeddedFile is
// taken from platform/win: the library links nothing of ours.

#include <string>
#include <vector>

#include "platform/win/resources.h"

const std::string& CobrandScript();
const std::vector<EmbeddedFile>& CobrandFiles();
