#include <windows.h>

#include "detail/DialogTemplateFont.h"

#include <cstring>
#include <limits>
#include <vector>

namespace qnlibs::dialogsupport
{
namespace
{
const size_t kUnbounded = std::numeric_limits<size_t>::max();
const WORD kExtendedSignature = 0xFFFF;

// Reads a template front to back and refuses to step past its known size.
class TemplateReader
{
  public:
    TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t pos() const { return m_pos; }
    bool ok() const { return m_ok; }

    bool Skip(size_t count)
    {
        if (!m_ok || count > m_size - m_pos)
            return m_ok = false;
        m_pos += count;
        return true;
    }
    WORD Word()
    {
        WORD value = 0;
        if (m_ok && sizeof(value) <= m_size - m_pos)
            memcpy(&value, m_data + m_pos, sizeof(value));
        Skip(sizeof(value));
        return value;
    }
    // A NUL-terminated UTF-16 text.
    void SkipText()
    {
        while (m_ok && Word() != 0)
        {
        }
    }
    // A text, nothing (0x0000) or an ordinal (0xFFFF and a number).
    void SkipTextOrOrdinal()
    {
        const WORD first = Word();
        if (first == 0xFFFF)
            Skip(sizeof(WORD));
        else if (first != 0)
            SkipText();
    }
    void AlignToDword() { Skip((4 - m_pos % 4) % 4); }

  private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

struct TemplateLayout
{
    bool extended = false;
    DWORD style = 0;
    size_t styleOffset = 0;
    size_t titleEnd = 0; // where the font block starts or would start
    size_t itemsStart = 0;
    size_t end = 0;
    // The extended form's weight, italic and charset, kept when the face changes.
    WORD weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE charset = DEFAULT_CHARSET;
};

bool ReadLayout(const BYTE* data, size_t size, TemplateLayout& layout)
{
    TemplateReader reader(data, size);
    WORD itemCount = 0;
    const WORD version = reader.Word();
    const WORD signature = reader.Word();
    layout.extended = version == 1 && signature == kExtendedSignature;
    if (layout.extended)
    {
        // help id, extended style, style, item count, x, y, cx, cy
        layout.styleOffset = 12;
        reader.Skip(8);
        const WORD low = reader.Word();
        const WORD high = reader.Word();
        layout.style = MAKELONG(low, high);
        itemCount = reader.Word();
        reader.Skip(4 * sizeof(short));
    }
    else
    {
        // style (read already), extended style, item count, x, y, cx, cy
        layout.styleOffset = 0;
        layout.style = MAKELONG(version, signature);
        reader.Skip(sizeof(DWORD));
        itemCount = reader.Word();
        reader.Skip(4 * sizeof(short));
    }
    reader.SkipTextOrOrdinal(); // menu
    reader.SkipTextOrOrdinal(); // window class
    reader.SkipText();          // title
    layout.titleEnd = reader.pos();
    if ((layout.style & DS_SETFONT) != 0)
    {
        reader.Word(); // point size
        if (layout.extended)
        {
            layout.weight = reader.Word();
            const WORD italicAndCharset = reader.Word();
            layout.italic = LOBYTE(italicAndCharset);
            layout.charset = HIBYTE(italicAndCharset);
        }
        reader.SkipText();
    }
    reader.AlignToDword();
    layout.itemsStart = reader.pos();
    for (WORD item = 0; item < itemCount && reader.ok(); ++item)
    {
        if (item > 0)
            reader.AlignToDword();
        // extended: help id, extended style, style, x, y, cx, cy, id (DWORD); plain: style, extended
        // style, x, y, cx, cy, id (WORD)
        reader.Skip(layout.extended ? 24 : 18);
        reader.SkipTextOrOrdinal(); // class
        reader.SkipTextOrOrdinal(); // title
        const WORD extra = reader.Word();
        reader.Skip(extra);
    }
    layout.end = reader.pos();
    return reader.ok();
}

void AppendWord(std::vector<BYTE>& out, WORD value)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(value));
}
} // namespace

HGLOBAL CopyDialogTemplateWithFont(const DLGTEMPLATE* source, size_t size, const char* face, WORD pointSize)
{
    if (source == nullptr || face == nullptr)
        return nullptr;
    const BYTE* data = reinterpret_cast<const BYTE*>(source);
    TemplateLayout layout;
    if (!ReadLayout(data, size != 0 ? size : kUnbounded, layout))
        return nullptr;

    std::vector<BYTE> copy(data, data + layout.titleEnd);
    const DWORD style = layout.style | DS_SETFONT;
    memcpy(copy.data() + layout.styleOffset, &style, sizeof(style));
    AppendWord(copy, pointSize);
    if (layout.extended)
    {
        AppendWord(copy, layout.weight);
        AppendWord(copy, MAKEWORD(layout.italic, layout.charset));
    }
    const int faceChars = MultiByteToWideChar(CP_ACP, 0, face, -1, nullptr, 0);
    if (faceChars <= 0)
        return nullptr;
    std::vector<wchar_t> wideFace(static_cast<size_t>(faceChars));
    MultiByteToWideChar(CP_ACP, 0, face, -1, wideFace.data(), faceChars);
    for (wchar_t c : wideFace)
        AppendWord(copy, static_cast<WORD>(c));
    // Items stay DWORD-aligned relative to the template's start, so they move as one block.
    copy.resize((copy.size() + 3) & ~size_t(3), 0);
    copy.insert(copy.end(), data + layout.itemsStart, data + layout.end);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, copy.size());
    if (block == nullptr)
        return nullptr;
    void* target = GlobalLock(block);
    if (target == nullptr)
    {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(target, copy.data(), copy.size());
    GlobalUnlock(block);
    return block;
}
} // namespace qnlibs::dialogsupport
