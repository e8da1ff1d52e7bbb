#include <windows.h>

#include <afxwin.h>

#include "FuzzReaders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "FuzzEngine.h"
#include "GDIRenderTarget.h"
#include "IniEditModel.h"
#include "IniFile.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"
#include "QNMarkupTextDocument.h"
#include "QNTexFontMapper.h"
#include "QN_DIB.h"
#include "QN_ComboBox.h"
#include "QN_Menu.h"
#include "QnString.h"
#include "SmartPointer.h"

namespace qnfuzz
{
bool WriteWholeFile(const std::string& path, const std::string& data)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = data.empty() || WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == data.size();
}

bool ReadWholeFile(const std::string& path, std::string& data)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 30);
    DWORD read = 0;
    if (ok)
    {
        data.resize(static_cast<size_t>(size.QuadPart));
        ok = data.empty() ||
             (ReadFile(file, &data[0], static_cast<DWORD>(data.size()), &read, nullptr) && read == data.size());
    }
    CloseHandle(file);
    return ok;
}

namespace
{
// --- Settings files ---------------------------------------------------------------------------------

// Bytes a query may write: its size, then guard bytes that must stay as they were.
const size_t kGuardBytes = 16;
const unsigned char kGuardByte = 0xCD;

bool GuardIntact(const std::vector<char>& buffer, size_t size)
{
    for (size_t i = size; i < buffer.size(); ++i)
    {
        if (static_cast<unsigned char>(buffer[i]) != kGuardByte)
            return false;
    }
    return true;
}

std::vector<std::string> SplitList(const char* list, size_t size)
{
    std::vector<std::string> out;
    for (size_t at = 0; at < size && list[at];)
    {
        size_t n = strnlen(list + at, size - at);
        out.emplace_back(list + at, n);
        at += n + 1;
    }
    return out;
}

std::string Unquoted(const std::string& value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// What a reader answers for its whole content, read through the query calls: sections in order,
// each with its stored entries (verbatim lines included) in order.
struct IniContent
{
    std::vector<std::string> sections;
    std::vector<std::vector<std::pair<std::string, std::string>>> entries;

    bool operator==(const IniContent& other) const { return sections == other.sections && entries == other.entries; }
};

// Where two contents first differ.
std::string FirstDifference(const IniContent& a, const IniContent& b)
{
    for (size_t s = 0; s < a.sections.size() || s < b.sections.size(); ++s)
    {
        if (s >= a.sections.size() || s >= b.sections.size() || a.sections[s] != b.sections[s])
            return "section " + std::to_string(s) + ": [" + (s < a.sections.size() ? a.sections[s] : "(none)") +
                   "] became [" + (s < b.sections.size() ? b.sections[s] : "(none)") + "]";
        const auto& ea = a.entries[s];
        const auto& eb = b.entries[s];
        for (size_t i = 0; i < ea.size() || i < eb.size(); ++i)
        {
            if (i < ea.size() && i < eb.size() && ea[i] == eb[i])
                continue;
            auto show = [](const std::vector<std::pair<std::string, std::string>>& entries, size_t at) {
                return at < entries.size() ? entries[at].first.substr(0, 80) + "=" + entries[at].second.substr(0, 80)
                                           : std::string("(none)");
            };
            return "[" + a.sections[s] + "] entry " + std::to_string(i) + ": " + show(ea, i) + " became " + show(eb, i);
        }
    }
    return "no difference";
}

// Calls a list query with a buffer of `size` bytes and guard bytes behind it.
template <class Call> unsigned int GuardedList(Call call, size_t size, Context& context, const char* what)
{
    std::vector<char> buffer(size + kGuardBytes, static_cast<char>(kGuardByte));
    unsigned int n = call(size ? buffer.data() : nullptr, static_cast<unsigned int>(size));
    if (!GuardIntact(buffer, size))
        context.Fail(std::string(what) + " wrote past the buffer of size " + std::to_string(size));
    if (size && n > size)
        context.Fail(std::string(what) + " answered more than the buffer holds");
    return n;
}

// Reads everything through the queries and checks that the queries agree with one another.
IniContent QueryIni(CQNIniFileReader& reader, Context& context)
{
    IniContent content;
    unsigned int listSize = reader.GetSectionNames(nullptr, 0);
    std::vector<char> names(listSize + kGuardBytes, static_cast<char>(kGuardByte));
    if (listSize)
    {
        if (reader.GetSectionNames(names.data(), listSize) != listSize || !GuardIntact(names, listSize))
            context.Fail("GetSectionNames with the size it asked for");
        content.sections = SplitList(names.data(), listSize);
    }
    for (size_t size : {1, 2, 3, 7})
        GuardedList([&](char* dst, unsigned int n) { return reader.GetSectionNames(dst, n); }, size, context,
                    "GetSectionNames");
    char def[] = "\x01"
                 "default";
    for (const std::string& section : content.sections)
    {
        if (!reader.HasSection(section.c_str()))
            context.Fail("HasSection of a listed section");
        std::vector<std::pair<std::string, std::string>> entries;
        unsigned int need = reader.GetProfileSection(section.c_str(), nullptr, 0);
        std::vector<char> block(need + kGuardBytes, static_cast<char>(kGuardByte));
        if (need && reader.GetProfileSection(section.c_str(), block.data(), need) != need)
            context.Fail("GetProfileSection with the size it asked for");
        if (!GuardIntact(block, need))
            context.Fail("GetProfileSection wrote past its buffer");
        for (const std::string& line : SplitList(block.data(), need))
        {
            size_t eq = line.find('=');
            if (eq == std::string::npos)
            {
                context.Fail("an entry of GetProfileSection without \"=\"");
                continue;
            }
            entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
        for (size_t size : {1, 2, 5})
            GuardedList([&](char* dst, unsigned int n) { return reader.GetProfileSection(section.c_str(), dst, n); },
                        size, context, "GetProfileSection");

        // The key list, the single values and the key walk tell the same.
        std::vector<char> keys(need + 64 + kGuardBytes, static_cast<char>(kGuardByte));
        unsigned int keyBytes =
            reader.GetProfileString(section.c_str(), nullptr, def, keys.data(), static_cast<unsigned int>(need + 64));
        std::vector<std::string> keyList = SplitList(keys.data(), keyBytes);
        if (!entries.empty() && keyList.size() != entries.size())
            context.Fail("the key list and the section's entries differ in number");
        std::vector<std::pair<std::string, std::string>> walked;
        const size_t walkSize = 4096;
        std::vector<char> key(walkSize), value(walkSize);
        for (bool more = reader.GetFirstKeyValue(section.c_str(), key.data(), value.data(), walkSize); more;
             more = reader.GetNextKeyValue(section.c_str(), key.data(), value.data(), walkSize))
            walked.emplace_back(key.data(), value.data());
        size_t next = 0;
        for (const auto& entry : entries)
        {
            if (entry.first.empty() || entry.first[0] == '#')
                continue;
            std::vector<char> one(4096 + kGuardBytes, static_cast<char>(kGuardByte));
            unsigned int n = reader.GetProfileString(section.c_str(), entry.first.c_str(), def, one.data(), 4096);
            std::string expected = Unquoted(entry.second).substr(0, 4095);
            if (std::string(one.data(), n) != expected || !GuardIntact(one, 4096))
                context.Fail("GetProfileString of [" + section + "] " + entry.first);
            if (reader.GetProfileInt(section.c_str(), entry.first.c_str(), -77) != std::atoi(entry.second.c_str()))
                context.Fail("GetProfileInt of [" + section + "] " + entry.first);
            QnOSAL::QnString text;
            reader.GetLongString(section.c_str(), entry.first.c_str(), def, &text);
            if (std::string(static_cast<const char*>(text), static_cast<size_t>(text.GetLength())) !=
                Unquoted(entry.second))
                context.Fail("GetLongString of [" + section + "] " + entry.first);
            unsigned int shortCount = reader.GetString(section.c_str(), entry.first.c_str(), def, &text);
            if (shortCount > 259 || std::string(static_cast<const char*>(text)) != expected.substr(0, 259))
                context.Fail("GetString of [" + section + "] " + entry.first);
            GuardedList(
                [&](char* dst, unsigned int size) {
                    return reader.GetProfileString(section.c_str(), entry.first.c_str(), def, dst, size);
                },
                3, context, "GetProfileString");
            if (next >= walked.size() || walked[next].first != entry.first.substr(0, walkSize - 1) ||
                walked[next].second != entry.second.substr(0, walkSize - 1))
                context.Fail("the key walk of [" + section + "] at " + entry.first);
            ++next;
        }
        if (next != walked.size())
            context.Fail("the key walk of [" + section + "] has more keys than the section");
        content.entries.push_back(entries);
    }
    std::vector<char> missing(32);
    if (reader.GetProfileString("\x02no such section", "k", "fallback", missing.data(), 32) != 8 ||
        std::strcmp(missing.data(), "fallback") != 0)
        context.Fail("a missing section does not answer the default");
    reader.GetMemorySize(true);
    return content;
}

const char kIncludeTop[] = "top.ini";

// The include directives of a file's text, read as ANSI or, after a byte-order mark, as UTF-16.
size_t IncludeDirectives(const std::string& input)
{
    std::string text = input;
    if (input.size() >= 2 && (input.compare(0, 2, "\xFF\xFE") == 0 || input.compare(0, 2, "\xFE\xFF") == 0))
    {
        text.clear();
        for (size_t i = 2; i + 1 < input.size(); i += 2)
            text.push_back(input[i] ? input[i] : input[i + 1]);
    }
    size_t count = 0;
    for (size_t at = text.find("include"); at != std::string::npos; at = text.find("include", at + 1))
        ++count;
    return count;
}

void PrepareIni(Context& context)
{
    // d000.ini includes d001.ini and so on, past the deepest level that is read.
    for (int i = 0; i < 300; ++i)
    {
        char name[32], next[32];
        wsprintfA(name, "d%03d.ini", i);
        wsprintfA(next, "d%03d.ini", i + 1);
        WriteWholeFile(context.Path(name),
                       "[d" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n$include <" + next + ">\r\n");
    }
    WriteWholeFile(context.Path("common.ini"), "; shared\r\n[Shared]\r\nw=2\r\n[Local]\r\nv=0\r\n");
    WriteWholeFile(context.Path("ping.ini"), "[P]\r\np=1\r\n$include <pong.ini>\r\nq=2\r\n");
    WriteWholeFile(context.Path("pong.ini"), "[Q]\r\n$include <ping.ini>\r\nr=3\r\n");
    WriteWholeFile(context.Path("loose.ini"), "x=1\r\n# no section\r\n");
    WriteWholeFile(context.Path("blank.ini"), "\r\n  \t\r\n");
    WriteWholeFile(context.Path("empty.ini"), "");
}

bool RunIniFile(const std::string& input, Context& context)
{
    std::string path = context.Path(kIncludeTop);
    WriteWholeFile(path, input);
    CQNIniFileContentCache::Instance().Forget(path.c_str());
    std::unique_ptr<CQNIniFileReader> reader(new CQNIniFileReader());
    if (!reader->Load(path.c_str()))
    {
        char out[16] = "x";
        if (reader->IsLoaded() || reader->GetProfileString("a", "b", "d", out, sizeof(out)) != 1 || out[0] != 'd')
            context.Fail("a reader that failed to load answers as if loaded");
        return false;
    }
    QueryIni(*reader, context);

    // Changes: a new section and key, a changed value, a deleted key, a deleted section, a block.
    if (reader->WriteProfileString("FuzzAdded", "added", "1") != 1)
        context.Fail("WriteProfileString of a new section");
    std::vector<char> names(reader->GetSectionNames(nullptr, 0) + 2);
    std::vector<std::string> sections =
        SplitList(names.data(), reader->GetSectionNames(names.data(), static_cast<unsigned int>(names.size())));
    for (size_t i = 0; i < sections.size() && i < 3; ++i)
    {
        char key[512] = {}, value[512] = {};
        if (!reader->GetFirstKeyValue(sections[i].c_str(), key, value, sizeof(key)))
            continue;
        if (i == 0)
            reader->WriteProfileString(sections[i].c_str(), key, "changed value");
        else if (i == 1)
            reader->WriteProfileString(sections[i].c_str(), key, nullptr);
        else
            reader->WriteProfileString(sections[i].c_str(), nullptr, nullptr);
    }
    reader->WriteProfileSection(sections.empty() ? "FuzzBlock" : sections.back().c_str(), "a=1\0b=\"two\"\0");
    IniContent edited = QueryIni(*reader, context);

    // Written back and read again, the file holds what the reader held. A parse reads a bounded number
    // of included texts; a file with many directives (of the deep chain, or of one file over and
    // over) reaches that bound, where what is read depends on more than the file: those are saved and
    // read again, but not compared.
    const bool compare = IncludeDirectives(input) < 4;
    int encoding = reader->GetEncoding() == CQNIniFileReader::eEncodingAnsi && context.variant % 3 == 0
                       ? CQNIniFileReader::eEncodingUtf16LE
                       : CQNIniFileReader::eEncodingAnsi;
    if (!reader->Save(nullptr, encoding, nullptr, true))
    {
        context.Fail("Save of a reader with sections");
        return true;
    }
    reader.reset();
    CQNIniFileContentCache::Instance().Forget(path.c_str());
    CQNIniFileReader again;
    if (!again.Load(path.c_str()))
    {
        context.Fail("the saved file does not load");
        return true;
    }
    IniContent reread = QueryIni(again, context);
    if (!compare)
        return true;
    // What queries answer has to come back: every key and value, in their order. Lines that are not
    // entries need not (a line that repeats a changed key goes), and sections without entries are
    // not written.
    auto comparable = [](const IniContent& content) {
        IniContent out;
        for (size_t s = 0; s < content.sections.size(); ++s)
        {
            std::vector<std::pair<std::string, std::string>> entries;
            for (const auto& entry : content.entries[s])
            {
                if (!entry.first.empty() && entry.first[0] != '#')
                    entries.push_back(entry);
            }
            if (entries.empty())
                continue;
            out.sections.push_back(content.sections[s]);
            out.entries.push_back(entries);
        }
        return out;
    };
    if (!(comparable(reread) == comparable(edited)))
    {
        std::string saved;
        ReadWholeFile(path, saved);
        context.Fail(
            "the saved file reads back differently: " + FirstDifference(comparable(edited), comparable(reread)) +
            "\n--- the saved file\n" + saved.substr(0, 1500));
    }
    return true;
}

// The input's bytes choose a set of settings files and changes to them (deleted single lines and
// sections among them); the reader must hold what the model holds after every change, save and
// reload, and what a reload of its save holds after every change.
void PrepareIniEdits(Context& context)
{
    CreateDirectoryA(context.Path("edits").c_str(), nullptr);
}

bool RunIniEdits(const std::string& input, Context& context)
{
    initest::ByteChoices choices(input);
    std::string failure = initest::RunEditCase(choices, context.Path("edits"));
    if (!failure.empty())
        context.Fail(failure);
    return true;
}

bool RunIniText(const std::string& input, Context& context)
{
    CQNIniFileReader ansi;
    bool loaded = ansi.LoadFromText(input.data(), input.size());
    if (loaded)
        QueryIni(ansi, context);
    std::wstring wide(input.size() / 2, L'\0');
    if (!wide.empty())
        std::memcpy(&wide[0], input.data(), wide.size() * sizeof(wchar_t));
    CQNIniFileReader unicode;
    if (unicode.LoadFromUnicodeText(wide.c_str(), wide.size()))
        QueryIni(unicode, context);
    // Neither has a file: a save fails and the destructor writes nothing.
    if (ansi.Save(nullptr, 0, nullptr, true))
        context.Fail("Save of a reader without a file");
    return loaded;
}

// --- Pictures -------------------------------------------------------------------------------------

long long Stride(const CQN_DIBBase& picture)
{
    return (static_cast<long long>(picture.GetWidth()) * picture.GetBitsPerPixel() + 31) / 32 * 4;
}

// A loaded picture is whole: sizes that fit its bits, every byte of them readable, and it survives a
// stream and a BMP file round trip, a conversion and a scaled cut-out.
void CheckPicture(CQN_DIB& picture, Context& context)
{
    if (picture.IsEmpty() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
    {
        context.Fail("a loaded picture without size");
        return;
    }
    const long long bytes = Stride(picture) * picture.GetHeight();
    if (static_cast<long long>(picture.GetBitsSizeByte()) != bytes)
        context.Fail("the picture's bits size is not stride times height");
    unsigned sum = 0;
    const BYTE* bits = picture.GetBits();
    for (long long i = 0; i < bytes; ++i)
        sum += bits[i];
    (void)sum;

    std::stringstream stream;
    if (!picture.WriteToStream(stream))
        context.Fail("WriteToStream of a loaded picture");
    CQN_DIB back;
    if (!back.LoadFromStream(stream) || back.GetWidth() != picture.GetWidth() ||
        back.GetHeight() != picture.GetHeight() || back.GetBitsPerPixel() != picture.GetBitsPerPixel() ||
        std::memcmp(back.GetBits(), picture.GetBits(), static_cast<size_t>(bytes)) != 0)
        context.Fail("a loaded picture does not come back through a stream");

    std::string saved = context.Path("saved.bmp");
    if (!picture.SaveBmp(saved.c_str()))
        context.Fail("SaveBmp of a loaded picture");
    // The file loader takes bottom-up rows only; a top-down picture (from a stream) is written as it is.
    if (picture.GetBitmapInfo()->bmiHeader.biHeight > 0)
    {
        CQN_DIB reloaded;
        if (!reloaded.LoadGraphics(saved.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied) ||
            reloaded.GetWidth() != picture.GetWidth() || reloaded.GetHeight() != picture.GetHeight() ||
            std::memcmp(reloaded.GetBits(), picture.GetBits(), static_cast<size_t>(bytes)) != 0)
            context.Fail("a loaded picture does not come back through a BMP file");
    }

    CQN_DIB converted(picture);
    converted.ConvertBitCount(32);
    CQN_DIB cut;
    RECT rect = {0, 0, std::min(picture.GetWidth(), 5), std::min(picture.GetHeight(), 4)};
    cut.Create(&converted, &rect, 7, 3, QNDIB_IMG_STRETCH, eStretchCubic);
}

// A failed load leaves the picture as it was.
void CheckUnchanged(const CQN_DIB& picture, Context& context)
{
    if (picture.GetWidth() != 3 || picture.GetHeight() != 2 || picture.GetBitsPerPixel() != 24 ||
        picture.GetBits()[0] != 0x5A)
        context.Fail("a failed load changed the picture");
}

CQN_DIB KnownPicture()
{
    CQN_DIB picture;
    picture.Create(3, 2, 24, 0);
    picture.GetBits()[0] = 0x5A;
    return picture;
}

bool LoadPictureFile(const std::string& input, Context& context, const char* name,
                     qnlibs::graphics::EPixelFormat format)
{
    std::string path = context.Path(name);
    WriteWholeFile(path, input);
    CQN_DIB picture = KnownPicture();
    if (!picture.LoadGraphics(path.c_str(), format))
    {
        CheckUnchanged(picture, context);
        return false;
    }
    if (format != qnlibs::graphics::ePixelFormat32Premultiplied && std::strstr(name, ".png"))
    {
        int expected = format == qnlibs::graphics::ePixelFormat24 ? 24 : 32;
        if (picture.GetBitsPerPixel() != expected)
            context.Fail("a PNG file loaded in another format than asked");
    }
    CheckPicture(picture, context);
    return true;
}

bool RunBmpFile(const std::string& input, Context& context)
{
    return LoadPictureFile(input, context, "input.bmp", qnlibs::graphics::ePixelFormat32Premultiplied);
}

bool RunBmpStream(const std::string& input, Context& context)
{
    std::istringstream stream(input);
    CQN_DIB picture = KnownPicture();
    if (!picture.LoadFromStream(stream))
    {
        CheckUnchanged(picture, context);
        return false;
    }
    CheckPicture(picture, context);
    return true;
}

bool RunPng(const std::string& input, Context& context)
{
    const qnlibs::graphics::EPixelFormat formats[] = {qnlibs::graphics::ePixelFormat32Premultiplied,
                                                      qnlibs::graphics::ePixelFormat24,
                                                      qnlibs::graphics::ePixelFormat32};
    return LoadPictureFile(input, context, "input.png", formats[context.variant % 3]);
}

bool RunJpeg(const std::string& input, Context& context)
{
    bool loaded = LoadPictureFile(input, context, "input.jpg", qnlibs::graphics::ePixelFormat32Premultiplied);
    if (loaded && context.variant % 4 == 0)
    {
        // What was read can be written and read again at its size.
        CQN_DIB picture;
        picture.LoadGraphics(context.Path("input.jpg").c_str(), qnlibs::graphics::ePixelFormat32Premultiplied);
        std::string saved = context.Path("saved.jpg");
        CQN_DIB again;
        if (!picture.SaveJpg(saved.c_str(), 0.8f) ||
            !again.LoadGraphics(saved.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied) ||
            again.GetWidth() != picture.GetWidth() || again.GetHeight() != picture.GetHeight())
            context.Fail("a loaded JPEG picture does not come back through a JPEG file");
    }
    return loaded;
}

// A memory DC with a bitmap of the screen's format selected, to draw into.
class Surface
{
  public:
    Surface(int width, int height) : m_screen(nullptr)
    {
        m_dc.CreateCompatibleDC(&m_screen);
        m_bitmap.CreateCompatibleBitmap(&m_screen, width, height);
        m_old = m_dc.SelectObject(&m_bitmap);
    }
    ~Surface() { m_dc.SelectObject(m_old); }
    HDC Hdc() const { return m_dc.GetSafeHdc(); }

  private:
    CClientDC m_screen;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// --- Bitmap fonts -------------------------------------------------------------------------------------

void PrepareTexFont(Context& context)
{
    std::string glyphs;
    const char* seeds = std::getenv("QN_TEST_SOURCE");
    if (ReadWholeFile(std::string(seeds ? seeds : ".") + "\\seeds\\texfont\\glyphs.bmp", glyphs))
        WriteWholeFile(context.Path("font.bmp"), glyphs);
}

bool RunTexFont(const std::string& input, Context& context)
{
    WriteWholeFile(context.Path("font.bmp.description.txt"), input);
    CQNTexFontMapper font;
    if (!font.Load(context.Path("font").c_str()))
        return false;
    int total = 0;
    for (int code = font.GetLowestCode(); code <= font.GetHighestCode(); ++code)
    {
        if (font.GetGlyphWidth(code) <= 0)
            context.Fail("a code inside the range without a glyph");
        total += font.GetGlyphWidth(code);
    }
    if (total > 22)
        context.Fail("glyphs wider than their picture");
    // Every byte value once, at two heights, into a memory DC.
    unsigned char text[256];
    for (int i = 0; i < 256; ++i)
        text[i] = static_cast<unsigned char>(i);
    Surface surface(64, 64);
    font.SetBlendOverBackground(context.variant % 2 == 0);
    CRect area(0, 0, 64, 64);
    font.CaptureBackground(surface.Hdc(), &area);
    font.DrawText(surface.Hdc(), 1, 1, text, 256, 9);
    font.DrawText(surface.Hdc(), 0, 0, text + 60, 10, 40);
    return true;
}

// --- Menus from legacy style sheets ----------------------------------------------------------------

// Every section (at most 16) makes a menu that takes items, measures and draws them; once the menus
// are gone no GDI object and no menu handle of theirs is left.
bool RunLegacyMenu(const std::string& input, Context& context)
{
    const std::string path = context.Path("menu.ini");
    WriteWholeFile(path, input);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); // the platform's copy is stale
    std::vector<char> names(1 << 16);
    const DWORD length = GetPrivateProfileSectionNamesA(names.data(), DWORD(names.size()), path.c_str());
    std::vector<std::string> sections = SplitList(names.data(), length);
    if (sections.size() > 16)
        sections.resize(16);
    CIniFile file;
    file.Init(path.c_str(), nullptr);
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    std::vector<HMENU> handles;
    {
        Surface surface(300, 40);
        for (const std::string& section : sections)
        {
            CQN_Menu menu;
            menu.CreateNormalMenu(section.c_str(), UINT(-1), file);
            handles.push_back(menu.m_hMenu);
            if (!menu.AppendMenuA(MF_STRING, 1, "Item\tCtrl+I", 0) || !menu.AppendMenuItem(0, ""))
                context.Fail("a menu from section [" + section + "] takes no items");
            const QNM_INFO_LAYOUT& layout = menu.GetMenuLayout();
            if (std::abs(layout.nTextHeight) > 1024 || std::abs(layout.nSelTextHeight) > 1024 ||
                layout.nItemWidth < 0 || layout.nItemWidth > 0x7FFF || layout.nItemHeight < 0 ||
                layout.nItemHeight > 0x7FFF)
                context.Fail("section [" + section + "] gives text heights or item sizes out of bounds");
            for (UINT position = 0; position < 2; ++position)
            {
                MENUITEMINFOA info = {};
                info.cbSize = sizeof(info);
                info.fMask = MIIM_DATA | MIIM_ID;
                GetMenuItemInfoA(menu.m_hMenu, position, TRUE, &info);
                MEASUREITEMSTRUCT mis = {ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
                menu.MeasureItem(&mis);
                DRAWITEMSTRUCT dis = {ODT_MENU, 0, info.wID, ODA_DRAWENTIRE, position == 0 ? UINT(ODS_SELECTED) : 0,
                                      reinterpret_cast<HWND>(menu.m_hMenu), surface.Hdc(),
                                      {0, 0, 300, LONG(std::min(mis.itemHeight, 40u))}, info.dwItemData};
                menu.DrawItem(&dis);
            }
        }
    }
    AfxDeleteTempObjects();
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    if (after.nFonts != before.nFonts || after.nBrushes != before.nBrushes || after.nPens != before.nPens ||
        after.nDCs != before.nDCs || after.nMenus != before.nMenus)
        context.Fail("menus from the sections left GDI objects or menus behind");
    for (HMENU handle : handles)
    {
        if (IsMenu(handle))
            context.Fail("a menu handle outlived its menu");
    }
    return !sections.empty();
}

// --- Pictures of combo-box items -------------------------------------------------------------------

// A file the combo box's loader refuses leaves no bitmap and no palette; one it takes gives a bitmap
// of the header's size, and both handles go with their objects.
bool RunComboBmp(const std::string& input, Context& context)
{
    const std::string path = context.Path("input.bmp");
    WriteWholeFile(path, input);
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    HGDIOBJ handles[2] = {};
    int loaded = 0;
    {
        CBitmap bitmap;
        CPalette palette;
        loaded = CQN_ComboBox::LoadBMPImage(path.c_str(), &bitmap, &palette);
        handles[0] = bitmap.GetSafeHandle();
        handles[1] = palette.GetSafeHandle();
        if (!loaded && (handles[0] || handles[1]))
            context.Fail("a refused file left a bitmap or a palette");
        if (loaded && !handles[0])
            context.Fail("a loaded file gave no bitmap");
    }
    AfxDeleteTempObjects();
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    if (after.nBitmaps != before.nBitmaps || after.nPalettes != before.nPalettes)
        context.Fail("the loader left GDI objects behind");
    for (HGDIOBJ handle : handles)
    {
        if (handle && GetObjectType(handle) != 0)
            context.Fail("a bitmap or palette outlived its object");
    }
    return loaded != 0;
}

// --- Markup captions ------------------------------------------------------------------------------

bool RunMarkup(const std::string& input, Context& context)
{
    // Font, alignment and alpha text each from bits of their own.
    const unsigned choice = context.variant;
    const UINT flags[] = {0, DT_CENTER, DT_RIGHT | DT_BOTTOM, DT_CENTER | DT_BOTTOM | DT_VCENTER};
    SmartPointer<LOGFONTA> font;
    if (choice % 2)
    {
        font = SmartPointer<LOGFONTA>(new LOGFONTA());
        font->lfHeight = -static_cast<LONG>((choice >> 1) % 40);
        lstrcpyA(font->lfFaceName, "Arial");
    }
    CQNMarkupTextDocument document;
    int result = document.SetText(input.c_str(), flags[(choice >> 8) % 4], font);
    if (result != 0 && result != 1)
        context.Fail("SetText answered neither 0 nor 1");
    if (result == 0 && !document.GetParsedRoot())
        context.Fail("a parsed caption without entities");
    Surface surface(200, 60);
    GDIRenderTarget target(surface.Hdc(), (choice >> 12) % 3 == 0);
    RECT rect = {2, 2, 198, 58};
    document.Draw(target, rect);
    document.Draw(target, rect);
    return result == 0;
}
} // namespace

const std::vector<Reader>& Readers()
{
    // Inputs per row: enough that the suite's fixed seed explores what a few minutes of long runs
    // found (about 2 minutes for all rows under Wine, a fifth of it under the checked heap).
    static const std::vector<Reader> readers = {
        {"ini", "ini", "*.ini", ".ini", kText | kIncludes | kUtf16, 1 << 20, 1500, &PrepareIni, &RunIniFile},
        {"ini-text", "ini", "*.ini", ".ini", kText | kUtf16, 1 << 20, 3000, nullptr, &RunIniText},
        {"ini-edits", "ini-edits", "*.bin", ".bin", kBinary, 4096, 1000, &PrepareIniEdits, &RunIniEdits},
        {"bmp", "bmp", "*.bmp", ".bmp", kHeaders, 1 << 20, 3000, nullptr, &RunBmpFile},
        {"bmp-stream", "bmp", "*.bmp", ".bmp", kHeaders, 1 << 20, 3000, nullptr, &RunBmpStream},
        {"png", "png", "*.png", ".png", kHeaders, 1 << 18, 1000, nullptr, &RunPng},
        {"jpeg", "jpeg", "*.jpg", ".jpg", kHeaders, 1 << 18, 1000, nullptr, &RunJpeg},
        {"texfont", "texfont", "*.txt", ".txt", kText, 1 << 18, 1500, &PrepareTexFont, &RunTexFont},
        // The platform reads legacy style sheets: small inputs keep its profile parsing quick.
        {"menu-legacy", "ini", "*.ini", ".ini", kText, 1 << 14, 250, nullptr, &RunLegacyMenu},
        {"combo-bmp", "bmp", "*.bmp", ".bmp", kHeaders, 1 << 20, 1500, nullptr, &RunComboBmp},
        // A caption costs time in proportion to its length, a few milliseconds per kilobyte (most
        // of it parsing); captions of controls are short.
        {"markup", "markup", "*.txt", ".txt", kText | kMarkup, 1 << 14, 500, nullptr, &RunMarkup},
        // A tip is a window shown and painted for every text.
        {"tooltip", "tooltip", "*.ini", ".ini", kText | kMarkup, 1 << 14, 50, &PrepareToolTip, &RunToolTip},
        // A template file loads its pictures and, for a dialog's region, another settings file.
        {"template", "template", "*.ini", ".ini", kText | kPlacements, 1 << 16, 600, &PrepareTemplate, &RunTemplate},
        // Each input makes a dialog and its controls, slow to make under Wine; four fewer mutated
        // inputs pay for the three regression inputs of huge controls.
        {"dialog-ini", "dialogini", "*.ini", ".ini", kText | kPlacements, 1 << 14, 56, &PrepareDialogIni,
         &RunDialogIni},
        // Each input makes tree-list controls with their header windows, slow to make under Wine;
        // a header gets a column per data entry, so the header strings stay short.
        {"tlc-view", "tlcview", "*.ini", ".ini", kText, 1 << 14, 60, &PrepareTreeListView, &RunTreeListView},
        {"tlc-header", "tlcheader", "*.ini", ".ini", kText, 1 << 11, 120, nullptr, &RunTreeListHeader},
    };
    return readers;
}
} // namespace qnfuzz
