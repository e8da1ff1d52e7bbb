// The value readers every class's template shares: fonts, text formats, multi-format texts, generic
// drawing options, the caption font mapper, icon animations and region points.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "IQNAnimatedIcon.h"
#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDialogSupport.h"
#include "QNGUIGenericOptions.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNMultipleTextFormat.h"
#include "QNTextFormat.h"
#include "QnOSVersionInfoWindows.h"
#include "detail/BoundedText.h"
#include "detail/QNTemplateValues.h"

using qngui::skin::detail::GroupKey;
using qngui::skin::detail::GroupValue;
using qngui::skin::detail::TemplateValue;

namespace
{
// The text of one region point; longer ones are cut.
constexpr unsigned kRegionPointSize = 10240;
// Numbers missing in all before the walk over the region points ends.
constexpr int kRegionPointGaps = 10;
// Groups of a multi-format text, numbered from 1.
constexpr int kMultiFormatGroups = 7;

// Keeps the lowest eight bits, so 256 becomes 0 and -1 becomes 255.
BYTE LowByte(int value)
{
    return static_cast<BYTE>(value & 0xFF);
}

// The state slots of IQNTextFormat::eTextFormats, by the state names of the template keys.
int StateSlot(const char* state)
{
    // The comparison ignores case. Every name other than these three, "default" included, falls
    // through to the standard slot.
    if (_stricmp(state, "pressed") == 0)
        return IQNTextFormat::eTextFormatPressed;
    if (_stricmp(state, "highlighted") == 0)
        return IQNTextFormat::eTextFormatHilite;
    if (_stricmp(state, "disabled") == 0)
        return IQNTextFormat::eTextFormatDisabled;
    return IQNTextFormat::eTextFormatStandard;
}

// "%s%02d.%s": the prefix, the number in two digits at least, the state.
std::string MultiFormatGroup(const char* prefix, int number, const char* state)
{
    // Sixteen bytes hold any int with its sign and the terminating null. Number 3 gives "03", and
    // a number of three digits would keep them all.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%02d", number);
    return std::string(prefix) + digits + "." + state;
}
} // namespace

// The face name decides whether the group exists: without it the method returns false and leaves
// the font untouched. Every other key is optional and falls back to the value already in the font,
// so the caller's font must be initialised before the call.
bool CQNControlTemplateCacheEntry::FillLogfont(LOGFONTA* font, CQNIniFileReader* reader, const char* section,
                                               const char* prefix)
{
    if (!font || !reader || !section || !prefix)
        return false;
    char face[LF_FACESIZE];
    if (reader->GetProfileString(section, GroupKey(prefix, "name").c_str(), "", face, sizeof(face)) == 0)
        return false;
    qnlibs::settings::CopyBounded(font->lfFaceName, sizeof(font->lfFaceName), face);
    // Both helpers pass the current value as the default, which is what lets a missing key keep
    // it.
    auto number = [&](const char* suffix, LONG current) {
        return static_cast<LONG>(CQNGUIUtils::GetInt(reader, section, GroupKey(prefix, suffix).c_str(), current));
    };
    auto flags = [&](const char* suffix, DWORD current) {
        return CQNGUIUtils::GetFlags(reader, section, GroupKey(prefix, suffix).c_str(), current);
    };
    font->lfHeight = number("height", font->lfHeight);
    font->lfWeight = number("weight", font->lfWeight);
    font->lfWidth = number("width", font->lfWidth);
    font->lfEscapement = number("escapement", font->lfEscapement);
    font->lfOrientation = number("orientation", font->lfOrientation);
    // Charset 0 always stands for the library's charset, so the ANSI charset cannot be chosen here.
    font->lfCharSet = LowByte(number("charset", font->lfCharSet));
    // The test follows the cut to a byte, so a charset of 256 ends up as the library's charset as
    // well.
    if (font->lfCharSet == 0)
        font->lfCharSet = g_DefaultCharSet;
    font->lfOutPrecision = LowByte(number("precision", font->lfOutPrecision));
    font->lfClipPrecision = LowByte(number("clip", font->lfClipPrecision));
    // Windows 2000 has no ClearType, so that quality is lowered to plain antialiasing there. The
    // comparison uses the full value, before it is cut to a byte.
    DWORD quality = flags("quality", font->lfQuality);
    if (quality == CLEARTYPE_QUALITY && QnOSAL::QnOSVersionInfoWindows().IsWin2000())
        quality = ANTIALIASED_QUALITY;
    font->lfQuality = LowByte(static_cast<int>(quality));
    font->lfPitchAndFamily = LowByte(static_cast<int>(flags("family", font->lfPitchAndFamily)));
    font->lfUnderline = LowByte(number("underline", font->lfUnderline));
    font->lfStrikeOut = LowByte(number("strikeout", font->lfStrikeOut));
    font->lfItalic = LowByte(number("italic", font->lfItalic));
    return true;
}

