// Combined faders and their group with real faders, numeric edits and labels in a dialog: the value
// carried both ways by the linear conversion, the host's message and callback, saved ranges and
// positions, enabled state and focus following the active edit, the group switching its faders and
// lighting its labels, and edits that stop reaching a destroyed fader.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "QN_CombiFader.h"
#include "QN_CombiFaderGroup.h"
#include "QN_Edit.h"
#include "QN_Static.h"
#include "QNStringAndIntTable.h"

#include <gtest/gtest.h>

using edittest::PumpLayer;
using edittest::TextOf;

namespace
{
constexpr int kGain = 11, kPan = 12, kOtherGain = 13, kOtherPan = 14, kLate = 15;
constexpr int kFader = 21, kOtherFader = 22, kGroup = 30, kGainLabel = 31, kPanLabel = 32;

// A dialog that answers the combined fader's update message as a test says.
class UpdateHost : public edittest::HostDialog
{
  public:
    std::vector<tagSQNCFUpdateInfo> updates;
    WPARAM lastWParam = 0;
    bool handle = false;
    int handledPosition = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QNWM_COMBIFADER_UPDATE)
        {
            auto* info = reinterpret_cast<tagSQNCFUpdateInfo*>(lParam);
            lastWParam = wParam;
            updates.push_back(*info);
            if (handle)
            {
                info->handled = 1;
                info->position = handledPosition;
                info->value = 0.5f;
            }
            return 0;
        }
        return edittest::HostDialog::WindowProc(message, wParam, lParam);
    }
};

std::vector<tagSQNCFUpdateInfo> g_callbackUpdates;
CWnd* g_callbackParent = nullptr;
void RecordUpdate(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    EXPECT_EQ(message, QNWM_COMBIFADER_UPDATE);
    EXPECT_EQ(HIWORD(wParam), 100);
    g_callbackParent = parent;
    g_callbackUpdates.push_back(*reinterpret_cast<tagSQNCFUpdateInfo*>(lParam));
}

class CombiFader : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.GetSafeHwnd());
        other.Create(edittest::kEditStyle, CRect(200, 150, 300, 170), &host, 99);
    }

    // A numeric edit with limits minimum ... maximum at row `row`.
    CQN_Edit& AddEdit(int id, float minimum, float maximum, int row)
    {
        edits.push_back(std::make_unique<CQN_Edit>());
        CQN_Edit& edit = *edits.back();
        EXPECT_TRUE(edit.Create(edittest::kEditStyle, CRect(10 + 90 * (row / 3), 10 + 28 * (row % 3), 90 + 90 * (row / 3),
                                                            32 + 28 * (row % 3)),
                                &host, UINT(id)));
        edit.Init(0.01f, maximum, minimum, QNE_FLOAT_EDIT, nullptr, 0);
        return edit;
    }
    void MakeFader(CQN_CombiFader& fader, int id, int x)
    {
        ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(x, 100, x + 20, 180), &host, UINT(id)));
        fader.Init(id, 100, 0, 0, &host, 0, 0, 1);
    }
    // Sets the edit's text and takes the focus away, as a user who types and leaves.
    void TypeAndLeave(CQN_Edit& edit, const char* text)
    {
        edit.SetFocus();
        PumpLayer();
        edit.SetWindowText(text);
        other.SetFocus();
        PumpLayer();
    }

    UpdateHost host;
    CEdit other;
    std::vector<std::unique_ptr<CQN_Edit>> edits;
};
} // namespace

TEST(CombiFaderRecords, TheUpdateRecordAndTheFlagsAreTheHostsAndTheVocabularys)
{
    EXPECT_EQ(sizeof(tagSQNCFUpdateInfo), 24u);
    CQNStringAndIntTable vocabulary;
    EXPECT_EQ(vocabulary.Lookup("QNCF_XFLG_NOUPDATE"), int(QNCF_XFLG_NOUPDATE));
    EXPECT_EQ(vocabulary.Lookup("QNCF_XFLG_UPDATEMESSAGE"), int(QNCF_XFLG_UPDATEMESSAGE));
    CQN_CombiFader fader;
    EXPECT_TRUE(fader.IsKindOf(RUNTIME_CLASS(CQN_Fader)));
    EXPECT_EQ(fader.RegisterEdit(kGain, 0, 100, 0, nullptr), 0) << "no window, no parent";
    EXPECT_EQ(fader.GetActiveEdit(), 0);
    EXPECT_EQ(fader.GetCFEdit(0), nullptr);
}

