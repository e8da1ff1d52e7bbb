// Tree-list view templates: the view's init record read straight from a template section, with the
// option bits each group raises, packed colours, the child frames laid out from "offset" and the
// dynamic scroll bars.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "ClassTemplatesFixture.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIGenericOptions.h"
#include "QNSBInitProperties.h"
#include "QNTreeListBase.h"
#include "QNTreeListDefs.h"
#include "QN_DIB.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "QnTestCapture.h"
#include "SkinTestFiles.h"
#include "SkinTestSupport.h"

using Entry = CQNControlTemplateCacheEntry;
using View = tagsQNTLCViewInitProperties;

namespace
{
// Marks a colour slot that the template left out. Zero cannot do that job, because 0 is black, a
// real colour.
constexpr DWORD kNotSet = 0xFFFFFFFF;

// Fixture for the view tests. Load has to run before Read, since Read looks its section up through
// m_entry.
class ViewTemplates : public ClassTemplates
{
  protected:
    // Starts from a default record each time, so what a test sees comes from the named section
    // alone and not from an earlier read. The check is an EXPECT because gtest's fatal assertions
    // cannot be used in a function that returns a value; after a refused fill the record is still
    // returned.
    View Read(const char* name)
    {
        View record;
        EXPECT_TRUE(Entry::FillQNTLCViewProps(m_entry.GetPtr(), name, &record)) << name;
        return record;
    }
};
} // namespace

TEST_F(ViewTemplates, ATextColourAloneSetsStylesColoursAndExtendedStyles)
{
    // colorText is defined in [general] and named by [Text], so the test can tell whether a view
    // colour looks such a name up.
    Load("[general]\ncolorText=1,2,3\n"
         "[View]\ntextColor=255,0,0\nselectedBkgColor=255,0,0,128\nalternativeBkgColor=1,2,3\n"
         "[Text]\ntextColor=colorText\n"
         "[Flags]\nflagsToAdd=QNTV_TVS_HASLINES\nflagsToRemove=QNTV_NO_MOUSE_SEL\n"
         "extendedFlagsToAdd=QNTVX_ALTERNATING_ITEMBACKGROUND\n");
    const View text = Read("Text");
    // Compared as a whole, so an extra bit fails as well as a missing one. [Text] has no flag
    // keys, yet both style bits are raised; the single colour key accounts for the third.
    EXPECT_EQ(text.options, QNTLCV_OPT_STYLE | QNTLCV_OPT_COLORS | QNTLCV_OPT_EXSTYLE);
    // The key is present, so its slot is written: the unresolved name gives 0, not kNotSet.
    EXPECT_EQ(text.colors[0], 0u) << "view colours take no general aliases";
    // Slots 1 to 14 have no key in [Text] and must keep the marker.
    for (int slot = 1; slot < 15; ++slot)
        EXPECT_EQ(text.colors[slot], kNotSet) << slot;
    // These style words come without any flag key in the section; they are the defaults that the
    // keys in [Flags] build on.
    EXPECT_EQ(text.styleAdd, static_cast<DWORD>(QNTV_ENABLEKEYBOARD | QNTV_MULTISELECT_MOUSE));
    EXPECT_EQ(text.styleRemove, static_cast<DWORD>(QNTV_VARIABLEITEMHEIGHT));

    const View view = Read("View");
    EXPECT_EQ(view.colors[0], RGB(255, 0, 0));
    EXPECT_EQ(view.colors[3], 0x800000FFu) << "red in the lowest byte, alpha in the highest";
    // Three numbers give the same value as RGB: 1,2,3 becomes 0x00030201.
    EXPECT_EQ(view.colors[7], RGB(1, 2, 3)) << "a missing alpha is 0";

    const View flags = Read("Flags");
    // The section's flags are combined with the defaults and do not replace them, in the add word
    // and in the remove word alike.
    EXPECT_EQ(flags.styleAdd, static_cast<DWORD>(QNTV_ENABLEKEYBOARD | QNTV_MULTISELECT_MOUSE | QNTV_TVS_HASLINES));
    EXPECT_EQ(flags.styleRemove, static_cast<DWORD>(QNTV_VARIABLEITEMHEIGHT | QNTV_NO_MOUSE_SEL));
    EXPECT_EQ(flags.exStyleAdd, static_cast<DWORD>(QNTVX_ALTERNATING_ITEMBACKGROUND));
    // No colour key, no colour bit, in contrast to [Text].
    EXPECT_EQ(flags.options & QNTLCV_OPT_COLORS, 0u);
}

