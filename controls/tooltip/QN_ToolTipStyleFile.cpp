// The style file: tool layouts, links, link fonts, static pictures and the default colours, read
// key by key from an INI file. Nothing is cached: every call reads the file again.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QNLocaleSupport.h"
#include "QN_ToolTip.h"
#include "QnPath.h"
#include "detail/BoundedText.h"

namespace
{
// Longest values read: texts and font names, picture file names, numbers.
const size_t kTextSize = 1024;
const size_t kFileNameSize = 260;
const size_t kNumberSize = 128;
// Sizes, spacings, offsets and line counts from a file stay within what a screen can hold, so that
// no sum of them overflows.
const long kMaxCoordinate = 0x7FFF;
// A link font's height and width: the platform takes seconds to draw a glyph far larger.
const long kMaxFontSize = 512;

// The key's value; empty for a missing key or an empty value.
std::string ReadText(const char* file, const char* section, const char* key, size_t size)
{
    // The platform call would answer a null section or key with a list of names instead of a
    // value, so nulls end here as an empty text.
    if (!file || !section || !key)
        return {};
    std::vector<char> buffer(size, '\0');
    // The size includes the terminating zero, so a buffer of 128 holds at most 127 characters and
    // a longer value is cut.
    GetPrivateProfileStringA(section, key, "", buffer.data(), DWORD(size), file);
    buffer.back() = '\0';
    return buffer.data();
}

// Up to four numbers split at commas; those that are not there are 0.
struct Numbers
{
    // Tells a missing or empty key from a written 0; the readers below change their output only
    // when it is true.
    bool present = false;
    long value[4] = {0, 0, 0, 0};
};

Numbers ReadNumbers(const char* file, const char* section, const char* key)
{
    Numbers numbers;
    const std::string text = ReadText(file, section, key, kNumberSize);
    if (text.empty())
        return numbers;
    numbers.present = true;
    const char* at = text.c_str();
    for (int i = 0; i < 4 && at; ++i)
    {
        // Reads the leading number of each piece and skips to the next comma, so "12, -3" gives
        // 12, -3, 0, 0 and "5,,7" gives 5, 0, 7, 0. A fifth number is ignored. A number too large
        // for long comes back as the limit of long, which Coordinate then cuts down.
        numbers.value[i] = strtol(at, nullptr, 10);
        at = strchr(at, ',');
        if (at)
            ++at;
    }
    return numbers;
}

int Coordinate(long value)
{
    return int(std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

// Without the key, out keeps its value, so callers put their default there first. ReadRect and
// ReadPoint work the same way.
bool ReadCoordinate(const char* file, const char* section, const char* key, int& out)
{
    const Numbers n = ReadNumbers(file, section, key);
    if (n.present)
        out = Coordinate(n.value[0]);
    return n.present;
}

// A present key replaces the whole rectangle: a value of "4" gives 4, 0, 0, 0 and keeps none of
// the old sides.
bool ReadRect(const char* file, const char* section, const char* key, RECT& out)
{
    const Numbers n = ReadNumbers(file, section, key);
    if (n.present)
        out = {Coordinate(n.value[0]), Coordinate(n.value[1]), Coordinate(n.value[2]), Coordinate(n.value[3])};
    return n.present;
}

bool ReadPoint(const char* file, const char* section, const char* key, POINT& out)
{
    const Numbers n = ReadNumbers(file, section, key);
    if (n.present)
        out = {Coordinate(n.value[0]), Coordinate(n.value[1])};
    return n.present;
}

// A picture file named relative to the executable's folder; empty when the name is absolute or
// leads out of that folder.
QnOSAL::QnString LinkPicturePath(std::string name)
{
    // Either separator climbs; the path is judged in one spelling.
    std::replace(name.begin(), name.end(), '/', '\\');
    const QnOSAL::QnPath folder(QnOSAL::QnPath::eExecutableFolder, nullptr);
    const QnOSAL::QnPath relative(name.c_str());
    QnOSAL::QnPath combined;
    if (folder.IsEmpty() || !relative.IsRelative() || !QnOSAL::QnPath::CombinePath(folder, relative, combined) ||
        !combined.Canonicalize())
        return {};
    const QnOSAL::QnString base = folder.GetRootAndDir();
    const QnOSAL::QnString dir = combined.GetRootAndDir();
    // Compared after Canonicalize has resolved the dots, so a name such as pics\..\..\a.bmp, which
    // begins inside the folder, is judged by where it ends. Case is ignored, as Windows does for
    // file names.
    if (dir.GetLength() < base.GetLength() || _strnicmp(dir, base, size_t(base.GetLength())) != 0)
        return {};
    return combined.ToString();
}

// One set of key names per section lets a single piece of code read header, body and footer. The
// tables below are filled by position and all fields have the same type, so the compiler would not
// notice two keys swapped.
struct SectionKeys
{
    const char* background;
    const char* text;
    const char* border;
    const char* alignment;
    const char* borderSize;
    const char* lines;
    const char* spacing;
};

const SectionKeys kHeaderKeys = {"TT_HR_BGCOLOR",    "TT_HR_FGCOLOR",    "TT_HR_BORDERCOLOR", "TT_HR_ALIGNMENT",
                                 "TT_HR_BORDERSIZE", "TT_HR_NUMOFLINES", "TT_HR_SPACING"};
const SectionKeys kBodyKeys = {"TT_BR_BGCOLOR",    "TT_BR_FGCOLOR",    "TT_BR_BORDERCOLOR", "TT_BR_ALIGNMENT",
                               "TT_BR_BORDERSIZE", "TT_BR_NUMOFLINES", "TT_BR_SPACING"};
const SectionKeys kFooterKeys = {"TT_FR_BGCOLOR",    "TT_FR_FGCOLOR",    "TT_FR_BORDERCOLOR", "TT_FR_ALIGNMENT",
                                 "TT_FR_BORDERSIZE", "TT_FR_NUMOFLINES", "TT_FR_SPACING"};
} // namespace

// Returns 1 as soon as the key is there, even if its value is refused: "255,0,300" leaves *out as
// it was. Missing channels are 0, so "255,128" is a valid colour, while a fourth number other than
// 0 is not.
int CQN_ToolTip::ReadControlColorFromFile(const char* file, const char* section, const char* key, COLORREF* out, int)
{
    if (!out)
        return 0;
    const Numbers n = ReadNumbers(file ? file : GetCompleteIniPath(), section, key);
    if (!n.present)
        return 0;
    auto channel = [](long v) { return v >= 0 && v <= 255; };
    if (channel(n.value[0]) && channel(n.value[1]) && channel(n.value[2]) && n.value[3] == 0)
        *out = RGB(n.value[0], n.value[1], n.value[2]);
    return 1;
}

int CQN_ToolTip::InternalReadControlValueFromFile(const char* file, const char* section, const char* key, CRect* out)
{
    if (!out)
        return 0;
    RECT read;
    if (!ReadRect(file, section, key, read))
        return 0;
    *out = read;
    return 1;
}

// Unlike the reader from a given file, this one writes on failure too: with the key missing, the
// caller gets the rectangle 0, 0, 1, 1 along with the 0.
int CQN_ToolTip::InternalReadControlValueFromIniFile(const char* section, const char* key, CRect* out, int)
{
    if (!out)
        return 0;
    if (InternalReadControlValueFromFile(m_iniPath, section, key, out))
        return 1;
    out->SetRect(0, 0, 1, 1);
    return 0;
}

// The offset argument only switches the shift on; its amount comes from the key SectionOffset of
// the same section. With 5, -2 there, 10, 10, 50, 30 becomes 15, 8, 55, 28. A rectangle whose
// bottom is 0 or less is not shifted.
int CQN_ToolTip::ReadControlValueFromIniFile(const char* section, const char* key, CRect* out, int, int offset)
{
    const int result = InternalReadControlValueFromIniFile(section, key, out, 0);
    if (!result || !offset)
        return result;
    POINT shift = {0, 0};
    if (ReadPoint(m_iniPath, section, "SectionOffset", shift) && (shift.x || shift.y) && out->bottom > 0)
        out->OffsetRect(shift.x, shift.y);
    return result;
}

void CQN_ToolTip::ReadDefaultColorsFromIni(const char* file, const char* section)
{
    static const struct
    {
        const char* key;
        TTooltipColor index;
    } kKeys[] = {{"BKGColor_Foot", eBkgFoot},   {"BKGColor_Head", eBkgHead},   {"BKGColor_Body", eBkgBody},
                 {"TXTColor_Body", eTxtBody},   {"TXTColor_Foot", eTxtFoot},   {"TXTColor_Head", eTxtHead},
                 {"LNKColor_PLAIN", eLnkPlain}, {"LNKColor_PRESS", eLnkPress}, {"LNKColor_MOVER", eLnkMover},
                 {"BORDERColor", eBorder}};
    if (!file)
        file = m_iniPath;
    for (const auto& row : kKeys)
    {
        const Numbers n = ReadNumbers(file, section, row.key);
        // Channels are cut to a byte here and not refused as in ReadControlColorFromFile: 300
        // becomes 44. The link colours stored here are the starting values in AddTextLinkFromINI.
        if (n.present)
            m_crDef[row.index] = RGB(BYTE(n.value[0]), BYTE(n.value[1]), BYTE(n.value[2]));
    }
}

// An id of -1 means the active tool. A key that is missing leaves the tool's value, so several
// styles can be laid over one another, each changing just what it names. The result is 0 only for
// an unknown tool.
int CQN_ToolTip::AddTTStyleFromINI(const char* section, int id, const char* file)
{
    const UINT toolId = id == -1 ? m_nActiveId : UINT(id);
    if (!file)
        file = m_iniPath;
    ToolEntry* tool = GetEntry(toolId);
    if (!tool)
        return 0;
    SetToolActive(toolId);

    ReadControlColorFromFile(file, section, "TT_BORDERCOLOR", &tool->crBorder, 0);
    ReadCoordinate(file, section, "TT_BORDERSIZE", tool->nBorderSize);
    const Numbers style = ReadNumbers(file, section, "TT_DWSTYLE");
    if (style.present)
        tool->nStyle = UINT(style.value[0]);
    ReadRect(file, section, "TT_SPACING", tool->rcSpacing);
    ReadCoordinate(file, section, "TT_FORCEDWIDTH", tool->nForcedWidth);
    // Left without a value on purpose of the next test: ReadPoint fills it exactly when it returns
    // true.
    POINT round;
    if (ReadPoint(file, section, "TT_ROUNDED", round))
        tool->szRound = {round.x, round.y};

    auto readSection = [&](SectionRecord& s, const SectionKeys& keys) {
        ReadControlColorFromFile(file, section, keys.background, &s.crBackground, 0);
        ReadControlColorFromFile(file, section, keys.text, &s.crText, 0);
        ReadControlColorFromFile(file, section, keys.border, &s.crBorder, 0);
        const Numbers alignment = ReadNumbers(file, section, keys.alignment);
        if (alignment.present)
            s.nAlignment = UINT(alignment.value[0]);
        ReadCoordinate(file, section, keys.borderSize, s.nBorderSize);
        ReadCoordinate(file, section, keys.lines, s.nNumOfLines);
        ReadRect(file, section, keys.spacing, s.rcSpacing);
    };
    readSection(tool->header, kHeaderKeys);
    readSection(tool->body, kBodyKeys);
    readSection(tool->footer, kFooterKeys);
    return 1;
}

void CQN_ToolTip::SetStdLayoutFromINI(const char* section, const char* file)
{
    if (!section)
        return;
    if (!file)
        file = m_iniPath;
    if (m_nToolCount > 0)
    {
        // Tool 0 serves as the workplace: its layout is saved, the file is read over it, the
        // result goes to m_template, and the saved layout is put back. AddTTStyleFromINI finds the
        // tool by id 0, so m_tools[0] must be the one with that id. Keys missing in the file reach
        // the template with the values of tool 0.
        const ToolLayout first = m_tools[0];
        AddTTStyleFromINI(section, 0, file);
        m_template = m_tools[0];
        static_cast<ToolLayout&>(m_tools[0]) = first;
    }
    // Runs even when there is no tool yet, in which case the template stays as it is.
    ReadDefaultColorsFromIni(file, section);
}

int CQN_ToolTip::AddTextLinkFromINI(const char* section, const char* text, int id, const char* file)
{
    const UINT toolId = id == -1 ? m_nActiveId : UINT(id);
    if (!file)
        file = m_iniPath;
    // The default colours come first, so each key that is missing or holds an invalid colour
    // leaves the default in place.
    COLORREF plain = m_crDef[eLnkPlain], pressed = m_crDef[eLnkPress], mover = m_crDef[eLnkMover];
    ReadControlColorFromFile(file, section, "LNK_PLAIN", &plain, 0);
    ReadControlColorFromFile(file, section, "LNK_PRESS", &pressed, 0);
    ReadControlColorFromFile(file, section, "LNK_MOVER", &mover, 0);
    const std::string linkText = ReadText(file, section, "LNK_TEXT", kTextSize);
    const Numbers flag = ReadNumbers(file, section, "LNK_ACTIONFLAG");
    const std::string action = ReadText(file, section, "LNK_ACTION", kTextSize);
    // The action flag must be written, even if it is 0. Any other flag needs an action text as
    // well; a flag of 0 makes a link without data.
    if (!flag.present || (flag.value[0] != 0 && action.empty()))
        return 0;
    const UINT actionFlag = UINT(flag.value[0]);
    std::unique_ptr<char[]> owned = actionFlag ? AllocStringBuffer(action.c_str()) : nullptr;
    // The address is taken before the buffer is moved into the call. Moving a unique_ptr does not
    // move its buffer, so data still points to the text held by the new owner.
    void* data = owned.get();
    const int result = AddLinkToTT(linkText.empty() ? text : linkText.c_str(), plain, pressed, mover, actionFlag, data,
                                   std::move(owned), toolId);
    if (!result)
        return 0;
    // Must follow the adding of the link, because AddTTFontFromINI gives the font to the last link
    // of the tool.
    const std::string font = ReadText(file, section, "LNK_FONT", kTextSize);
    if (!font.empty())
        AddTTFontFromINI(font.c_str(), "", int(toolId), file);
    return result;
}

// Placement and action are checked before any picture is loaded, so an incomplete section leaves
// the tool without a new link. Everything after AddLinkToTT completes the link just added, which
// is the last one of the tool.
int CQN_ToolTip::AddGrafLinkFromINI(const char* section, const char* text, int id, const char* file)
{
    const UINT toolId = id == -1 ? m_nActiveId : UINT(id);
    if (!file)
        file = m_iniPath;
    if (!SetToolActive(toolId))
        return 0;
    RECT placement;
    if (!ReadRect(file, section, "LNK_PLACEMENT", placement))
        return 0;
    const Numbers flag = ReadNumbers(file, section, "LNK_ACTIONFLAG");
    const std::string action = ReadText(file, section, "LNK_ACTION", kTextSize);
    if (!flag.present || (flag.value[0] != 0 && action.empty()))
        return 0;

    // Has to run before the three default pictures are read from the members below.
    VerifyDefaultLnkBitmaps();
    CQN_DIB* plain = m_pDIBPlain;
    CQN_DIB* pressed = m_pDIBPress;
    CQN_DIB* mover = m_pDIBMover;
    // These pictures are locals and end with this method, so the slots may point to them only
    // during the call of AddLinkToTT.
    CQN_DIB ownPlain, ownPressed, ownMover;
    QnOSAL::QnString path = LinkPicturePath(ReadText(file, section, "LNK_DIBPlain", kFileNameSize));
    // The plain picture decides for all three: if it is not named, refused or not loadable, the
    // other two keys are not read and the defaults stay.
    if (!path.IsEmpty() && ownPlain.LoadGraphics(path, qnlibs::graphics::ePixelFormat32Premultiplied))
    {
        plain = &ownPlain;
        // A picture not named takes the file of the one before it.
        auto loadNext = [&](const char* key, CQN_DIB& own, CQN_DIB*& slot) {
            // The path is carried from call to call: with a.png for plain and b.png for pressed, a
            // mover without a name loads b.png. A name refused by LinkPicturePath empties the
            // path, so the slot keeps its default, and so does a following one without a name.
            const std::string name = ReadText(file, section, key, kFileNameSize);
            if (!name.empty())
                path = LinkPicturePath(name);
            if (!path.IsEmpty() && own.LoadGraphics(path, qnlibs::graphics::ePixelFormat32Premultiplied))
                slot = &own;
        };
        loadNext("LNK_DIBPress", ownPressed, pressed);
        loadNext("LNK_DIBMover", ownMover, mover);
    }

    const UINT actionFlag = UINT(flag.value[0]);
    std::unique_ptr<char[]> owned = actionFlag ? AllocStringBuffer(action.c_str()) : nullptr;
    void* data = owned.get();
    if (!AddLinkToTT(&placement, plain, pressed, mover, actionFlag, data, std::move(owned), toolId))
        return 0;
    POINT stretch;
    if (ReadPoint(file, section, "LNK_STRETCH", stretch))
    {
        LinkRecord& link = GetEntry(toolId)->links.back();
        link.nLeftSlice = stretch.x;
        link.nRightSlice = stretch.y;
    }
    const std::string font = ReadText(file, section, "LNK_FONT", kTextSize);
    if (!font.empty())
        AddTTFontFromINI(font.c_str(), "", int(toolId), file);
    const std::string caption = ReadText(file, section, "LNK_TEXT", kTextSize);
    LinkRecord& link = GetEntry(toolId)->links.back();
    // The caption of the file comes first, then the text enclosed by the tag. If both are empty
    // the link gets null, not an empty string.
    link.pszText = AllocStringBuffer(!caption.empty() ? caption.c_str() : (text && *text ? text : nullptr));
    return 1;
}

// Fonts are shared by section name. A known name returns its index without reading the file, and
// the file is not part of the comparison, so the same name in another file gives the font made
// first.
UINT CQN_ToolTip::FindOrAddFont(const char* fontSection, const char* file)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
    {
        if (m_fonts[i].strName == fontSection)
            return UINT(i);
    }
    LOGFONTA description = {};
    // The first font of the list, or else m_fntFont, supplies the starting values, so a section
    // needs to name only what differs.
    if (m_fonts.empty() || !m_fonts[0].pFont || !m_fonts[0].pFont->GetLogFont(&description))
        m_fntFont.GetLogFont(&description);
    const std::string face = ReadText(file, fontSection, "FACENAME", kTextSize);
    if (!face.empty())
        qnlibs::settings::CopyBounded(description.lfFaceName, LF_FACESIZE, face.c_str());
    const struct
    {
        const char* key;
        LONG* field;
        long limit;
    } kLongs[] = {{"ESCAPEMENT", &description.lfEscapement, kMaxCoordinate},
                  {"ORIENTATION", &description.lfOrientation, kMaxCoordinate},
                  {"HEIGHT", &description.lfHeight, kMaxFontSize},
                  {"WIDTH", &description.lfWidth, kMaxFontSize},
                  {"WEIGHT", &description.lfWeight, kMaxCoordinate}};
    for (const auto& row : kLongs)
    {
        const Numbers n = ReadNumbers(file, fontSection, row.key);
        // The limit holds on both sides and keeps the sign, which matters for the height, where
        // Windows reads a negative value as character height: -900 becomes -512.
        if (n.present)
            *row.field = std::clamp(n.value[0], -row.limit, row.limit);
    }
    const struct
    {
        const char* key;
        BYTE* field;
    } kBytes[] = {{"ITALIC", &description.lfItalic},
                  {"STRIKEOUT", &description.lfStrikeOut},
                  {"UNDERLINE", &description.lfUnderline}};
    for (const auto& row : kBytes)
    {
        const Numbers n = ReadNumbers(file, fontSection, row.key);
        if (n.present)
            *row.field = BYTE(n.value[0]);
    }
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, true, 0, 0);
    FontRecord record;
    record.strName = fontSection;
    record.pFont = std::make_unique<CFont>();
    record.pFont->CreateFontIndirect(&description);
    m_fonts.push_back(std::move(record));
    // Links keep this index in nFont, so records may be appended but not removed or reordered
    // while links refer to them.
    return UINT(m_fonts.size() - 1);
}