TEST_F(CombiFader, TheValueIsCarriedBothWaysByTheLinearConversion)
{
    CQN_Edit& gain = AddEdit(kGain, 0.0f, 1.0f, 0);
    CQN_Edit& level = AddEdit(kPan, 0.0f, 100.0f, 1);
    CQN_CombiFader fader;
    MakeFader(fader, kFader, 250);
    EXPECT_EQ(fader.RegisterEdit(0, 0, 100, 0, nullptr), 0);
    EXPECT_EQ(fader.RegisterEdit(kOtherGain, 0, 100, 0, nullptr), 0) << "no such edit";
    EXPECT_EQ(fader.RegisterEdit(kFader, 0, 100, 0, nullptr), 0) << "not an edit";
    ASSERT_EQ(fader.RegisterEdit(kGain, 0, 100, 0, nullptr), 1);
    ASSERT_EQ(fader.RegisterEdit(kPan, 10, 110, 10, nullptr), 1);
    fader.SetActiveEdit(kGain);
    EXPECT_EQ(fader.GetActiveEdit(), kGain);
    EXPECT_FLOAT_EQ(gain.GetLevelRange(), 100.0f);

    // Typing alone does not move the fader; leaving the edit does.
    gain.SetFocus();
    PumpLayer();
    edittest::Type(gain.m_hWnd, "0.25");
    EXPECT_EQ(fader.GetThumbPos(), 0);
    other.SetFocus();
    PumpLayer();
    EXPECT_EQ(fader.GetThumbPos(), 25);
    EXPECT_FLOAT_EQ(gain.GetLevelValue(), 25.0f);

    // The fader moved: the active edit shows the value in its format and tells its parent.
    host.Clear();
    fader.SetThumbPos(40, 1, 1);
    EXPECT_EQ(std::string(TextOf(gain)), "0.40");
    EXPECT_GE(host.Count(kGain, EN_CHANGE), 1);

    // Range 10 ... 110 with limits 0 ... 100: the fader at 60 is the value 50 and the level 50.
    fader.SetActiveEdit(kPan);
    fader.SetThumbPos(60, 1, 1);
    EXPECT_EQ(std::string(TextOf(level)), "50.00");
    EXPECT_FLOAT_EQ(level.GetLevelValue(), 50.0f);
    // A value past the limits puts the fader at the end of its range.
    TypeAndLeave(level, "250");
    fader.SetActiveEdit(kGain);
    fader.SetActiveEdit(kPan);
    EXPECT_EQ(fader.GetThumbPos(), 110);
}

// An edit without an upper limit may hold any number: the fader goes to the end of its range for a
// huge one and stays where it is for a text that is not a finite number.
TEST_F(CombiFader, HugeAndNonFiniteValuesKeepTheFaderInItsRange)
{
    CQN_Edit& level = AddEdit(kGain, 0.0f, QNE_NO_LIMIT, 0);
    CQN_CombiFader fader;
    MakeFader(fader, kFader, 250);
    fader.setExtendedFlags(fader.getExtendedFlags() | QNCF_XFLG_UPDATEMESSAGE);
    ASSERT_EQ(fader.RegisterEdit(kGain, 10, 110, 10, nullptr), 1);
    fader.SetActiveEdit(kGain);
    const struct
    {
        const char* text;
        int position; // from 60
    } cases[] = {{"1e30", 110}, {"-1e30", 10}, {"nan", 60}, {"inf", 60}, {"75000", 85}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        TypeAndLeave(level, "50000");
        ASSERT_EQ(fader.GetThumbPos(), 60);
        host.updates.clear();
        TypeAndLeave(level, c.text);
        ASSERT_FALSE(host.updates.empty());
        const bool notFinite = std::any_of(host.updates.begin(), host.updates.end(),
                                           [](const tagSQNCFUpdateInfo& u) { return !std::isfinite(u.value); });
        EXPECT_EQ(notFinite, c.position == 60) << "the text is read as it stands";
        EXPECT_EQ(fader.GetThumbPos(), c.position);
        EXPECT_FLOAT_EQ(level.GetLevelValue(), float(c.position - 10));
    }
}