TEST_F(ViewTemplates, OffsetLaysOutTheChildFrames)
{
    // The frames share one coordinate space, and "offset" is the point in it that becomes the
    // origin, so 10,20 is subtracted from the frames.
    Load("[general]\n"
         "[View]\nplacement=0,0,300,400\noffset=10,20,0,0\nvscroll=200,20,216,300\nheadctrl=0,0,0,0\n"
         "treelist=10,40,200,300\nfaderup=0,0,0,0\n"
         "[NoOffset]\nvscroll=200,20,216,300\n");
    const View view = Read("View");
    EXPECT_EQ(CRect(view.mainFrame), CRect(0, 0, 300, 400));
    // vscroll 200,20,216,300 less 10,20 gives 190,0,206,280.
    EXPECT_EQ(CRect(view.vertFader), CRect(190, 0, 206, 280));
    // treelist 10,40,200,300 less 10,20 gives 0,20,190,280.
    EXPECT_EQ(CRect(view.treeListFrame), CRect(0, 20, 190, 280));
    EXPECT_EQ(CRect(view.header), CRect(0, 0, 100, 0)) << "a present all-zero header stands for 100 wide";
    EXPECT_TRUE(IsRectEmpty(&view.btnUp)) << "all-zero frames are not moved";
    // Without a dynamic scroll bar key the style is put in the word to remove; the scroll bar test
    // below shows the opposite case.
    EXPECT_TRUE(view.styleRemove & QNTV_DYNAMIC_WINCONTROLS);
    EXPECT_TRUE(view.options & QNTLCV_OPT_RECTS);
    // The section names no picture, so the bit comes from its geometry. The picture test below is
    // the reverse: it gets a background picture without a placement, and its options lack this
    // bit.
    EXPECT_TRUE(view.options & QNTLCV_OPT_BACKGROUND);

    const View plain = Read("NoOffset");
    // The same vscroll as in [View], but with no offset key the frame stays empty.
    EXPECT_TRUE(IsRectEmpty(&plain.vertFader)) << "the frames are read only with an offset";
    EXPECT_EQ(plain.options & QNTLCV_OPT_RECTS, 0u);
}

