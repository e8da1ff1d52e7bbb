// The common steps of creation through a create-default function written as the controls write
// theirs, the step bits of every record and the other option and flag constants against the
// vocabulary, and the defaults of the records defined with them.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "ControlsTestSupport.h"
#include "IQNAnimatedIcon.h"
#include "QNControlCreation.h"
#include "QNGUIGenericOptions.h"
#include "QNStringAndIntTable.h"
#include "QN_DIBTypes.h"

using ctltest::ProbeControl;
using ctltest::RecordingDialog;

namespace
{
// A record head as the label's record has it.
struct ProbeRecord
{
    // With no bit set, no creation step is selected, so a default record leaves the control
    // without a window.
    DWORD options = 0;
    DWORD style = 0;
    RECT rect = {0, 0, 0, 0};
    DWORD exStyle = 0;
};

// Returns 0 for a null parent or record before the control is touched, and 0 again when a step
// fails. The control counts as initialised only on the path that returns 1. Passing another step
// table changes what the bits in options mean.
int CreateDefaultProbe(ProbeControl& control, CWnd* parent, UINT id, const ProbeRecord* record,
                       const SQNCreationSteps& steps = qngui::creation::Static)
{
    if (!parent || !record)
        return 0;
    if (!QNGUI_ApplyCreationSteps(&control, parent, id, record->options, record->style, record->rect, record->exStyle,
                                  steps, "STATIC"))
        return 0;
    // Must stay behind the steps: a failed creation has to leave IsInitialized at 0. It also runs
    // when no step was selected, so a control without a window can still be initialised.
    control.OnControlInitialized();
    return 1;
}

// Each test gets a fresh fixture. Members are destroyed in reverse order, so the control goes
// before the dialog that is its parent; keep the dialog declared first.
class Creation : public ::testing::Test
{
  protected:
    RecordingDialog dialog{0, 200, 120};
    ProbeControl control;
    ProbeRecord record;
};
} // namespace

TEST_F(Creation, ADefaultRecordOnlyInitialises)
{
    EXPECT_EQ(CreateDefaultProbe(control, &dialog, 7, &record), 1);
    EXPECT_EQ(control.m_hWnd, nullptr) << "no window is made";
    EXPECT_EQ(control.IsInitialized.Get(), 1);
    EXPECT_EQ(CreateDefaultProbe(control, nullptr, 7, &record), 0);
    EXPECT_EQ(CreateDefaultProbe(control, &dialog, 7, nullptr), 0);
    // The options are 0 here, so no step would run; the null control alone must give 0.
    EXPECT_EQ(QNGUI_ApplyCreationSteps(nullptr, &dialog, 7, 0, 0, record.rect, 0, qngui::creation::Static, "STATIC"), 0);
}

TEST_F(Creation, SubclassingNeedsTheItem)
{
    // Under the Static steps 0x1 is the subclass bit. No child with id 42 exists yet, so the step
    // has nothing to attach to and the call gives 0.
    record.options = 0x1;
    EXPECT_EQ(CreateDefaultProbe(control, &dialog, 42, &record), 0);
    EXPECT_EQ(control.m_hWnd, nullptr);
    EXPECT_EQ(control.IsInitialized.Get(), 0) << "nothing after a failed step";

    // Made with the raw API, so no MFC object is attached to the window and the control can
    // subclass it. For a child window the menu argument carries the control id, here 42, which the
    // step looks up.
    const HWND item = ::CreateWindowExA(0, "STATIC", "item text", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 4, 5, 30, 20,
                                        dialog.m_hWnd, reinterpret_cast<HMENU>(42), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CreateDefaultProbe(control, &dialog, 42, &record), 1);
    EXPECT_EQ(control.m_hWnd, item);
    EXPECT_STREQ(control.InternText.Get(), "item text") << "the window base read the item";
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(4, 5));
}