// Gives the font to the last link of the tool, so it has to be called before another link is
// added. A tool without links still returns 1, and the font is entered in the list even when the
// tool is unknown.
int CQN_ToolTip::AddTTFontFromINI(const char* fontSection, const char*, int id, const char* file)
{
    const UINT toolId = id == -1 ? m_nActiveId : UINT(id);
    if (!fontSection)
        return 0;
    const UINT index = FindOrAddFont(fontSection, file ? file : GetCompleteIniPath());
    ToolEntry* tool = GetEntry(toolId);
    if (!tool)
        return 0;
    SetToolActive(toolId);
    if (!tool->links.empty())
        tool->links.back().nFont = index;
    return 1;
}

bool CQN_ToolTip::AppendStaticDIBFromINI(const char* section, UINT id)
{
    if (!GetEntry(id))
        return false;
    const char* file = m_iniPath;
    RECT part = {0, 0, 0, 0};
    ReadRect(file, section, "TT_STATIC_RECT", part);
    // This and the values below are what AppendStaticDIB gets for keys the section does not have;
    // a missing alignment is passed as 4.
    int area = 8;
    ReadCoordinate(file, section, "TT_STATIC_RGN", area);
    POINT start = {-1, -1};
    ReadPoint(file, section, "TT_STATIC_START", start);
    const Numbers alignment = ReadNumbers(file, section, "TT_STATIC_ALIGNMENT");
    POINT hStretch = {-1, -1}, vStretch = {-1, -1};
    ReadPoint(file, section, "TT_STATIC_HSTRETCH", hStretch);
    ReadPoint(file, section, "TT_STATIC_VSTRETCH", vStretch);
    // Needed before m_pDIBPlain is read, as the static part is taken from that picture.
    VerifyDefaultLnkBitmaps();
    AppendStaticDIB(id, UINT(area), &part, m_pDIBPlain, start, false, alignment.present ? UINT(alignment.value[0]) : 4,
                    hStretch, vStretch);
    return true;
}
