// Every name of the framed panel's, the spin's and the date-time picker's flag and option words
// equals its row of the library's vocabulary, so that skin files may name it.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNCOLFInitProperties.h"
#include "QNDTCInfoCreate.h"
#include "QNSPInitProperties.h"
#include "QNStringAndIntTable.h"

// Guards two agreements between the control headers and the code that relies on their names or
// defaults. One test looks up each listed constant by its own spelling in a string table and
// compares the result with the compiled value. The other default-constructs one record for each of
// the three controls and checks chosen fields. The tests share no state, and neither creates a
// window.
TEST(PanelConstants, EqualTheirVocabularyRows)
{
    struct Row
    {
        const char* name;
        int value;
    };
// One argument gives both halves of a row: #name keeps the spelling, even for a macro, while the
// second use yields its value. The cast brings enum and unsigned values to the int field.
#define QN_ROW(name) Row{#name, static_cast<int>(name)}
    const Row rows[] = {
        QN_ROW(QNCOLF_OPT_NONE), QN_ROW(QNCOLF_OPT_SUBCLASS), QN_ROW(QNCOLF_OPT_CREATE), QN_ROW(QNCOLF_OPT_MOVEWINDOW),
        QN_ROW(QNCOLF_OPT_INIT), QN_ROW(QNCOLF_OPT_SETFLAGS), QN_ROW(QNCOLF_OPT_GRAPHIC), QN_ROW(QNCOLF_OPT_PREGENERIC),
        QN_ROW(QNCOLF_OPT_GRAPHICS), QN_ROW(QNCOLF_OPT_PREGENERICSTRUCT), QN_ROW(QNCOLF_OPT_GENERICOPTIONS),
        QN_ROW(QNCOLF_OPT_FRAMECOLOR), QN_ROW(QNCOLF_OPT_BKGCOLOR), QN_ROW(QNCOLF_OPT_TEXTOFFSET),
        QN_ROW(QNCOLF_OPT_SETFONT), QN_ROW(QNCOLF_OPT_CAPTIONHEIGHT), QN_ROW(QNCOLF_OPT_CAPTIONWIDTH),
        QN_ROW(QNCOLF_OPT_DRAWTEXTFORMAT), QN_ROW(QNCOLF_OPT_FRAMEMARGINS), QN_ROW(QNCOLF_OPT_SETTEXT),
        QN_ROW(QNCOLF_OPT_TRANSPARENCY),
        QN_ROW(QNCOLF_FLG_NONE), QN_ROW(QNCOLF_FLG_RESIZE), QN_ROW(QNCOLF_FLG_SIMPLE), QN_ROW(QNCOLF_FLG_SOLID),
        QN_ROW(QNCOLF_FLG_GRAPHIC), QN_ROW(QNCOLF_FLG_EXTENDEDDESIGN), QN_ROW(QNCOLF_FLG_GENERICDRAWING),
        QN_ROW(QNCOLF_FLG_CLIPPING), QN_ROW(QNCOLF_FLG_CLIPSIBLINGS), QN_ROW(QNCOLF_FLG_NOTIFY_CAPTIONCLICKED),
        QN_ROW(QNCOLF_FLG_NOCAPTION), QN_ROW(QNCOLF_FLG_AS_LINE), QN_ROW(QNCOLF_FLG_DRAWTRANSPARENT),
        QN_ROW(QNSP_OPT_NONE), QN_ROW(QNSP_OPT_SUBCLASS), QN_ROW(QNSP_OPT_CREATE), QN_ROW(QNSP_OPT_MOVEWINDOW),
        QN_ROW(QNSP_OPT_INIT), QN_ROW(QNSP_OPT_SETDIBS), QN_ROW(QNSP_FLAG_NONE), QN_ROW(QNSP_FLAG_OWNERDRAWN),
        QN_ROW(QNSP_FLAG_NOOVERLAP),
        QN_ROW(QNDTC_OPTION_NONE), QN_ROW(QNDTC_OPTION_CREATE), QN_ROW(QNDTC_OPTION_SUBCLASS),
        QN_ROW(QNDTC_OPTION_MOVEWINDOW), QN_ROW(QNDTC_OPTION_INIT), QN_ROW(QNDTC_OPTION_SETFONT),
        QN_ROW(QNDTC_OPTION_BACKGROUND), QN_ROW(QNDTC_OPTION_NONCLIENTEDGE), QN_ROW(QNDTC_FLAG_NONE),
        QN_ROW(QNDTC_FLAG_CUSTOMDROPDOWN), QN_ROW(QNDTC_FLAG_CUSTOMSPIN),
    };
#undef QN_ROW
    CQNStringAndIntTable vocabulary;
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs.
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
}

// Fresh records hold the defaults the designer and the templates start from.
TEST(PanelConstants, FreshRecordsHoldTheirDefaults)
{
    // A const object without an initialiser compiles only when its type sets its own starting
    // values.
    const tagsQNCOLFInitProperties panel;
    EXPECT_EQ(0u, panel.options);
    EXPECT_EQ(1, panel.genericOptions.quality);
    EXPECT_EQ(DWORD(SRCCOPY), panel.genericOptions.ROP);
    // 0xFF00FF is red 255, green 0, blue 255.
    EXPECT_EQ(COLORREF(0xFF00FF), panel.genericOptions.transparency);
    EXPECT_EQ(255, panel.genericOptions.alpha);
    const tagsQNSPInitProperties spin;
    // The OR is zero only when both words are zero.
    EXPECT_EQ(0u, spin.options | spin.flags);
    EXPECT_EQ(nullptr, spin.pictures[QNSP_PART_DOWN_HILITE]);
    const tagsQNDTCInfoCreate picker;
    EXPECT_EQ(101u, picker.id);
    EXPECT_EQ(10, picker.rect.right);
    EXPECT_EQ(10, picker.rect.bottom);
    EXPECT_EQ(DWORD(SRCCOPY), picker.backgroundOptions.ROP);
    EXPECT_EQ(COLORREF(QNDIB_NO_CENTER_COLOR), picker.backgroundOptions.centerColor);
}