TEST_F(CombiFader, TheHostIsAskedByMessageOrCallbackAndMayTakeOver)
{
    CQN_Edit& gain = AddEdit(kGain, 0.0f, 1.0f, 0);
    AddEdit(kPan, 0.0f, 1.0f, 1);
    CQN_CombiFader fader;
    MakeFader(fader, kFader, 250);
    g_callbackUpdates.clear();
    ASSERT_EQ(fader.RegisterEdit(kGain, 0, 100, 0, RecordUpdate), 1);
    ASSERT_EQ(fader.RegisterEdit(kPan, 0, 100, 0, nullptr), 1);
    fader.SetActiveEdit(kGain);

    // The callback hears each update with the parent and the record.
    g_callbackUpdates.clear();
    fader.SetThumbPos(30, 1, 1);
    ASSERT_EQ(g_callbackUpdates.size(), 1u);
    EXPECT_EQ(g_callbackParent, &host);
    EXPECT_EQ(g_callbackUpdates[0].handled, 0);
    EXPECT_EQ(g_callbackUpdates[0].faderId, kFader);
    EXPECT_EQ(g_callbackUpdates[0].direction, 0);
    EXPECT_EQ(g_callbackUpdates[0].editId, kGain);
    EXPECT_EQ(g_callbackUpdates[0].position, 30);
    EXPECT_TRUE(host.updates.empty());

    // With the message flag the parent is asked instead, synchronously.
    fader.setExtendedFlags(fader.getExtendedFlags() | QNCF_XFLG_UPDATEMESSAGE);
    g_callbackUpdates.clear();
    TypeAndLeave(gain, "0.8");
    ASSERT_FALSE(host.updates.empty());
    EXPECT_TRUE(g_callbackUpdates.empty());
    EXPECT_EQ(host.lastWParam, WPARAM(MAKEWPARAM(kFader, 100)));
    EXPECT_EQ(host.updates.back().direction, 1);
    EXPECT_FLOAT_EQ(host.updates.back().value, 0.8f);
    EXPECT_EQ(fader.GetThumbPos(), 80);

    // A receiver that handles the update decides the position, whatever the text says.
    host.handle = true;
    host.handledPosition = 7;
    TypeAndLeave(gain, "0.9");
    EXPECT_EQ(fader.GetThumbPos(), 7);
    host.handledPosition = 500;
    TypeAndLeave(gain, "0.1");
    EXPECT_EQ(fader.GetThumbPos(), 100) << "limited to the range";

    // No update at all: neither follows the other.
    host.handle = false;
    fader.setExtendedFlags(fader.getExtendedFlags() | QNCF_XFLG_NOUPDATE);
    host.updates.clear();
    const std::string before(TextOf(gain));
    fader.SetThumbPos(20, 1, 1);
    EXPECT_EQ(std::string(TextOf(gain)), before);
    TypeAndLeave(gain, "0.6");
    EXPECT_EQ(fader.GetThumbPos(), 20);
    EXPECT_TRUE(host.updates.empty());
}

