// The tree-list view's template reader: view templates are read straight from their section into
// the view's init record whenever a view is made, never kept as records of the entry.
#include <windows.h>

#include <afxwin.h>

#include <iterator>
#include <string>
#include <utility>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNSBInitProperties.h"
#include "QNTreeListDefs.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "detail/QNTemplateValues.h"

using qngui::skin::detail::TemplateValue;

namespace
{
using View = tagsQNTLCViewInitProperties;

// Each key sets its slot of the record's colours (the view's colour order); a colour with alpha is
// four numbers, the alpha in the highest byte.
struct SViewColour
{
    const char* key;
    int slot;
    bool alpha;
};
constexpr SViewColour kViewColours[] = {
    {"textColor", 0, false},
    {"backgroundColor", 1, false},
    {"cmtColor", 2, false},
    {"selectedTextColor", 4, false},
    {"selectedBkgColor", 3, true},
    {"selectedPassiveColor", 5, true},
    {"alternativeTextColor", 6, false},
    {"alternativeBkgColor", 7, true},
    {"lineColor", 8, false},
    {"frameColor", 9, false},
    {"frameShadowColor", 10, false},
    {"selectedTextBkgColor", 11, true},
    {"dotFrameColor", 12, false},
    {"inactiveTextColor", 13, false},
    {"columnSeparatorColor", 14, true},
};
static_assert(std::size(kViewColours) == std::size(View{}.colors));

// The child frames that "offset" places, by key.
struct SViewFrame
{
    const char* key;
    RECT View::*rect;
};
constexpr SViewFrame kViewFrames[] = {
    {"headctrl", &View::header},     {"vscroll", &View::vertFader},         {"faderup", &View::btnUp},
    {"faderdown", &View::btnDown},   {"hscroll", &View::horiFader},         {"faderleft", &View::btnLeft},
    {"faderright", &View::btnRight}, {"foregroundclip", &View::foreground}, {"treelist", &View::treeListFrame},
};

// The header's stand-in for a present all-zero "headctrl": a header 100 wide and of no height.
constexpr RECT kPlaceholderHeader = {0, 0, 100, 0};

// A plain colour is red, green, blue; one with alpha adds a fourth number for the highest byte.
DWORD ParseColour(const TemplateValue& value, bool alpha)
{
    DWORD colour = 0;
    if (!alpha)
    {
        CQNGUIUtils::GetColorRef(value.Text(), &colour);
        return colour;
    }
    const RECT numbers = value.Rect();
    return static_cast<DWORD>((numbers.left & 0xFF) | (numbers.top & 0xFF) << 8 | (numbers.right & 0xFF) << 16 |
                              (numbers.bottom & 0xFF) << 24);
}

bool IsAllZero(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}
} // namespace

bool CQNControlTemplateCacheEntry::InitializeThisControl(CQN_QNTLCBaseListbox* listbox,
                                                         CQNControlTemplateCacheEntry* entry, std::string templateName)
{
    if (!listbox || !entry || !entry->GetIniFileReader() || !CQNGUIUtils::GetStringAndIntTable() ||
        templateName.empty())
        return true;
    // The background's drawing options live as long as the call: the view copies what it keeps.
    tagsQNGUIGenericOptions backgroundOptions;
    View record;
    record.backgroundOptions = &backgroundOptions;
    record.headerTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    record.headerStates = 5;
    record.headerHotState = 3;
    record.headerPressedState = 4;
    FillQNTLCViewProps(entry, std::move(templateName), &record);
    listbox->CreateDefaultQNTLCView(&record);
    return true;
}

