// Reading an INI file into ANSI text (byte-order marks, size limit, retry while another process holds
// the file) and writing one without ever leaving a half-written file in place of the old one.
#pragma once
#include <windows.h>

#include <string>

#include "QNIniFileReader.h"

namespace qnlibs::ini::detail
{
// Files above this size are not read: a settings file is small, a huge one is a mistake or an attack.
const ULONGLONG kMaxIniFileSize = 64ull * 1024 * 1024;

// The text of a file in ANSI and its encoding (1 ANSI, 2 UTF-16 LE, 3 UTF-16 BE). A file of size 0 or
// holding only a byte-order mark succeeds with no text (encoding 0 for the empty file). Fails for a
// missing, unreadable, too large or non-disk file, for a file that stays locked by another process
// for about a second, and for a file whose text comes out empty (an ANSI file starting with NUL).
bool ReadIniFile(const char* path, CQNIniFileReader::CBuffer& text, int& encoding);

// Writes ANSI text in an encoding (2 and 3 with their byte-order marks) to a new temporary file in the
// target's folder, complete and flushed, and names it in temp; nothing is left behind on failure.
// For writers that must do more between writing and replacing (a backup of the old file).
bool WriteTemporaryIniFile(const char* target, const char* text, size_t length, int encoding,
                           SECURITY_ATTRIBUTES* security, std::string& temp);

// Writes ANSI text in an encoding (2 and 3 with their byte-order marks) to a temporary file in the
// target's folder and then replaces the target with it; the old file stays intact on any failure.
bool WriteIniFile(const char* target, const char* text, size_t length, int encoding, SECURITY_ATTRIBUTES* security);
} // namespace qnlibs::ini::detail