TEST_F(Creation, CreatingAddingTheExtendedStyleAndMoving)
{
    // Create, extended style and move together: under the Static steps these are 0x2, 0x4 and 0x8.
    record.options = 0x2 | 0x4 | 0x8;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    // A RECT holds edges, not a size: 60 - 10 and 50 - 20 give the 50 by 30 checked below.
    record.rect = {10, 20, 60, 50};
    record.exStyle = WS_EX_STATICEDGE;
    ctltest::PropertyRecorder recorder;
    control.registerListener(&recorder, 0);
    ASSERT_EQ(CreateDefaultProbe(control, &dialog, 9, &record), 1);
    ASSERT_NE(control.m_hWnd, nullptr);
    EXPECT_EQ(control.GetDlgCtrlID(), 9);
    EXPECT_EQ(control.GetParent(), &dialog);
    EXPECT_NE(control.GetExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_NE(control.GetStyle() & SS_NOTIFY, 0u);
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(10, 20));
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(50, 30));
    EXPECT_EQ(control.GetNotifyCtrlID(), -1) << "the control id is the control's own business";
    // The recorder is local to this test while the control belongs to the fixture and outlives it,
    // so the listener is removed before the recorder is destroyed.
    control.unregisterListener(&recorder);

    // A record without an extended-style step ignores the bit that would be one elsewhere.
    ProbeControl knobLike;
    ProbeRecord knobRecord;
    // Just the create bit is set. The record still carries an extended style, so the check below
    // shows that the Knob steps do not pass it on to the new window.
    knobRecord.options = 0x2;
    knobRecord.style = WS_CHILD;
    knobRecord.exStyle = WS_EX_CLIENTEDGE;
    knobRecord.rect = {0, 0, 10, 10};
    ASSERT_EQ(CreateDefaultProbe(knobLike, &dialog, 10, &knobRecord, qngui::creation::Knob), 1);
    EXPECT_EQ(knobLike.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

TEST_F(Creation, MovingThroughThePropertiesAnnouncesWithoutPainting)
{
    // The window is made directly rather than through the record, so that the record below
    // performs nothing but the move.
    ASSERT_TRUE(control.CreateOn(&dialog, 11, CRect(0, 0, 20, 20)));
    // Flushes the first paint now; otherwise it would arrive after the count is taken and look
    // like a paint caused by the move.
    control.UpdateWindow();
    ctltest::PropertyRecorder recorder;
    control.registerListener(&recorder, 0);
    const int paints = control.paints;
    record.options = 0x8;
    record.rect = {30, 35, 90, 55};
    ASSERT_EQ(CreateDefaultProbe(control, &dialog, 11, &record), 1);
    // Gives a paint that the move may have queued the chance to arrive before the counts are
    // compared.
    qntest::PumpMessages(30);
    // The comparison fixes the order and the number: position first, then size, one announcement
    // each.
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{QNPROPERTY_POSITION, QNPROPERTY_SIZE}));
    EXPECT_EQ(control.paints, paints);
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(30, 35));
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(60, 20));
    control.unregisterListener(&recorder);

    // A record that moves with SetWindowPos moves any window.
    CWnd plain;
    // A plain CWnd has no Position or Size property, so this move cannot go through them.
    ASSERT_TRUE(plain.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &dialog, 12));
    // The same 0x4 that adds the extended style under the Static steps moves the window under the
    // Edit steps; a bit has no meaning without its table.
    ASSERT_EQ(QNGUI_ApplyCreationSteps(&plain, &dialog, 12, 0x4, 0, RECT{7, 8, 27, 18}, 0, qngui::creation::Edit,
                                       "EDIT"),
              1);
    CRect where;
    plain.GetWindowRect(&where);
    // GetWindowRect answers in screen coordinates, while the record's rectangle is relative to the
    // dialog's client area.
    dialog.ScreenToClient(&where);
    EXPECT_EQ(where, CRect(7, 8, 27, 18));
}