TEST_F(ViewTemplates, DynamicScrollBarsTakeTheButtonsPlaces)
{
    // [Bar] and [Label] differ in control class, which decides whether a named template can serve
    // as a scroll bar. [Missing] names a section that does not exist, and [Without] has frames but
    // no scroll bar key.
    Load("[general]\n"
         "[Bar]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT\nflags=QNSB_FLAG_VERTICAL\n"
         "[Label]\ncontrolClass=CQN_Static\n"
         "[View]\nDynamicVScroll.template=Bar\nDynamicHScroll.template=Label\n"
         "placement=0,0,100,100\noffset=0,0,0,0\nvscroll=80,10,90,80\nfaderup=80,0,90,10\nfaderdown=80,80,90,90\n"
         "hscroll=10,90,70,100\nfaderleft=0,90,10,100\nfaderright=70,90,80,100\n"
         "[Missing]\nDynamicVScroll.template=Nowhere\n"
         "[Without]\nplacement=0,0,100,100\noffset=0,0,0,0\nfaderup=80,0,90,10\n");
    const View view = Read("View");
    // The view record points at the very record the entry hands out for [Bar], not at a copy of
    // it.
    EXPECT_EQ(view.vertScrollBar, m_entry->GetTemplateRecord<tagsQNSBInitProperties>("Bar"));
    // Needed beside the comparison above, which would also hold if both pointers were null.
    EXPECT_NE(view.vertScrollBar, nullptr);
    EXPECT_EQ(view.horzScrollBar, nullptr) << "a label template is no scroll bar";
    EXPECT_TRUE(view.options & QNTLCV_OPT_SCROLLBARS);
    // Both words are checked for each style: the dynamic bar must set it in the word to add and
    // also keep it out of the word to remove.
    EXPECT_TRUE(view.styleAdd & QNTV_DYNAMIC_WINCONTROLS);
    EXPECT_FALSE(view.styleRemove & QNTV_DYNAMIC_WINCONTROLS);
    EXPECT_TRUE(view.exStyleAdd & QNTVX_CUSTOM_WINCONTROLS);
    EXPECT_FALSE(view.exStyleRemove & QNTVX_CUSTOM_WINCONTROLS);
    // The bar grows over its two buttons: 80,10,90,80 joined with 80,0,90,10 and 80,80,90,90 gives
    // 80,0,90,90.
    EXPECT_EQ(CRect(view.vertFader), CRect(80, 0, 90, 90));
    // 10,90,70,100 joined with its buttons gives 0,90,80,100. This happens although the horizontal
    // template gave no scroll bar record, so the key alone is enough.
    EXPECT_EQ(CRect(view.horiFader), CRect(0, 90, 80, 100));
    for (const RECT* button : {&view.btnUp, &view.btnDown, &view.btnLeft, &view.btnRight})
        EXPECT_TRUE(IsRectEmpty(button));

    const View missing = Read("Missing");
    // The bit says that a scroll bar key was present, not that a record was found, so code that
    // sees the bit must still test the pointer for null.
    EXPECT_TRUE(missing.options & QNTLCV_OPT_SCROLLBARS);
    EXPECT_EQ(missing.vertScrollBar, nullptr);
    const View without = Read("Without");
    EXPECT_EQ(without.options & QNTLCV_OPT_SCROLLBARS, 0u);
    // With no dynamic bar the button keeps its own frame.
    EXPECT_EQ(CRect(without.btnUp), CRect(80, 0, 90, 10));
}