// Tries the main group first and turns to the alternative only if the main face is not installed.
// The alternative's face is not checked for availability. A false result does not always mean an
// unchanged font: if the main group was read but the alternative has no name, the main font is
// stored and false is returned.
bool CQNControlTemplateCacheEntry::FillLogfontAlternative(LOGFONTA* font, CQNIniFileReader* reader, const char* section,
                                                          const char* prefix, const char* alternative)
{
    if (!font || !alternative)
        return false;
    // Both attempts start from the caller's font, so sizes or styles read for the unavailable face
    // do not leak into the alternative.
    LOGFONTA first = *font;
    if (!FillLogfont(&first, reader, section, prefix))
        return false;
    if (CQNDialogSupport::IsFontAvailable(first.lfFaceName))
    {
        *font = first;
        return true;
    }
    LOGFONTA second = *font;
    const bool filled = FillLogfont(&second, reader, section, alternative);
    *font = filled ? second : first;
    return filled;
}

// Fills one format from the group's font, colour, offset and format keys. Colour and draw flags
// default to what the format already holds. The result tells only that the arguments were usable,
// not that a key was found.
bool CQNControlTemplateCacheEntry::FillTextFormat(CQNTextFormat* format, CQNIniFileReader* reader, const char* section,
                                                  const char* prefix)
{
    if (!format || !reader || !section || !prefix)
        return false;
    // The font starts from zeros, not from the format's current font, so a group that names a face
    // but no height gets height 0, which GDI takes as its default height. The format receives the
    // font only when the fill succeeds.
    LOGFONTA font = {};
    font.lfCharSet = g_DefaultCharSet;
    if (FillLogfontAlternative(&font, reader, section, GroupKey(prefix, "font").c_str(),
                               GroupKey(prefix, "font.alternative").c_str()))
        format->SetLogFont(&font);
    // A static reader: general colour aliases do not reach here.
    format->SetTextColor(
        CQNGUIUtils::GetColorRef(reader, section, GroupKey(prefix, "color").c_str(), format->GetTextColor()));
    // The margins are replaced only when the offset key can be read; the empty default never
    // reaches the format.
    CRect offset;
    if (CQNGUIUtils::GetRect(reader, section, GroupKey(prefix, "offset").c_str(), &offset, CRect()))
        format->SetMargins(offset);
    format->SetDrawTextFormat(
        CQNGUIUtils::GetFlags(reader, section, GroupKey(prefix, "format").c_str(), format->GetDrawTextFormat()));
    return true;
}