TEST_F(CombiFader, EachEditKeepsItsRangePositionAndLastValue)
{
    AddEdit(kGain, 0.0f, 100.0f, 0);
    AddEdit(kPan, -50.0f, 50.0f, 1);
    CQN_CombiFader fader;
    MakeFader(fader, kFader, 250);
    ASSERT_EQ(fader.RegisterEdit(kGain, 0, 100, 50, nullptr), 1);
    ASSERT_EQ(fader.RegisterEdit(kPan, -50, 50, 5, nullptr), 1);
    fader.SetActiveEdit(kGain);
    EXPECT_EQ(fader.GetLastPos(), 50) << "the gain edit's last value";
    fader.SetThumbPos(30, 1, 1);
    fader.SetActiveEdit(kPan);
    int index = -1;
    const tagSQNCFEdit* gainRecord = fader.GetCFEdit(kGain, &index);
    ASSERT_NE(gainRecord, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(gainRecord->savedPosition, 30);
    EXPECT_EQ(gainRecord->lastValue, 50);
    EXPECT_EQ(fader.GetLastPos(), 5) << "the pan edit's last value";
    EXPECT_EQ(fader.GetMinPos(), -50);
    EXPECT_EQ(fader.GetMaxPos(), 50);
    EXPECT_EQ(fader.GetThumbPos(), 0) << "the fader follows the pan edit's text";

    fader.SetActiveEdit(kGain);
    EXPECT_EQ(fader.GetMinPos(), 0);
    EXPECT_EQ(fader.GetMaxPos(), 100);
    EXPECT_EQ(fader.GetThumbPos(), 30) << "the gain edit's text";
}

TEST_F(CombiFader, EnablingAndFocusFollowTheActiveEdit)
{
    CQN_Edit& gain = AddEdit(kGain, 0.0f, 1.0f, 0);
    CQN_Edit& pan = AddEdit(kPan, 0.0f, 1.0f, 1);
    CQN_CombiFader fader;
    MakeFader(fader, kFader, 250);
    ASSERT_EQ(fader.RegisterEdit(kGain, 0, 100, 0, nullptr), 1);
    ASSERT_EQ(fader.RegisterEdit(kPan, 0, 100, 0, nullptr), 1);
    fader.SetActiveEdit(kGain);

    pan.EnableWindow(FALSE);
    PumpLayer();
    EXPECT_TRUE(fader.IsWindowEnabled()) << "an inactive edit leaves the fader alone";
    gain.EnableWindow(FALSE);
    PumpLayer();
    EXPECT_FALSE(fader.IsWindowEnabled());
    EXPECT_NE(fader.getFlags() & QNF_DISABLE_USERINPUT, 0u);
    EXPECT_FALSE(fader.IsEditEnabled(kGain));
    gain.EnableWindow(TRUE);
    PumpLayer();
    EXPECT_TRUE(fader.IsWindowEnabled());
    EXPECT_EQ(fader.getFlags() & QNF_DISABLE_USERINPUT, 0u);

    // Focusing an edit makes it the active one; a press on the fader gives the focus to it.
    pan.EnableWindow(TRUE);
    pan.SetFocus();
    PumpLayer();
    EXPECT_EQ(fader.GetActiveEdit(), kPan);
    other.SetFocus();
    PumpLayer();
    fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 40));
    fader.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 40));
    PumpLayer();
    EXPECT_EQ(::GetFocus(), pan.m_hWnd);
    EXPECT_EQ(fader.GetActiveEdit(), kPan);
}