TEST_F(ViewTemplates, PicturesHeaderFontsAndTheRemainingGroups)
{
    // The two pictures differ in size, so a width of 4 or 6 tells which one a slot received.
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    m_skin.Picture("b.bmp", 6, 6, RGB(2, 2, 2));
    Load("[general]\ndibStandard=a.bmp\ndib1=b.bmp\nhouse.name=Arial\nhouse.height=-13\n"
         "[Button]\ncontrolClass=CQN_UniButton\n"
         "[View]\nbaseTemplate=Button\nheaderQNTLCViewDib=dib1\nfont=house\nheaderFont.name=Arial\n"
         "headerPlacement=0,0,60,50\nheaderBorders=3,0,3,0\nheaderStates=4\n"
         "headerTextColor=1,2,3\nplacementParentClosed=0,0,9,9\n"
         "minimumMainSize=120,80\nforegroundCorners=5,6\nbigIconSize=48,40\nitemHeight=0\nchildIndent=12\n"
         "hFaderFlagsToAdd=WS_CHILD\nvFaderExFlagsToRemove=WS_VISIBLE\n"
         "[Plain]\nhFaderExFlagsToAdd=WS_CHILD\nitemHeight=17\n");
    // Filled directly and not through Read, because the record must hold values before the fill to
    // show which of them are replaced.
    View record;
    record.headerTextFormat = DT_LEFT;
    record.headerStates = 2;
    ASSERT_TRUE(Entry::FillQNTLCViewProps(m_entry.GetPtr(), "View", &record));
    ASSERT_NE(record.background[0], nullptr);
    // [View] does not name this picture; it comes from dibStandard in [general].
    EXPECT_EQ(record.background[0]->GetWidth(), 4);
    ASSERT_NE(record.headerPicture, nullptr);
    // Here the section names dib1, which [general] maps to the picture 6 pixels wide.
    EXPECT_EQ(record.headerPicture->GetWidth(), 6);
    EXPECT_EQ(record.background[1], nullptr) << "no pressed picture in general";
    // font=house is resolved through the house.* keys in [general], unlike a colour, for which
    // such a name is not looked up.
    EXPECT_STREQ(record.font.lfFaceName, "Arial");
    EXPECT_EQ(record.font.lfHeight, -13);
    EXPECT_STREQ(record.headerFont.lfFaceName, "Arial");
    EXPECT_EQ(CRect(record.headerBorders), CRect(3, 0, 3, 0));
    EXPECT_EQ(record.headerTextFormat, static_cast<DWORD>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS))
        << "the header's text format starts from its own default";
    EXPECT_EQ(record.headerStates, 4);
    EXPECT_EQ(record.headerTextColor, RGB(1, 2, 3));
    // The header colour bit is raised by the text colour alone, so a single slot can still hold
    // the marker while the bit is set.
    EXPECT_EQ(record.headerDividerColor, kNotSet);
    // One option bit covers both placements; the one without a key stays empty.
    EXPECT_EQ(CRect(record.collapsedPlacement), CRect(0, 0, 9, 9));
    EXPECT_TRUE(IsRectEmpty(&record.expandedPlacement));
    EXPECT_EQ(record.minMainWidth, 120);
    EXPECT_EQ(record.minMainHeight, 80);
    EXPECT_EQ(record.foregroundCorners.cx, 5);
    EXPECT_EQ(record.bigIconHeight, 40);
    EXPECT_EQ(record.childIndent, 12);
    // The second index separates flags to add (0) from flags to remove (1).
    EXPECT_EQ(record.faderFlags[1][0], static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(record.faderFlags[2][1], static_cast<DWORD>(WS_VISIBLE));
    EXPECT_EQ(record.options, QNTLCV_OPT_STYLE | QNTLCV_OPT_EXSTYLE | QNTLCV_OPT_FONT | QNTLCV_OPT_PARENTBUTTONS |
                                  QNTLCV_OPT_MINSIZE | QNTLCV_OPT_HEADERSKIN | QNTLCV_OPT_HEADERCOLORS |
                                  QNTLCV_OPT_HEADERFONT | QNTLCV_OPT_FADERFLAGS | QNTLCV_OPT_ROUNDCORNERS |
                                  QNTLCV_OPT_BIGICONSIZE | QNTLCV_OPT_INDENT)
        << "an item height of 0 keeps the view's own; the button base adds nothing";

    // The fader words are read only when "hFaderFlagsToAdd" is there.
    const View plain = Read("Plain");
    EXPECT_EQ(plain.faderFlags[0][0], 0u);
    EXPECT_EQ(plain.itemHeight, 17);
    // A height of 17 raises the item height bit, which the 0 in [View] did not.
    EXPECT_EQ(plain.options, QNTLCV_OPT_STYLE | QNTLCV_OPT_EXSTYLE | QNTLCV_OPT_ITEMHEIGHT);
}

TEST_F(ViewTemplates, PlacementShapesTheBackgroundOptions)
{
    Load("[general]\n[View]\nplacement=0,0,50,50\nborders=4,4,4,4\ngeneric.top=QNDIB_IMG_STRETCH\n");
    tagsQNGUIGenericOptions options;
    View record;
    // The caller lends the options object and the fill writes through the pointer, so it has to
    // outlive the record's use.
    record.backgroundOptions = &options;
    ASSERT_TRUE(Entry::FillQNTLCViewProps(m_entry.GetPtr(), "View", &record));
    EXPECT_EQ(CRect(options.borders), CRect(4, 4, 4, 4));
    // The section names none of these sides; left, right, bottom and center take their values from
    // the placement and borders, and generic.top then changes just the top.
    EXPECT_EQ(options.left, 4);
    EXPECT_EQ(options.right, 4);
    EXPECT_EQ(options.bottom, 2);
    EXPECT_EQ(options.center, 1);
    EXPECT_EQ(options.top, 1) << "the generic group is read last";
    EXPECT_EQ(CRect(record.backgroundPlacement), CRect(0, 0, 50, 50));
}