// Reads the numbered groups of one state and files each under the index the group gives itself,
// not under its number. With prefix "text" and state "pressed", the first group is
// "text01.pressed".
bool CQNControlTemplateCacheEntry::FillMultipleTextFormat(IQNMultipleTextFormat* formats, CQNIniFileReader* reader,
                                                          const char* section, const char* prefix, const char* state)
{
    if (!formats || !reader || !section || !prefix || !state)
        return false;
    const int slot = StateSlot(state);
    // One working format serves all the groups, so whatever group 02 leaves out keeps the value
    // read from group 01. Reordering the groups in a template can therefore change the result.
    CQNTextFormat working;
    for (int number = 1; number <= kMultiFormatGroups; ++number)
    {
        const std::string group = MultiFormatGroup(prefix, number, state);
        const int key = CQNGUIUtils::GetInt(reader, section, GroupKey(group.c_str(), "index").c_str(), 0);
        // A missing index reads as 0 and skips the group without ending the walk, so gaps in the
        // numbering are allowed.
        if (key == 0)
            continue;
        FillTextFormat(&working, reader, section, group.c_str());
        // The set needs an object of its own, since the working format changes with the next
        // group. Ownership passes only when SetTextFormat accepts the copy; otherwise the
        // unique_ptr deletes it.
        std::unique_ptr<IQNTextFormat> copy(working.Clone());
        if (formats->SetTextFormat(key, slot, copy.get()))
            copy.release();
    }
    return true;
}

bool CQNControlTemplateCacheEntry::FillMultipleTextFormat(IQNMultipleTextFormat* formats, CQNIniFileReader* reader,
                                                          const char* section, const char* prefix,
                                                          CQNControlTemplateCacheEntry*)
{
    if (!formats || !reader || !section || !prefix)
        return false;
    // Each state gets its own pass with a fresh working format, so nothing carries over from one
    // state to the next.
    for (const char* state : {"default", "highlighted", "pressed", "disabled"})
        FillMultipleTextFormat(formats, reader, section, prefix, state);
    return true;
}

// Overwrites just the fields whose keys are present, so callers can set defaults first, as the
// view reader does with its edge modes. The result tells whether the group had a key that counts.
bool CQNControlTemplateCacheEntry::FillGenericOptions(tagsQNGUIGenericOptions* options, CQNIniFileReader* reader,
                                                      const char* section, const char* prefix)
{
    if (!options || !reader || !section || !prefix || !CQNGUIUtils::GetStringAndIntTable())
        return false;
    GroupValue value(reader, section, prefix);
    if (value.Read("type"))
        options->type = static_cast<unsigned short>(value.Flags());
    if (value.Read("flags"))
        options->flags = value.Flags();
    if (value.Read("source"))
        options->source = value.Rect();
    if (value.Read("inner"))
        options->inner = value.Rect();
    if (value.Read("borders"))
        options->borders = value.Rect();
    if (value.Read("center"))
        options->center = static_cast<unsigned short>(value.Flags());
    // The four sides are flag values, not coordinates; the rectangles of the group are source,
    // inner and borders.
    if (value.Read("left"))
        options->left = static_cast<int>(value.Flags());
    if (value.Read("top"))
        options->top = static_cast<int>(value.Flags());
    if (value.Read("right"))
        options->right = static_cast<int>(value.Flags());
    if (value.Read("bottom"))
        options->bottom = static_cast<int>(value.Flags());
    // The quality alone does not make a group.
    options->quality = static_cast<unsigned short>(
        CQNGUIUtils::GetInt(reader, section, GroupKey(prefix, "quality").c_str(), options->quality));
    if (value.Read("ROP"))
        options->ROP = value.Flags();
    if (value.Read("transparency"))
        CQNGUIUtils::GetColorRef(value.Text(), &options->transparency);
    if (value.Read("centerColor"))
        CQNGUIUtils::GetColorRef(value.Text(), &options->centerColor);
    return value.AnyPresent();
}

