// Stands in for reading files from disk (detail/QNIniFileIO.cpp) in the native build.
#include <windows.h>

#include "NativeFiles.h"

#include <map>
#include <strings.h>

#include "detail/QNIniFileIO.h"

namespace qnfuzz
{
// Keeps file texts in one process-wide map: SetFile adds or replaces an entry, RemoveFile drops
// it, and ReadIniFile copies an entry's text into the caller's buffer. Paths must match in full
// apart from ASCII case; slashes and dots are not normalised.
const char kFolder[] = "Z:\\fuzz\\";

namespace
{
struct NoCase
{
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, std::string, NoCase>& Files()
{
    static std::map<std::string, std::string, NoCase> files;
    return files;
}
} // namespace

void SetFile(const std::string& path, const std::string& text)
{
    Files()[path] = text;
}

void RemoveFile(const std::string& path)
{
    Files().erase(path);
}
} // namespace qnfuzz

namespace qnlibs::ini::detail
{
bool ReadIniFile(const char* path, CQNIniFileReader::CBuffer& text, int& encoding)
{
    auto found = qnfuzz::Files().find(path);
    if (found == qnfuzz::Files().end())
        return false;
    // An empty entry still counts as read: encoding 0, the buffer left untouched and true
    // returned, unlike a missing path.
    encoding = found->second.empty() ? 0 : 1;
    if (found->second.empty())
        return true;
    return text.Assign(found->second.data(), found->second.size()) && text.HasText();
}

bool WriteIniFile(const char*, const char*, size_t, int, SECURITY_ATTRIBUTES*)
{
    return false;
}
} // namespace qnlibs::ini::detail
