// The owner-drawn menu's template keys: a menu template, a combo box's drop-down and the menus'
// default layout read from a file of its own.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_Menu.h"

namespace
{
// The key of a menu group: "<prefix>.<name>", or the plain name without a prefix.
class MenuKeys
{
  public:
    explicit MenuKeys(const char* prefix) : m_prefix(prefix ? std::string(prefix) + "." : std::string()) {}
    const char* operator()(const char* name)
    {
        m_key = m_prefix + name;
        return m_key.c_str();
    }

  private:
    std::string m_prefix;
    std::string m_key;
};
} // namespace

bool CQNControlTemplateCacheEntry::FillMenuProps(CQNIniFileReader* reader, const char* section, const char* prefix,
                                                 QNM_INFO_PROPS* props, CQNControlTemplateCacheEntry*)
{
    if (!reader || !section || !props)
        return false;
    MenuKeys key(prefix);
    props->dwOptions = CQNGUIUtils::GetFlags(reader, section, key("options"), props->dwOptions);
    props->dwFlags = CQNGUIUtils::GetFlags(reader, section, key("flags"), props->dwFlags);
    CRect margins;
    if (CQNGUIUtils::GetRect(reader, section, key("ItemMargins"), &margins, CRect(props->rcItemMargins)))
        props->rcItemMargins = margins;
    props->nTextHeight = CQNGUIUtils::GetInt(reader, section, key("TextHeight"), props->nTextHeight);
    props->nSelTextHeight = CQNGUIUtils::GetInt(reader, section, key("SelTextHeight"), props->nSelTextHeight);
    const struct
    {
        const char* name;
        COLORREF QNM_INFO_LAYOUT::*colour;
    } colours[] = {{"TextColor", &QNM_INFO_LAYOUT::crText},
                   {"SelTextColor", &QNM_INFO_LAYOUT::crSelText},
                   {"BkgColor", &QNM_INFO_LAYOUT::crMenu},
                   {"SelBkgColor", &QNM_INFO_LAYOUT::crSelMenu},
                   {"HeadColor", &QNM_INFO_LAYOUT::crHeadLineBkg},
                   {"HeadTextColor", &QNM_INFO_LAYOUT::crHeadLineText},
                   {"HeadULColor", &QNM_INFO_LAYOUT::crHeadLineLine},
                   {"DefaultItemColor", &QNM_INFO_LAYOUT::crDefaultItem},
                   {"SelDefaultItemColor", &QNM_INFO_LAYOUT::crSelDefaultItem}};
    for (const auto& c : colours)
        props->*c.colour = CQNGUIUtils::GetColorRef(reader, section, key(c.name), props->*c.colour);
    // These two are read without the prefix, whatever the caller names.
    if (props->dwOptions & QNM_OPT_TEXTCOLORDISABLED)
        props->crDisabledText = CQNGUIUtils::GetColorRef(reader, section, "TextColorDisabled", props->crDisabledText);
    const struct
    {
        const char* name;
        LOGFONTA QNM_INFO_LAYOUT::*font;
    } fonts[] = {{"font", &QNM_INFO_LAYOUT::lfFont},
                 {"fontSelected", &QNM_INFO_LAYOUT::lfSelFont},
                 {"fontHeadline", &QNM_INFO_LAYOUT::lfHeadLineFont},
                 {"fontDefault", &QNM_INFO_LAYOUT::lfDefaultItemFont}};
    for (const auto& f : fonts)
    {
        const std::string group = key(f.name);
        FillLogfontAlternative(&(props->*f.font), reader, section, group.c_str(), (group + ".alternative").c_str());
    }
    if (props->dwOptions & QNM_OPT_PICTUREALIGNMENT)
        props->dwPictureAlignment =
            CQNGUIUtils::GetFlags(reader, section, "pictureAlignment", props->dwPictureAlignment);
    return true;
}

void CQNControlTemplateCacheEntry::QNM_GetDefaultLayout(QNM_INFO_LAYOUT* layout, const char* path, const char* section,
                                                        const char* prefix)
{
    if (!layout || !path)
        return;
    // A file of its own: the menus' look is read once, not kept in the reader cache. The reader takes
    // a missing file for an empty one, which would reset the layout to the built-in look.
    CQNIniFileReader reader;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || !reader.Load(path))
        return;
    QNM_INFO_PROPS props;
    if (FillMenuProps(&reader, section, prefix, &props, nullptr))
        *layout = props;
}

void CQNControlTemplateCacheEntry::QNM_SetDefaultLayout(const char* path, const char* section, const char* prefix)
{
    QNM_INFO_LAYOUT layout = QNM_INFO_PROPS();
    QNM_GetDefaultLayout(&layout, path, section, prefix);
    CQN_Menu::QNM_SetDefaultLayout(layout);
}