// Fills the mapper key by key and leaves fields without a key as they were. The font path is the
// folder joined with the key's text, and the length test is strict to leave room for the
// terminating null.
bool CQNControlTemplateCacheEntry::FillFontMapper(tagsQNBDLGLOGFONTMAPPER* mapper, const char* folder,
                                                  CQNIniFileReader* reader, const char* section, const char* prefix)
{
    if (!mapper || !folder || !reader || !section || !prefix || !CQNGUIUtils::GetStringAndIntTable())
        return false;
    GroupValue value(reader, section, prefix);
    if (value.Read("flags"))
        mapper->flags = value.Flags();
    // A shortened path would name another file: a join that does not fit leaves the path as it was.
    if (value.Read("path") && std::strlen(folder) + std::strlen(value.Text()) < sizeof(mapper->fontPath))
        qnlibs::settings::JoinBounded(mapper->fontPath, sizeof(mapper->fontPath), folder, value.Text());
    if (value.Read("fontcolor"))
        CQNGUIUtils::GetColorRef(value.Text(), &mapper->textColor);
    if (value.Read("inactivecolor"))
        CQNGUIUtils::GetColorRef(value.Text(), &mapper->inactiveColor);
    if (value.Read("background"))
        CQNGUIUtils::GetColorRef(value.Text(), &mapper->backgroundColor);
    // Text that does not start with a number gives 0 here and for the height.
    if (value.Read("ID"))
        mapper->controlId = std::atoi(value.Text());
    if (value.Read("height"))
        mapper->height = std::atoi(value.Text());
    CRect rect;
    if (value.Read("position"))
    {
        // A point is written like a rectangle, of which only left and top are used.
        CQNGUIUtils::GetRect(value.Text(), &rect);
        mapper->position = POINT{rect.left, rect.top};
    }
    if (value.Read("area"))
    {
        CQNGUIUtils::GetRect(value.Text(), &rect);
        mapper->area = rect;
    }
    // Called before the return on purpose: inside the || expression it would be skipped, and the
    // options left unfilled, whenever another key of the mapper was present.
    const bool generic =
        FillGenericOptions(&mapper->genericOptions, reader, section, GroupKey(prefix, "generic").c_str());
    return value.AnyPresent() || generic;
}

// Takes four numbers from the key itself, in the order first, last, hold, interval, and the cycles
// from a key below it. It returns true even when neither exists, so a caller that must know about
// presence has to read the key itself.
bool CQNControlTemplateCacheEntry::FillIconAnimationInfo(QNGUI_INFO_ICONANIMATION* info, CQNIniFileReader* reader,
                                                         const char* section, const char* key)
{
    if (!info || !reader || !section || !key)
        return false;
    CRect numbers;
    if (CQNGUIUtils::GetRect(reader, section, key, &numbers, CRect()))
    {
        info->nFirst = static_cast<UINT>(numbers.left);
        info->nLast = static_cast<UINT>(numbers.top);
        info->nHold = numbers.right;
        info->nInterval = numbers.bottom;
    }
    info->nCycles = CQNGUIUtils::GetInt(reader, section, GroupKey(key, "cycles").c_str(), info->nCycles);
    return true;
}

// Appends the points to the caller's string without clearing it. True means only that there was a
// reader; with no points in the section the string stays as it was.
bool CQNControlTemplateCacheEntry::ReadRegionPointsFromIniFile(CQNIniFileReader* reader, std::string& points)
{
    if (!reader)
        return false;
    std::vector<char> value(kRegionPointSize);
    bool appended = false;
    int missing = 0;
    // Missing numbers are counted in total and the count is not reset by a hit. With points 0 to 4
    // and 6, the missing ones are 5 and 7 to 15, so the walk stops after 15 and a point 16 would
    // not be seen.
    for (unsigned number = 0; missing < kRegionPointGaps; ++number)
    {
        const std::string key = "regionPoint" + std::to_string(number);
        if (reader->GetProfileString("REGION1", key.c_str(), "", value.data(), kRegionPointSize) == 0)
        {
            ++missing;
            continue;
        }
        // Joined without a blank, "0,0,10,10" and "20,20,30,30" would run into one wrong number.
        if (appended)
            points += ' ';
        points += value.data();
        appended = true;
    }
    return true;
}