bool CQNControlTemplateCacheEntry::FillQNTLCViewProps(CQNControlTemplateCacheEntry* entry, std::string templateName,
                                                      tagsQNTLCViewInitProperties* record)
{
    CQNIniFileReader* reader = entry ? entry->GetIniFileReader() : nullptr;
    if (!reader || !record || templateName.empty())
        return false;
    const char* section = templateName.c_str();
    // "baseTemplate" is not read: no stored template holds a view record, and another class's
    // record must never be copied over this one.
    record->background[0] = entry->GetDIBByAliasOrAlternativeKey(section, "standardQNTLCViewDib", "dibStandard");
    record->background[1] = entry->GetDIBByAliasOrAlternativeKey(section, "pressedQNTLCViewDib", "dibPressed");
    record->background[2] = entry->GetDIBByAliasOrAlternativeKey(section, "hiliteQNTLCViewDib", "dibHilite");
    record->parentButtons = entry->GetDIBByAliasOrAlternativeKey(section, "parentButtonsQNTLCViewDib", "dibStandard");
    record->headerPicture = entry->GetDIBByAliasOrAlternativeKey(section, "headerQNTLCViewDib", "dibStandard");
    // A named bar that is no scroll-bar template of this file leaves the view without that bar, but
    // the view still takes the scroll bars' layout.
    const struct
    {
        const char* key;
        tagsQNSBInitProperties* View::*bar;
    } bars[] = {{"DynamicHScroll.template", &View::horzScrollBar}, {"DynamicVScroll.template", &View::vertScrollBar}};
    for (const auto& bar : bars)
    {
        bool named = false;
        void* found = entry->ReferencedRecord(reader, section, bar.key, "CQN_ScrollBar", &named);
        if (!named)
            continue;
        record->*bar.bar = static_cast<tagsQNSBInitProperties*>(found);
        record->options |= QNTLCV_OPT_SCROLLBARS;
    }
    FillQNTLCViewProps(reader, section, *record, entry);
    return true;
}