TEST_F(Creation, SwappedBitsAndTheRecordsThatKeepAWindow)
{
    // The colour wheel creates with 0x1.
    record.options = 0x1;
    record.style = WS_CHILD;
    record.rect = {0, 0, 10, 10};
    ASSERT_EQ(CreateDefaultProbe(control, &dialog, 13, &record, qngui::creation::ColorWheel), 1);
    ASSERT_NE(control.m_hWnd, nullptr);

    // The date-time and colour-table records skip both steps for an object with a window, create with
    // the extended style and subclass without looking the item up.
    const HWND own = control.m_hWnd;
    // Id 14 differs from the 13 the window was created with. That does not matter, because the
    // object already has a window and 0x4 has only to move it.
    ASSERT_EQ(QNGUI_ApplyCreationSteps(&control, &dialog, 14, 0x1 | 0x4, WS_CHILD, RECT{3, 3, 13, 13}, 0,
                                       qngui::creation::DateTime, "STATIC"),
              1);
    EXPECT_EQ(control.m_hWnd, own);
    CRect where;
    control.GetWindowRect(&where);
    dialog.ScreenToClient(&where);
    EXPECT_EQ(where, CRect(3, 3, 13, 13)) << "moved all the same";

    ProbeControl table;
    // No separate bit is set for the extended style: with the ColorTable steps the create bit 0x1
    // is enough for it to reach the window.
    ASSERT_EQ(QNGUI_ApplyCreationSteps(&table, &dialog, 15, 0x1, WS_CHILD, RECT{0, 0, 8, 8}, WS_EX_STATICEDGE,
                                       qngui::creation::ColorTable, "STATIC"),
              1);
    EXPECT_NE(table.GetExStyle() & WS_EX_STATICEDGE, 0u);
    ProbeControl missing;
    // Under the ColorTable steps 0x2 subclasses. Nothing on the dialog has id 99, so the failure
    // has to come back as 0 although no lookup was made beforehand.
    EXPECT_EQ(QNGUI_ApplyCreationSteps(&missing, &dialog, 99, 0x2, 0, RECT{0, 0, 8, 8}, 0, qngui::creation::ColorTable,
                                       "STATIC"),
              0)
        << "no such item: the subclassing itself fails";
}