TEST_F(ViewTemplates, MissingArgumentsAreRefused)
{
    Load("[general]\n[View]\ntextColor=1,1,1\n");
    View record;
    EXPECT_FALSE(Entry::FillQNTLCViewProps(nullptr, "View", &record));
    EXPECT_FALSE(Entry::FillQNTLCViewProps(m_entry.GetPtr(), "", &record));
    EXPECT_FALSE(Entry::FillQNTLCViewProps(m_entry.GetPtr(), "View", nullptr));
    // The other overload takes a reader first, the record by reference and the entry last; a null
    // reader is refused even when an entry is given.
    EXPECT_FALSE(Entry::FillQNTLCViewProps(nullptr, "View", record, m_entry.GetPtr()));
    // The refused calls leave the record as it was.
    EXPECT_EQ(record.options, 0u);
    // Without an entry the section's keys are read, fonts aside.
    auto reader = skintest::ReaderOf("[View]\ntextColor=1,1,1\nfont.name=Arial\n");
    // The entry is optional in this overload, but the reader is not.
    ASSERT_TRUE(Entry::FillQNTLCViewProps(reader.get(), "View", record, nullptr));
    EXPECT_EQ(record.colors[0], RGB(1, 1, 1));
    EXPECT_EQ(record.options & QNTLCV_OPT_FONT, 0u);
}

// The record a template gives reaches a live view: its styles, colours and the drawn rows' background.
TEST_F(ViewTemplates, AViewTakesItsLookFromTheTemplate)
{
    Load("[general]\n[View]\ntextColor=200,10,10\nbackgroundColor=10,200,30\nselectedBkgColor=0,0,255,128\n"
         "flagsToAdd=QNTV_TVS_HASLINES\n");
    skintest::TestDialog parent;
    ASSERT_TRUE(parent.Open(CRect(50, 50, 350, 300)));
    CQN_QNTLCView view;
    // The window is created first, and the template record is applied to it afterwards.
    ASSERT_EQ(view.CreateWinStyle(&parent, RECT{10, 10, 250, 210}, 1, 2, 3, nullptr, nullptr), eQNTLCViewOK);
    View record = Read("View");
    ASSERT_EQ(view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_TEXT), RGB(200, 10, 10));
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_BKG), RGB(10, 200, 30));
    // Blue 255 lands in bits 16 to 23 and alpha 128 (0x80) in the top byte, giving 0x80FF0000.
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_SELBKG), 0x80FF0000u);
    auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(view.GetCWnd());
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->GetStyleFlags() & QNTV_TVS_HASLINES);
    // No key asks for this; it is the default removal that comes with a view template.
    EXPECT_FALSE(tree->GetStyleFlags() & QNTV_VARIABLEITEMHEIGHT);

    // The rows' background as the view draws it for its list box.
    qntest::TestDib dib(60, 40, 0);
    // Both rectangles span the whole 60 by 40 bitmap, which starts out as 0, so the green at its
    // centre can only come from OnDrawBG.
    tagDRAWSTRUCT draw = {sizeof(tagDRAWSTRUCT), dib.dc(), {0, 0, 60, 40}, {0, 0, 60, 40}, 1, nullptr};
    view.OnDrawBG(&draw);
    EXPECT_EQ(dib.Read().rgb(30, 20), qntest::Rgb(10, 200, 30));
    parent.DestroyWindow();
}

