#pragma once
// The digest that proves the program's files complete and unchanged: one MD5
// (RFC 1321) over the contents of every file a list file names, compared
// with the 16 bytes a signature file stores. The signature holds the bytes
// as two-digit hexadecimal values in an order of the program's own (a fixed
// permutation of the 16 positions); the build step that writes it and the
// check that reads it share that order through this file.

#include <string>

#include "platform/base/md5.h"

// MD5 over the concatenated contents of the files the list names, in list
// order: one name a line, relative to the folder; a line of fewer than two
// characters with its line end is skipped, the line end cut from the others,
// and lines are read 259 characters at most at a time. Each file is read in
// 1024-byte pieces. False when the list cannot be read, or a name holds "/"
// or "..", or names anything but a plain file that reads.
bool ComputeFileSetDigest(const std::string& listPath, const std::string& folder, Md5Digest& out);

// The 16 values of a signature file, read one by one as up to two
// hexadecimal digits (blanks and line ends between them allowed), into the
// positions the stored order gives. False when the file cannot be opened or
// holds fewer than 16 values.
bool ReadStoredDigest(const std::string& path, Md5Digest& out);

// The text of a signature file for the digest, in the stored order.
std::string FormatStoredDigest(const Md5Digest& digest);

// True when the list's digest and the stored one both read and agree in all
// 16 bytes.
bool CheckFileSetDigest(const std::string& listPath, const std::string& folder, const std::string& storedPath);
