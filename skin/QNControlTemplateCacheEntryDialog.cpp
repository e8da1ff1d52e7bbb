// The reader of skinned dialog templates.
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "detail/QNTemplateValues.h"

using qngui::skin::detail::GroupValue;
using qngui::skin::detail::ReportMissingKey;
using qngui::skin::detail::TemplateValue;

namespace
{
// A "regionPoints" value: a region file's name or the points themselves.
constexpr unsigned kRegionPointsSize = 10240;

// The older form of the background's drawing options, for templates without a "background." group.
// Answers whether any of its keys was there.
bool ReadOlderGenericKeys(CQNIniFileReader* reader, const char* section, tagsQNGUIGenericOptions& options)
{
    // One GroupValue serves all the reads, because AnyPresent at the end answers for the whole
    // group. A field is written only if its key is there, so the others keep what the record had,
    // perhaps from a base.
    GroupValue value(reader, section, "generic");
    // The field is 16 bits wide, and the cast drops higher bits: 0x10002 would be stored as 2.
    if (value.Read("Type"))
        options.type = static_cast<unsigned short>(value.Flags());
    if (value.Read("Borders"))
        options.borders = value.Rect();
    if (value.Read("Tile"))
        options.center = static_cast<unsigned short>(value.Flags());
    if (value.Read("TileLeft"))
        options.left = static_cast<int>(value.Flags());
    if (value.Read("TileTop"))
        options.top = static_cast<int>(value.Flags());
    if (value.Read("TileRight"))
        options.right = static_cast<int>(value.Flags());
    if (value.Read("TileBottom"))
        options.bottom = static_cast<int>(value.Flags());
    return value.AnyPresent();
}
} // namespace