TEST(CreationConstants, EqualTheirVocabularyRows)
{
    struct Row
    {
        const char* name;
        // Wide enough for signed and unsigned 32-bit constants alike, so one table can hold the
        // step bits and the flags.
        long long value;
    };
    namespace c = qngui::creation;
    // Pairs the text name with the compiled constant. A step bit changed on one side only makes
    // its row fail, so both sides have to be edited together.
    const Row rows[] = {
        {"QNB_OPT_SUBCLASS", c::Button.subclass},       {"QNB_OPT_CREATE", c::Button.create},
        {"QNB_OPT_STYLEEX", c::Button.styleEx},         {"QNB_OPT_MOVEWINDOW", c::Button.moveWindow},
        {"QNS_OPT_SUBCLASS", c::Static.subclass},       {"QNS_OPT_CREATE", c::Static.create},
        {"QNS_OPT_MOVEWINDOW", c::Static.moveWindow},   {"QNF_OPT_SUBCLASS", c::Fader.subclass},
        {"QNF_OPT_CREATE", c::Fader.create},            {"QNF_OPT_STYLEEX", c::Fader.styleEx},
        {"QNF_OPT_MOVEWINDOW", c::Fader.moveWindow},    {"QNK_OPT_SUBCLASS", c::Knob.subclass},
        {"QNK_OPT_CREATE", c::Knob.create},             {"QNK_OPT_MOVEWINDOW", c::Knob.moveWindow},
        {"QNPM_OPT_SUBCLASS", c::PeakMeter.subclass},   {"QNPM_OPT_CREATE", c::PeakMeter.create},
        {"QNPM_OPT_MOVEWINDOW", c::PeakMeter.moveWindow}, {"QNPF_OPT_SUBCLASS", c::PointField.subclass},
        {"QNPF_OPT_CREATE", c::PointField.create},      {"QNPF_OPT_MOVEWINDOW", c::PointField.moveWindow},
        {"QNSB_OPT_SUBCLASS", c::ScrollBar.subclass},   {"QNSB_OPT_CREATE", c::ScrollBar.create},
        {"QNSB_OPT_MOVEWINDOW", c::ScrollBar.moveWindow}, {"QNCW_OPT_SUBCLASS", c::ColorWheel.subclass},
        {"QNCW_OPT_CREATE", c::ColorWheel.create},      {"QNCW_OPT_MOVEWINDOW", c::ColorWheel.moveWindow},
        {"QNFTC_OPTION_SUBCLASS", c::ColorTable.subclass}, {"QNFTC_OPTION_CREATE", c::ColorTable.create},
        {"QNFTC_OPTION_MOVEWINDOW", c::ColorTable.moveWindow}, {"QNE_OPT_SUBCLASS", c::Edit.subclass},
        {"QNE_OPT_CREATE", c::Edit.create},             {"QNE_OPT_MOVEWINDOW", c::Edit.moveWindow},
        {"QNCB_OPT_SUBCLASS", c::ComboBox.subclass},    {"QNCB_OPT_CREATE", c::ComboBox.create},
        {"QNCB_OPT_MOVEWINDOW", c::ComboBox.moveWindow}, {"QNCOLF_OPT_SUBCLASS", c::ColorFrame.subclass},
        {"QNCOLF_OPT_CREATE", c::ColorFrame.create},    {"QNCOLF_OPT_MOVEWINDOW", c::ColorFrame.moveWindow},
        {"QNSP_OPT_SUBCLASS", c::SpinButton.subclass},  {"QNSP_OPT_CREATE", c::SpinButton.create},
        {"QNSP_OPT_MOVEWINDOW", c::SpinButton.moveWindow}, {"QNDTC_OPTION_SUBCLASS", c::DateTime.subclass},
        {"QNDTC_OPTION_CREATE", c::DateTime.create},    {"QNDTC_OPTION_MOVEWINDOW", c::DateTime.moveWindow},
        {"QNL_OPT_SUBCLASS", c::ListBox.subclass},      {"QNL_OPT_CREATE", c::ListBox.create},
        {"QNL_OPT_MOVEWINDOW", c::ListBox.moveWindow},  {"QNRE_OPT_SUBCLASS", c::RichEdit.subclass},
        {"QNRE_OPT_CREATE", c::RichEdit.create},        {"QNRE_OPT_MOVEWINDOW", c::RichEdit.moveWindow},
        {"QNICON_FLG_DRAW_TRANSPARENT", QNICON_FLG_DRAW_TRANSPARENT},
        {"QNICON_FLG_DRAW_PERPIXELALPHA", QNICON_FLG_DRAW_PERPIXELALPHA},
        {"QNDIB_IMG_FLAG_NONE", QNDIB_IMG_FLAG_NONE},   {"QNDIB_IMG_FLAG_TRANSPARENT", QNDIB_IMG_FLAG_TRANSPARENT},
        {"QNDIB_IMG_NOSTRETCH", QNDIB_IMG_NOSTRETCH},   {"QNDIB_IMG_STRETCH", QNDIB_IMG_STRETCH},
        {"QNDIB_IMG_TILEX", QNDIB_IMG_TILEX},           {"QNDIB_IMG_TILEY", QNDIB_IMG_TILEY},
        {"QNDIB_IMG_SPARE", QNDIB_IMG_SPARE},
    };
    CQNStringAndIntTable vocabulary;
    // A failed expectation does not stop the loop, so one run names every row that disagrees.
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
    // The label's extended-style step has a bit but no name.
    EXPECT_EQ(qngui::creation::Static.styleEx, 0x4u);
}

TEST(CreationConstants, RecordsDefinedWithTheProtocolHaveTheirDefaults)
{
    // A const object without an initialiser compiles only if its type sets its own members, so
    // these checks read real defaults and not leftover memory.
    const tagsQNGUIGenericOptions options;
    EXPECT_EQ(options.type, 0);
    EXPECT_EQ(options.flags, 0u);
    EXPECT_TRUE(IsRectEmpty(&options.source) && IsRectEmpty(&options.inner) && IsRectEmpty(&options.borders));
    // The OR of the five values is 0 only when each of them is 0, so one check covers them all.
    EXPECT_EQ(options.left | options.top | options.right | options.bottom | options.center, 0);
    EXPECT_EQ(options.quality, 1);
    EXPECT_EQ(options.ROP, 0xCC0020u);
    EXPECT_EQ(options.transparency, 0xFF00FFu);
    EXPECT_EQ(options.centerColor, 0xFFFFFFFFu);
    EXPECT_EQ(options.alpha, 255);

    // Const for the same reason as the options above: the values must come from the type itself.
    const QNGUI_INFO_ICONANIMATION animation;
    EXPECT_EQ(animation.nFirst, 0u);
    EXPECT_EQ(animation.nLast, 0u);
    EXPECT_EQ(animation.nCycles, 0);
    EXPECT_EQ(animation.nHold, 0);
    EXPECT_EQ(animation.nInterval, 30);
}