TEST_F(CombiFader, TheGroupSwitchesEveryFaderAndLightsTheLabelAtThePosition)
{
    AddEdit(kGain, 0.0f, 1.0f, 0);
    AddEdit(kPan, 0.0f, 1.0f, 1);
    AddEdit(kOtherGain, 0.0f, 1.0f, 3);
    AddEdit(kOtherPan, 0.0f, 1.0f, 4);
    CQN_Edit& late = AddEdit(kLate, 0.0f, 1.0f, 2);
    CQN_CombiFader first, second;
    MakeFader(first, kFader, 250);
    MakeFader(second, kOtherFader, 280);
    ASSERT_EQ(first.RegisterEdit(kGain, 0, 100, 0, nullptr), 1);
    ASSERT_EQ(first.RegisterEdit(kPan, 0, 100, 0, nullptr), 1);
    ASSERT_EQ(second.RegisterEdit(kOtherGain, 0, 100, 0, nullptr), 1);
    ASSERT_EQ(second.RegisterEdit(kOtherPan, 0, 100, 0, nullptr), 1);
    CQN_Static gainLabel, panLabel;
    ASSERT_TRUE(gainLabel.Create("gain", WS_CHILD | WS_VISIBLE, CRect(10, 120, 60, 136), &host, kGainLabel));
    ASSERT_TRUE(panLabel.Create("pan", WS_CHILD | WS_VISIBLE, CRect(10, 140, 60, 156), &host, kPanLabel));

    CQN_CombiFaderGroup group;
    ASSERT_TRUE(group.Create("", WS_CHILD, CRect(0, 0, 1, 1), &host, kGroup));
    EXPECT_EQ(group.RegisterFader(0), 0);
    EXPECT_EQ(group.RegisterFader(kGain), 0) << "not a combined fader";
    EXPECT_EQ(group.RegisterStatic(kFader), 0) << "not a label";
    ASSERT_EQ(group.RegisterFader(kFader), 1);
    ASSERT_EQ(group.RegisterFader(kOtherFader), 1);
    ASSERT_EQ(group.RegisterStatic(kGainLabel), 1);
    ASSERT_EQ(group.RegisterStatic(kPanLabel), 1);
    int faderId = 0;
    EXPECT_EQ(group.GetQNCombiFaderByEditID(kOtherPan, &faderId), &second);
    EXPECT_EQ(faderId, kOtherFader);

    auto lit = [](CQN_Static& label) { return (label.getState() & QNSTATE_ACTIVE) != 0; };
    // Focusing the first fader's pan edit switches both faders to their pan edits.
    edits[1]->SetFocus();
    PumpLayer();
    EXPECT_EQ(group.GetActiveEdit(kFader), kPan);
    EXPECT_EQ(group.GetActiveEdit(kOtherFader), kOtherPan);
    EXPECT_FALSE(lit(gainLabel));
    EXPECT_TRUE(lit(panLabel));
    group.SetActiveEdit(kOtherFader, kOtherGain);
    EXPECT_EQ(first.GetActiveEdit(), kGain);
    EXPECT_TRUE(lit(gainLabel));
    EXPECT_FALSE(lit(panLabel));

    // An edit registered after the fader joined moves only its own fader.
    ASSERT_EQ(first.RegisterEdit(kLate, 0, 100, 0, nullptr), 1);
    late.SetFocus();
    PumpLayer();
    EXPECT_EQ(first.GetActiveEdit(), kLate);
    EXPECT_EQ(second.GetActiveEdit(), kOtherGain);
    EXPECT_TRUE(lit(gainLabel));

    // Destroyed, the group no longer hears its edits.
    group.DestroyWindow();
    EXPECT_EQ(group.GetCFGFader(kFader, nullptr), nullptr);
    edits[1]->SetFocus();
    PumpLayer();
    EXPECT_EQ(second.GetActiveEdit(), kOtherGain);
}

TEST_F(CombiFader, AfterItsWindowIsDestroyedTheEditsNoLongerReachTheFader)
{
    CQN_Edit& gain = AddEdit(kGain, 0.0f, 1.0f, 0);
    auto fader = std::make_unique<CQN_CombiFader>();
    MakeFader(*fader, kFader, 250);
    ASSERT_EQ(fader->RegisterEdit(kGain, 0, 100, 0, nullptr), 1);
    fader->SetActiveEdit(kGain);
    fader->DestroyWindow();
    EXPECT_EQ(fader->GetCFEditCount(), 0);
    EXPECT_EQ(fader->GetActiveEdit(), 0);
    fader.reset();
    // The edit notifies its listeners; a fader still among them would be a freed object.
    gain.SetFocus();
    PumpLayer();
    TypeAndLeave(gain, "0.5");
    gain.EnableWindow(FALSE);
    EXPECT_EQ(std::string(TextOf(gain)), "0.50");
}