// Fills a dialog's record: pictures, base template, options, then one block for each option bit.
// Missing keys are passed to ReportMissingKey and leave their fields as they were; they do not
// change the result, which is false only when CanRead refuses or the base copy fails.
bool CQNControlTemplateCacheEntry::FillBeautyDialogProps(CQNIniFileReader* reader, const char* section,
                                                         tagsQNBDLGInitProperties* record,
                                                         CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Slots 0, 1 and 2 belong to the first, second and third background. The placements further
    // down use the same numbering.
    record->backgroundDib[0] = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundDialogDib", "dibStandard");
    record->regionDib = entry->GetDIBByAliasOrAlternativeKey(section, "regionDialogDib", "dibStandard");
    record->backgroundDib[1] =
        entry->GetDIBByAliasOrAlternativeKey(section, "secondBackgroundDialogDib", "dibStandard");
    record->backgroundDib[2] = entry->GetDIBByAliasOrAlternativeKey(section, "thirdBackgroundDialogDib", "dibStandard");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // Nothing below changes the record's options, so this copy holds for all the blocks.
    const DWORD options = record->options;

    // Shared by all the single-key reads below. It holds the text of the latest read, so a value
    // has to be taken before the next gated call replaces it.
    TemplateValue value;
    // A key of an option bit: read when present, reported when missing.
    auto gated = [&](const char* key) {
        if (value.Read(reader, section, key))
            return true;
        ReportMissingKey(section, key);
        return false;
    };

    if (options & QNBDLG_OPT_INIT)
    {
        if (gated("flags"))
            record->dialogFlags = value.Flags();
        // Here gated only tests for the key and reports its absence. GetColorRef reads the key
        // again through the entry, with the present colour as its fallback.
        if (gated("backgroundColor"))
            record->backgroundColor = entry->GetColorRef(reader, section, "backgroundColor", record->backgroundColor);
    }
    if (options & QNBDLG_OPT_PREINITGENERIC)
    {
        // The older keys count only in templates that name no key of the newer group. They imply
        // quality 1; a template without them keeps the quality it has (perhaps its base's).
        if (!FillGenericOptions(&record->genericOptions, reader, section, "background"))
        {
            // The call fills the fields and answers in one step. Only when neither form of the
            // group gives a key is "background" reported as missing.
            if (ReadOlderGenericKeys(reader, section, record->genericOptions))
                record->genericOptions.quality = 1;
            else
                ReportMissingKey(section, "background");
        }
    }
    // A row's position is also its index in backgroundPlacement, so the rows must keep the order
    // of the picture slots.
    const struct
    {
        DWORD option;
        const char* key;
    } placements[3] = {{QNBDLG_OPT_BACKGROUNDDIB, "backgroundplacement"},
                       {QNBDLG_OPT_SECONDBACKGROUNDDIB, "secondbackgroundplacement"},
                       {QNBDLG_OPT_THIRDBACKGROUNDDIB, "thirdbackgroundplacement"}};
    // The option is tested first, so a placement is neither read nor reported for a background
    // that is switched off.
    for (int i = 0; i < 3; ++i)
        if ((options & placements[i].option) && gated(placements[i].key))
            record->backgroundPlacement[i] = value.Rect();
    // Unlike the background, the region picture has no older form to fall back on.
    if ((options & QNBDLG_OPT_REGIONDIB) &&
        !FillGenericOptions(&record->regionGenericOptions, reader, section, "regionDIB"))
        ReportMissingKey(section, "regionDIB");
    if ((options & QNBDLG_OPT_REGIONCORNERS) && gated("regionCorners"))
    {
        // The value is read as a rectangle, but only its first two members are used: left 8 and
        // top 12 give corners of 8 and 12, and right and bottom are ignored.
        const RECT corners = value.Rect();
        record->roundedCorners[0] = static_cast<DWORD>(corners.left);
        record->roundedCorners[1] = static_cast<DWORD>(corners.top);
    }
    if (options & QNBDLG_OPT_REGIONPOINTS)
    {
        // The text can run to thousands of characters, so the buffer is on the heap. An empty
        // value returns 0 and is reported like a missing key.
        std::vector<char> text(kRegionPointsSize);
        if (reader->GetProfileString(section, "regionPoints", "", text.data(), kRegionPointsSize) > 0)
        {
            // A file beside the template file gives its points; any other value is the points. A path
            // longer than the platform's is no file.
            std::string path = entry->GetFolder();
            // Adds a separator only where one is needed: "skins" and "round.ini" become
            // "skins\round.ini". With an empty folder the name stays as written.
            if (!path.empty() && path.back() != '\\' && path.back() != '/')
                path += '\\';
            path += text.data();
            // MAX_PATH counts the terminating null, so 259 characters is the longest path tried. A
            // null reader is the normal outcome when the value is a list of points, not an error.
            CQNIniFileReader* regionFile =
                path.size() < MAX_PATH ? CQNGUIUtils::GetCachedIniFileReader(path.c_str()) : nullptr;
            std::string points;
            if (regionFile)
                ReadRegionPointsFromIniFile(regionFile, points);
            else
                points = text.data();
            // Both sources end in the same text form, so one parser serves the file and the inline
            // points.
            CQNGUIUtils::GetRects(points.c_str(), &record->regionPoints);
        }
        else
            ReportMissingKey(section, "regionPoints");
    }
    if ((options & QNBDLG_OPT_DIALOGBORDER) && gated("dialogBorders"))
        record->dialogBorders = value.Rect();
    if (options & QNBDLG_OPT_CAPTIONFONT)
    {
        // Set before FillFontMapper runs, so the mapper already has the first background, as the
        // record holds it after the base copy, when the caption's keys are read.
        record->captionFontMapper.backgroundImage = record->backgroundDib[0];
        if (!FillFontMapper(&record->captionFontMapper, entry->GetFolder().c_str(), reader, section, "caption"))
            ReportMissingKey(section, "caption");
    }
    // atoi stops at the first character that is no digit: "24px" gives 24, and text without a
    // leading number gives 0.
    if ((options & QNBDLG_OPT_CAPTIONBARHEIGHT) && gated("captionbar"))
        record->captionBarHeight = std::atoi(value.Text());
    if (options & QNBDLG_OPT_DARKEN_SURFACE)
    {
        // Passing the current value in lets a missing key keep it, so each field can be assigned
        // without a condition.
        auto number = [&](const char* key, int current) { return gated(key) ? std::atoi(value.Text()) : current; };
        // Stored in a byte, so 255 is the largest value that survives the cast.
        record->targetAlpha = static_cast<BYTE>(number("darkensurface.targetAlpha", record->targetAlpha));
        record->blendInDuration = number("darkensurface.blendInDuration", record->blendInDuration);
        record->blendInDelay = number("darkensurface.blendInDelay", record->blendInDelay);
        record->blendOutDuration = number("darkensurface.blendOutDuration", record->blendOutDuration);
        record->blendOutDelay = number("darkensurface.blendOutDelay", record->blendOutDelay);
        if (gated("darkensurface.blendColor"))
            record->blendColor = entry->GetColorRef(reader, section, "darkensurface.blendColor", record->blendColor);
    }
    return baseFound;
}