bool CQNControlTemplateCacheEntry::FillQNTLCViewProps(CQNIniFileReader* reader, const char* section,
                                                      tagsQNTLCViewInitProperties& record,
                                                      CQNControlTemplateCacheEntry* entry)
{
    if (!reader || !section || !CQNGUIUtils::GetStringAndIntTable())
        return false;
    TemplateValue value;
    auto rect = [&](const char* key, RECT* target) {
        if (!value.Read(reader, section, key))
            return false;
        *target = value.Rect();
        return true;
    };

    // Keyboard and mouse selection always, rows of one height unless the template adds them.
    record.options |= QNTLCV_OPT_STYLE | QNTLCV_OPT_EXSTYLE;
    record.styleAdd |= QNTV_ENABLEKEYBOARD | QNTV_MULTISELECT_MOUSE;
    record.styleRemove |= QNTV_VARIABLEITEMHEIGHT;
    record.styleRemove |= CQNGUIUtils::GetFlags(reader, section, "flagsToRemove", 0);
    record.styleAdd |= CQNGUIUtils::GetFlags(reader, section, "flagsToAdd", 0);
    record.exStyleRemove |= CQNGUIUtils::GetFlags(reader, section, "extendedFlagsToRemove", 0);
    record.exStyleAdd |= CQNGUIUtils::GetFlags(reader, section, "extendedFlagsToAdd", 0);

    if (value.Read(reader, section, "hFaderFlagsToAdd"))
    {
        // Pairs (extended word, then plain word; horizontal, then vertical), each adding, then removing.
        const char* keys[4][2] = {{"hFaderExFlagsToAdd", "hFaderExFlagsToRemove"},
                                  {"hFaderFlagsToAdd", "hFaderFlagsToRemove"},
                                  {"vFaderExFlagsToAdd", "vFaderExFlagsToRemove"},
                                  {"vFaderFlagsToAdd", "vFaderFlagsToRemove"}};
        for (int pair = 0; pair < 4; ++pair)
            for (int word = 0; word < 2; ++word)
                record.faderFlags[pair][word] =
                    CQNGUIUtils::GetFlags(reader, section, keys[pair][word], record.faderFlags[pair][word]);
        record.options |= QNTLCV_OPT_FADERFLAGS;
    }

    // View colours take no general aliases.
    for (const SViewColour& colour : kViewColours)
        if (value.Read(reader, section, colour.key))
        {
            record.colors[colour.slot] = ParseColour(value, colour.alpha);
            record.options |= QNTLCV_OPT_COLORS;
        }
    if (entry && entry->InitializeLogfont(&record.font, reader, section, "font", "font.alternative"))
        record.options |= QNTLCV_OPT_FONT;

    if (rect("placement", &record.backgroundPlacement))
    {
        if (tagsQNGUIGenericOptions* options = record.backgroundOptions)
        {
            // The frame picture's edges are tiled along them and its middle stretched, unless the
            // "generic" group says otherwise.
            rect("borders", &options->borders);
            options->left = options->right = 4;
            options->top = options->bottom = 2;
            options->center = 1;
            FillGenericOptions(options, reader, section, "generic");
        }
        record.options |= QNTLCV_OPT_BACKGROUND;
    }
    if (rect("placementParentClosed", &record.collapsedPlacement))
    {
        record.expandedPlacement = RECT{0, 0, 0, 0};
        rect("placementParentOpened", &record.expandedPlacement);
        record.options |= QNTLCV_OPT_PARENTBUTTONS;
    }
    RECT offset;
    if (rect("offset", &offset))
    {
        // The child frames are written in the picture's coordinates; the view wants them from the
        // frame's top-left corner.
        record.mainFrame = RECT{0, 0, record.backgroundPlacement.right - record.backgroundPlacement.left,
                                record.backgroundPlacement.bottom - record.backgroundPlacement.top};
        for (const SViewFrame& frame : kViewFrames)
        {
            RECT child;
            if (!rect(frame.key, &child))
                continue;
            if (!IsAllZero(child))
            {
                OffsetRect(&child, -offset.left, -offset.top);
                record.*frame.rect = child;
            }
            else if (frame.rect == &View::header)
                record.header = kPlaceholderHeader;
        }
        record.styleRemove |= QNTV_DYNAMIC_WINCONTROLS;
        record.options |= QNTLCV_OPT_RECTS;
    }
    RECT numbers;
    if (rect("minimumMainSize", &numbers))
    {
        record.minMainWidth = numbers.left;
        record.minMainHeight = numbers.top;
        record.options |= QNTLCV_OPT_MINSIZE;
    }
    if (rect("headerPlacement", &record.headerPlacement))
    {
        rect("headerBorders", &record.headerBorders);
        record.headerTextFormat = CQNGUIUtils::GetFlags(reader, section, "headerTextFlags",
                                                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        record.headerStates = CQNGUIUtils::GetInt(reader, section, "headerStates", record.headerStates);
        record.headerHotState = CQNGUIUtils::GetInt(reader, section, "headerMouseOverState", record.headerHotState);
        record.headerPressedState =
            CQNGUIUtils::GetInt(reader, section, "headerPressedState", record.headerPressedState);
        record.options |= QNTLCV_OPT_HEADERSKIN;
    }
    for (auto [key, colour] : {std::pair{"headerTextColor", &record.headerTextColor},
                               std::pair{"headerDividerColor", &record.headerDividerColor}})
        if (value.Read(reader, section, key))
        {
            *colour = ParseColour(value, false);
            record.options |= QNTLCV_OPT_HEADERCOLORS;
        }
    if (entry && entry->InitializeLogfont(&record.headerFont, reader, section, "headerFont", "headerFont.alternative"))
        record.options |= QNTLCV_OPT_HEADERFONT;

    if (record.options & QNTLCV_OPT_SCROLLBARS)
    {
        // The skinned bars replace the control's own; each bar covers its buttons' place too.
        record.styleRemove &= ~static_cast<DWORD>(QNTV_DYNAMIC_WINCONTROLS);
        record.styleAdd |= QNTV_DYNAMIC_WINCONTROLS;
        record.exStyleRemove &= ~static_cast<DWORD>(QNTVX_CUSTOM_WINCONTROLS);
        record.exStyleAdd |= QNTVX_CUSTOM_WINCONTROLS;
        record.vertFader.top = record.btnUp.top;
        record.vertFader.bottom = record.btnDown.bottom;
        record.horiFader.left = record.btnLeft.left;
        record.horiFader.right = record.btnRight.right;
        record.btnUp = record.btnDown = record.btnLeft = record.btnRight = RECT{0, 0, 0, 0};
    }
    if (rect("foregroundCorners", &numbers))
    {
        record.foregroundCorners = SIZE{numbers.left, numbers.top};
        record.options |= QNTLCV_OPT_ROUNDCORNERS;
    }
    if (rect("bigIconSize", &numbers))
    {
        record.bigIconWidth = numbers.left;
        record.bigIconHeight = numbers.top;
        record.options |= QNTLCV_OPT_BIGICONSIZE;
    }
    // A height or indent of 0 keeps the view's own.
    record.itemHeight = static_cast<short>(CQNGUIUtils::GetInt(reader, section, "itemHeight", record.itemHeight));
    if (record.itemHeight != 0)
        record.options |= QNTLCV_OPT_ITEMHEIGHT;
    record.childIndent = CQNGUIUtils::GetInt(reader, section, "childIndent", record.childIndent);
    if (record.childIndent != 0)
        record.options |= QNTLCV_OPT_INDENT;
    return true;
}