// A list box takes its view's look from a template: validity bits, packed colours, the frames laid out
// from "offset", the dynamic scroll bars' styles, and a painted list in the template's colours.
TEST_F(ViewTemplates, AListboxTakesItsViewsLookFromTheTemplate)
{
    Load("[general]\n"
         "[Bar]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT\nflags=QNSB_FLAG_VERTICAL\n"
         "[View]\ntextColor=200,10,10\nbackgroundColor=10,200,30\nselectedBkgColor=255,0,0,128\n"
         "flagsToAdd=QNTV_TVS_HASLINES\nDynamicVScroll.template=Bar\n"
         "placement=0,0,240,200\noffset=10,20,0,0\nvscroll=200,30,216,210\nfaderup=200,20,216,30\n"
         "faderdown=200,210,216,220\ntreelist=10,20,200,220\n");
    skintest::TestDialog parent;
    ASSERT_TRUE(parent.Open(CRect(50, 50, 350, 300)));
    CQN_QNTLCBaseListbox listbox;
    ASSERT_EQ(listbox.CreateWinStyle(&parent, 31, CRect(10, 10, 250, 210), 0, 0, 0), eQNTLCViewOK);
    // Missing pieces do nothing and still answer true.
    EXPECT_TRUE(Entry::InitializeThisControl(nullptr, m_entry.GetPtr(), "View"));
    EXPECT_TRUE(Entry::InitializeThisControl(&listbox, nullptr, "View"));
    EXPECT_TRUE(Entry::InitializeThisControl(&listbox, m_entry.GetPtr(), ""));
    EXPECT_EQ(listbox.GetColor(QNTLCV_COLOR_TEXT), GetSysColor(COLOR_WINDOWTEXT)) << "nothing applied yet";

    ASSERT_TRUE(Entry::InitializeThisControl(&listbox, m_entry.GetPtr(), "View"));
    EXPECT_EQ(listbox.GetColor(QNTLCV_COLOR_TEXT), RGB(200, 10, 10));
    EXPECT_EQ(listbox.GetColor(QNTLCV_COLOR_BKG), RGB(10, 200, 30));
    EXPECT_EQ(listbox.GetColor(QNTLCV_COLOR_SELBKG), 0x800000FFu) << "255,0,0,128 packs red low, alpha high";
    auto* tree = listbox.GetView()->GetTreeListCtrl();
    ASSERT_NE(tree, nullptr);
    const DWORD style = tree->GetStyleFlags();
    EXPECT_TRUE(style & QNTV_TVS_HASLINES);
    EXPECT_TRUE(style & QNTV_ENABLEKEYBOARD) << "every view template adds keyboard and mouse selection";
    EXPECT_TRUE(style & QNTV_MULTISELECT_MOUSE);
    EXPECT_FALSE(style & QNTV_VARIABLEITEMHEIGHT);
    EXPECT_TRUE(style & QNTV_DYNAMIC_WINCONTROLS) << "a dynamic bar moves its style to the words to add";
    // The frames are placed relative to "offset", then to the control's corner in its parent; the
    // dynamic bar covers its buttons' place.
    RECT window{};
    // GetWindowRect answers in screen coordinates, while the fader rectangle is in the parent's,
    // so the corner is mapped before it is subtracted. The count of 2 maps the RECT as two points.
    listbox.GetWindowRect(&window);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    CRect fader(listbox.GetView()->GetVFaderRect());
    fader.OffsetRect(-window.left, -window.top);
    // The bar joined with its buttons is 200,20,216,220; less the offset 10,20 that is
    // 190,0,206,200.
    EXPECT_EQ(fader, CRect(190, 0, 206, 200));

    // The painted list in the template's colours.
    for (const char* name : {"WWWW", "MMMM"})
        listbox.AddItem(new CQN_QNTLCViewItem(name));
    const qntest::Image32 image = qntest::RenderClient(listbox.GetSafeHwnd(), 0);
    RECT row{};
    ASSERT_TRUE(listbox.GetItemRect(listbox.GetFirstItem(nullptr), &row));
    // One pixel of the exact text colour in the first row is enough, since smoothed glyph edges
    // mix with the background.
    bool text = false;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right; ++x)
            text = text || image.rgb(x, y) == qntest::Rgb(200, 10, 10);
    EXPECT_TRUE(text);
    const RECT area = listbox.GetListRect();
    // Near the bottom right corner, away from the two short texts, the plain background must show.
    // The right and bottom edges are exclusive, so 3 less stays inside.
    EXPECT_EQ(image.rgb(area.right - 3, area.bottom - 3), qntest::Rgb(10, 200, 30));
    listbox.DestroyWindow();
    parent.DestroyWindow();
}
