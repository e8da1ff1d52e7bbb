// The sweep's scenarios of the buttons, labels, tool tips and value controls.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNBInitProperties.h"
#include "QNGUILibrary.h"
#include "QN_Fader.h"
#include "QN_Knob.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"
#include "QN_ToolTip.h"
#include "QN_UniButton.h"
#include "QnLayerPump.h"
#include "ScrollBarTestSupport.h"
#include "SweepBattery.h"
#include "SweepScenario.h"
#include "ValueTestSupport.h"

namespace sweep
{
namespace
{
// --- Button ----------------------------------------------------------------------------------------

CQN_DIB& ButtonSheet()
{
    // A function-local static is built on the first call and lasts until the program ends, so the
    // address handed to the button's record stays valid however late a button is torn down.
    static CQN_DIB sheet = reentry::Bands(60, 20, 20);
    return sheet;
}

// Builds the push button of set 0 or the QNB_PRESS_BUTTON one of set 1. Like the other makers
// here, it leaves three things in the subject: the control on the scene's list, the same pointer
// in s.control, and the host calls to try in s.ops.
void MakeButton(Subject& s, int set)
{
    auto* button = new CQN_UniButton();
    tagsQNBInitProperties record;
    record.options = QNB_OPT_INIT;
    record.flags = set == 1 ? QNB_PRESS_BUTTON : 0;
    // One sheet serves as standard, pressed and disabled picture, and the placement below spans 60
    // by 20 of it, so the three looks differ only by what the button itself does.
    record.standardDIB = &ButtonSheet();
    record.pressedDIB = &ButtonSheet();
    record.disabledDIB = &ButtonSheet();
    record.placement = RECT{0, 0, 60, 20};
    // The record asks for QNB_OPT_INIT alone, unlike the knob's and the meter's, which also carry
    // a create option. So the window has to exist before CreateDefaultButton runs. The qualified
    // name picks the CStatic creation directly.
    button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 140, 60), s.scene.dialog, kSubjectId);
    button->CreateDefaultButton(s.scene.dialog, kSubjectId, &record);
    button->HandleKeys(QNB_HANDLE_SPACE);
    s.scene.controls.push_back(button);
    s.control = button;
    // Each operation captures no control and finds it through the subject it is given when it
    // runs, so the list itself holds no pointer that a kill could leave behind. An empty optional
    // means that the call has no answer to check; a call that answers wraps its result as a bool.
    s.ops = {
        {"SetText", [](Subject& t) { As<CQN_UniButton>(t)->SetText("renamed"); return std::optional<bool>(); }},
        {"SetCheck", [](Subject& t) { As<CQN_UniButton>(t)->SetCheck(1, 1); return std::optional<bool>(); }},
        {"InvalidateCtrl", [](Subject& t) { As<CQN_UniButton>(t)->InvalidateCtrl(0); return std::optional<bool>(); }},
    };
}

// --- Fader -----------------------------------------------------------------------------------------

void MakeFader(Subject& s, int set)
{
    // The skin is shared by all faders made here and outlives each of them, since it is built once
    // and kept until the program ends.
    static valuetest::Skin skin;
    auto* fader = new CQN_Fader();
    s.scene.controls.push_back(fader);
    // Set 0 is just horizontal. Set 1 adds the two flags for messages and input notification,
    // which gives the host more calls in which to strike.
    const DWORD flags = QNF_HORIZONTAL | (set == 1 ? QNF_SEND_MESSAGES | QNF_INPUT_NOTIFICATION : 0);
    skin.Apply(*fader, s.scene.dialog, flags, 100, 0, 0, true, kSubjectId);
    s.control = fader;
    // The names are more than labels: AddValueScenarios refers to them as "host: " plus the name,
    // for example "host: SetDefaultPos". Renaming an operation means changing the entries there as
    // well. SetDefaultPos is the one call here whose answer is passed on.
    s.ops = {
        {"SetRange", [](Subject& t) { As<CQN_Fader>(t)->SetRange(0, 50, 10); return std::optional<bool>(); }},
        {"SetFader", [](Subject& t) { As<CQN_Fader>(t)->SetFader(30, 0, 1); return std::optional<bool>(); }},
        {"SetThumbPos", [](Subject& t) { As<CQN_Fader>(t)->SetThumbPos(5, 1, 1); return std::optional<bool>(); }},
        {"SetDefaultPos", [](Subject& t) { return std::optional<bool>(As<CQN_Fader>(t)->SetDefaultPos(20)); }},
    };
}
// --- Label -----------------------------------------------------------------------------------------

// The label's sets: plain (a new picture sizes and centres it); a text wider than the label that scrolls and repaints at once; no
// background of its own (the dialog erases under it); a running icon animation with tool tips on (the
// label asks its dialog for a tip once the pointer rested).
enum LabelSet
{
    // The values are positions in the list of set names that AddValueScenarios gives the label: 0
    // is "Plain", 3 is "IconTips". A set added or moved here must be added or moved there too, and
    // the entries that name a set by its enumerator depend on the same order.
    kLabelPlain,
    kLabelScrolling,
    kLabelNoBackground,
    kLabelIconTips,
};

// Creates the window first, then gives it its text, colour and flags through Init, and only then
// adds what the icon set needs. The icon set also installs its own finish, because it changes a
// tool tip switch that does not belong to the label.
void MakeLabel(Subject& s, int set)
{
    auto* label = new CQN_Static();
    s.scene.controls.push_back(label);
    label->CStatic::Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 140, 44), s.scene.dialog,
                           kSubjectId);
    // The icon set falls through to the last arm and gets no flags at all; what makes it special
    // is set up further down.
    const DWORD flags = set == kLabelScrolling      ? QNS_SCROLL_STRING | QNS_UPDATE_WINDOW
                        : set == kLabelNoBackground ? QNS_NO_BACKGRND | QNS_MULTILINE
                        : set == kLabelPlain        ? QNS_BITMAP_SIZE_CENTERED | QNS_BITMAP_SIZE
                                                    : 0;
    // The label is 120 pixels wide (20 to 140), so the scrolling set gets a long text to have
    // something to scroll, while the other sets get a single short word.
    label->Init(int(kSubjectId), set == kLabelScrolling ? "a text far wider than the label that shows it" : "label",
                12, RGB(0, 0, 0), flags, nullptr, CRect(0, 0, 0, 0), 1);
    s.control = label;
    if (set == kLabelIconTips)
    {
        // The strip is 64 by 16 and is declared to hold 4 icons, so each is 16 wide, and the
        // animation's frames 0 to 3 are exactly those four. It is static so that the picture
        // outlasts the label that draws from it.
        static CQN_DIB strip = reentry::Bands(64, 16, 16);
        const RECT whole = {0, 0, 64, 16};
        QNGUI_INFO_ICONANIMATION animation = {};
        animation.nFirst = 0;
        animation.nLast = 3;
        animation.nInterval = 20;
        // The order matters: the icons come first, then the animation that counts through them,
        // then the start. Starting earlier would run an animation with no frames described yet.
        label->SetIconDIB(&strip, &whole, 4, 0);
        label->SetIconAnimation(&animation);
        label->StartIconAnimation();
        // The switch takes no label, so it acts beyond this one control. The short delay of 30
        // lets a tip come up soon after the pointer rests; the finish below turns tips off again
        // and passes 500 instead.
        QNGUI_EnableTooltips(true, 30);
        // Tips go off while the label and its dialog still exist, and the first pump delivers what
        // is already queued for them. Only then is the dialog destroyed, and the second pump
        // clears what the destruction posted. The lambda refers to the very subject that stores
        // it, so the subject must stay in place until the finish has run.
        s.finish = [&s] {
            QNGUI_EnableTooltips(false, 500);
            qntest::PumpLayer();
            s.DestroyAsScene(Kill::Dialog);
            qntest::PumpLayer();
        };
    }
    // Static storage lets the captureless lambda below use the picture by name, and keeps it alive
    // after this function has returned and the operations run.
    static CQN_DIB picture = reentry::Bands(60, 20, 20);
    // The calls build on each other: the text, number, colours, font and background set by one are
    // still there for the next. "SetDisabled" and "SetEnabled" are the same method with 1 and 0,
    // so the label is disabled first and then brought back.
    s.ops = {
        {"SetText", [](Subject& t) { As<CQN_Static>(t)->SetText("a new text, wider than the label is", 1); return std::optional<bool>(); }},
        {"SetInt", [](Subject& t) { As<CQN_Static>(t)->SetInt(7); return std::optional<bool>(); }},
        {"SetFloat", [](Subject& t) { As<CQN_Static>(t)->SetFloat(2.5f, 2); return std::optional<bool>(); }},
        {"SetTextColor", [](Subject& t) { As<CQN_Static>(t)->SetTextColor(RGB(200, 0, 0), 7); return std::optional<bool>(); }},
        {"SetBackgroundColor", [](Subject& t) { As<CQN_Static>(t)->SetBackgroundColor(RGB(0, 0, 200)); return std::optional<bool>(); }},
        {"SetFont", [](Subject& t) {
             // All fields but the height stay zero, which leaves the choice of face, weight and
             // width to the font mapper. A positive height of 16 asks for the cell height, not the
             // character height.
             LOGFONTA font = {};
             font.lfHeight = 16;
             As<CQN_Static>(t)->SetFont(&font, 7);
             return std::optional<bool>();
         }},
        {"SetDrawTextFlags", [](Subject& t) { As<CQN_Static>(t)->SetDrawTextFlags(DT_LEFT | DT_SINGLELINE, true); return std::optional<bool>(); }},
        {"SizeToCurrentMinExtend", [](Subject& t) { As<CQN_Static>(t)->SizeToCurrentMinExtend(true); return std::optional<bool>(); }},
        {"SetBackgroundDIB", [](Subject& t) {
             // Takes the left 40 by 20 of the 60 by 20 picture, so the part differs in size from
             // the label. In the plain set, whose flags size the label to its bitmap, this leads
             // to a size change inside the call.
             CRect placement(0, 0, 40, 20);
             return std::optional<bool>(As<CQN_Static>(t)->SetBackgroundDIB(&picture, &placement) != 0);
         }},
        {"SetActive", [](Subject& t) { As<CQN_Static>(t)->SetActive(1); return std::optional<bool>(); }},
        {"SetDisabled", [](Subject& t) { As<CQN_Static>(t)->SetDisabled(1); return std::optional<bool>(); }},
        {"SetEnabled", [](Subject& t) { As<CQN_Static>(t)->SetDisabled(0); return std::optional<bool>(); }},
        {"Invalidate", [](Subject& t) { As<CQN_Static>(t)->Invalidate(1); return std::optional<bool>(); }},
        {"RefreshScrollState", [](Subject& t) { As<CQN_Static>(t)->RefreshScrollState(); return std::optional<bool>(); }},
    };
}
// --- Tool tip --------------------------------------------------------------------------------------

// The tip's sets: tools of the host's with text and picture links; tips whose text the host gives for
// the point (its hooks answer for a dialog id); tips for what is no tool (the cursor rests); tips that
// fade in.
enum TipSet
{
    // As with the label, the values are positions in the tool tip's list of set names, from 0
    // "Tools" to 3 "Fading".
    kTipTools,
    kTipHostText,
    kTipNonControls,
    kTipFading,
};

// A host's tip: every hook the tip calls is a host call; the host gives a text where asked.
class HostTip : public CQN_ToolTip
{
  public:
    // Set by MakeToolTip before the window is created. It opens two hooks together: the one that
    // supplies the text and the one that names the dialog id. With it false, both still report
    // their call to the host but give nothing back.
    bool hostText = false;

    // The centre of the active tool's first link, in the tip's client coordinates.
    POINT LinkCentre()
    {
        // Without an active tool, or with a tool that has no links, the answer is the fixed point
        // (4, 4) near the tip's corner, so a caller can always post a pointer message somewhere on
        // the tip. Otherwise it is the middle of the first link: a rectangle from 10 to 30 gives
        // 20.
        ToolEntry* entry = GetEntry(m_nActiveId);
        if (!entry || entry->links.empty())
            return POINT{4, 4};
        const RECT& r = entry->links[0].rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

  protected:
    void VerifyDefaultLnkBitmapPath(char*, int, const char*, const char*, const char*, const char*,
                                    TTooltipBitmap) override
    {
        // The host may delete this tip inside the call. The result can be dropped here only
        // because no member is used afterwards; a line added below that touches the tip would have
        // to ask the result first, as the text hook does.
        static_cast<void>(Host::Get().Call("VerifyDefaultLnkBitmapPath"));
    }
    void External_DLQSetToolTipText(int* result, CPoint, CWnd*, UINT, int) override
    {
        // The order of the two conditions matters: hostText is a member of the tip the host may
        // just have deleted, so it is read only when the call answered true. The same holds for
        // m_hWnd and for the result pointer below.
        if (Host::Get().Call("External_DLQSetToolTipText") && hostText)
        {
            *result = 1;
            ::SetWindowTextA(m_hWnd, "the host's text\nfor the point");
        }
    }
    BOOL External_GetNewStyleDialogIdFromWindow(UINT* id, HWND) override
    {
        // Tests the host's answer before the member, for the same reason as the text hook: the
        // short circuit keeps hostText unread when the call answered false. The id is left
        // unwritten whenever the answer is FALSE.
        if (!Host::Get().Call("External_GetNewStyleDialogIdFromWindow") || !hostText)
            return FALSE;
        *id = 7;
        // The 7 has to equal the dialogId that MakeToolTip relays with in the host text set.
        return TRUE;
    }
    bool External_CheckSaveFenwoldToolTipFlag(bool showing) override
    {
        // The flag is folded into the reported name, so showing and relaying count as two separate
        // places to strike. AddValueScenarios lists them separately, with these exact spellings.
        static_cast<void>(Host::Get().Call(showing ? "External_CheckSaveFenwoldToolTipFlag show"
                                                   : "External_CheckSaveFenwoldToolTipFlag relay"));
        return true;
    }
    void External_CheckToolTipColors(COLORREF*, COLORREF*) override
    {
        static_cast<void>(Host::Get().Call("External_CheckToolTipColors"));
    }
    UINT External_GetWindowsMessage(UINT message) override
    {
        static_cast<void>(Host::Get().Call("External_GetWindowsMessage"));
        // The message goes back unchanged. It is a parameter, not a member, so returning it is
        // fine even when the host has deleted the tip in the call above.
        return message;
    }
};

// The tool's rectangle on the dialog, and a point in it.
constexpr RECT kToolRect = {20, 20, 160, 80};
// Lies inside the tool's rectangle (20 to 160 by 20 to 80), and so does the point two pixels to
// its left that RestOnTool uses for its first move.
constexpr POINT kOnTool = {60, 40};

// The user's pointer on the tip's window: at its first link, pressed and released when asked.
void PointerOnTip(Subject& t, bool press)
{
    // Shared by the operations that hover and click. The window handle and the point are fetched
    // before anything is posted, and the tip is not touched again after the pump, since handling
    // the messages may destroy it.
    auto* tip = As<HostTip>(t);
    const HWND window = tip->m_hWnd;
    // A tip that is not showing takes no pointer, so the operation then does nothing and reports
    // no failure.
    if (!::IsWindowVisible(window))
        return;
    const POINT at = tip->LinkCentre();
    // Mouse messages carry client coordinates, which is what LinkCentre returns, so no conversion
    // is needed.
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ::PostMessageA(window, WM_MOUSEMOVE, 0, where);
    if (press)
    {
        ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
        ::PostMessageA(window, WM_LBUTTONUP, 0, where);
    }
    // The messages were posted, not sent, so the tip handles them here, from the queue, as it
    // would real input. Move, press and release arrive in the order in which they were posted.
    qntest::PumpLayer();
}

// The host relays the pointer coming to rest over the tool, and the delay passes.
void RestOnTool(Subject& t, UINT dialogId)
{
    // A copy, because ClientToScreen writes into its argument and SetCursorPos wants screen
    // coordinates. The real cursor is moved too, so that its position agrees with the moves
    // relayed below.
    POINT screen = kOnTool;
    ::ClientToScreen(t.scene.dialog->m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    // The first move names the host's dialog; the host gives its text from the next on.
    for (const CPoint at : {CPoint(kOnTool.x - 2, kOnTool.y), CPoint(kOnTool)})
    {
        // Relays (58, 40) and then (60, 40), two different points on the same tool. A single move
        // would not be enough for the host text set.
        As<HostTip>(t)->RelayMouseMove(at, dialogId);
        // The relay calls the host's hooks, and one of them may have deleted the tip. Without this
        // test the second round would call into a dead object, and the wait below would be for a
        // tip that cannot come.
        if (Host::Get().Killed())
            return;
    }
    // Longer than the tool time of 30 set in MakeToolTip, so the delay has run out and the tip can
    // be up before the next operation looks for it.
    PumpFor(80);
}

// One 48 by 16 sheet stands in for all three pictures of the graphic link; the link uses the first
// 16 by 16 of it.
CQN_DIB& LinkSheet()
{
    static CQN_DIB sheet = reentry::Bands(48, 16, 16);
    return sheet;
}

// Creates the tip and gives its one tool a text link and a picture link. The operations then
// follow a tip's life: rest, hover, click, leave, show directly, change, show again, remove.
// Several of them address the tool by id 1.
void MakeToolTip(Subject& s, int set)
{
    auto* tip = new HostTip();
    s.scene.controls.push_back(tip);
    // Set before Create, so that the hooks already answer for the right set if the creation or a
    // later call reaches them.
    tip->hostText = set == kTipHostText;
    tip->Create(s.scene.dialog);
    tip->SetToolTime(30);
    if (set == kTipFading)
        tip->EnableAlphaBlending(true);
    RECT area = kToolRect;
    tip->AddTool("<b>tool</b> with a link", &area);
    char action[] = "42";
    tip->AppendTextLnk(1, "here", 5, action);
    RECT part = {0, 0, 16, 16};
    tip->AppendGraphLnk(1, &part, 2, nullptr, &LinkSheet(), &LinkSheet(), &LinkSheet());
    if (set == kTipNonControls)
        tip->StartNotifyNonControls();
    s.control = tip;
    // Matches the id the host's hook hands out in the host text set; the other sets relay with 0.
    const UINT dialogId = set == kTipHostText ? 7 : 0;
    const bool nonControls = set == kTipNonControls;
    // The id and the set's flag are captured by value, because both are locals that are gone by
    // the time the operations run.
    s.ops = {
        {"RelayMouseMove", [dialogId, nonControls](Subject& t) {
             if (nonControls)
             {
                 // This set has no tool to move over, so the tip is asked twice, 20 apart, with no
                 // move in between, and then given a long wait of 560 to appear. Each later step
                 // first asks whether the host has killed something, since the check and the pump
                 // can both run the host's code.
                 As<HostTip>(t)->CheckNotifyNonControls();
                 PumpFor(20);
                 if (!Host::Get().Killed())
                     As<HostTip>(t)->CheckNotifyNonControls();
                 if (!Host::Get().Killed())
                     PumpFor(560);
             }
             else
                 RestOnTool(t, dialogId);
             return std::optional<bool>();
         }},
        {"pointer onto the link", [](Subject& t) { PointerOnTip(t, false); return std::optional<bool>(); }},
        {"link clicked", [](Subject& t) { PointerOnTip(t, true); return std::optional<bool>(); }},
        {"RelayMouseMove away", [dialogId](Subject& t) {
             // The point (300, 200) is outside the tool's rectangle, which ends at 160 by 80, so
             // this is the pointer leaving.
             As<HostTip>(t)->RelayMouseMove(CPoint(300, 200), dialogId);
             return std::optional<bool>();
         }},
        {"ActionToolTip", [](Subject& t) {
             // Shows tool 1 at a given point without any pointer move, so that "link clicked
             // again" has a tip to click on. If the tip is not visible by then, that click does
             // nothing.
             CPoint at(300, 300);
             return std::optional<bool>(As<HostTip>(t)->ActionToolTip(1, &at, QNTT_FLAG_FADEIN) != FALSE);
         }},
        {"link clicked again", [](Subject& t) { PointerOnTip(t, true); return std::optional<bool>(); }},
        {"ShowToolTip", [](Subject& t) {
             CPoint at(320, 300);
             return std::optional<bool>(As<HostTip>(t)->ShowToolTip("a text of the host's\nover two lines", &at,
                                                                     QNTT_FLAG_ABOVE) != FALSE);
         }},
        {"SetTool", [](Subject& t) {
             return std::optional<bool>(As<HostTip>(t)->SetTool("another <i>text</i>", 1, &kToolRect) != FALSE);
         }},
        {"AppendTextLnk", [](Subject& t) {
             char again[] = "43";
             return std::optional<bool>(As<HostTip>(t)->AppendTextLnk(1, "there", 5, again) != 0);
         }},
        {"ChangeStyle", [](Subject& t) { As<HostTip>(t)->ChangeStyle(1, QNTT_STYLE_BALLOON); return std::optional<bool>(); }},
        {"SetBGColor", [](Subject& t) {
             return std::optional<bool>(As<HostTip>(t)->SetBGColor(QNTT_SECTION_ALL, RGB(250, 250, 200), 1) != FALSE);
         }},
        {"ActionToolTip shown again", [](Subject& t) {
             // Comes after the changes of text, link, style and colour, so this showing has to lay
             // the tip out anew with all of them. It uses the timer flag where the first showing
             // used the fade.
             CPoint at(300, 300);
             return std::optional<bool>(As<HostTip>(t)->ActionToolTip(1, &at, QNTT_FLAG_TIMER) != FALSE);
         }},
        {"SetToolTipFlags", [](Subject& t) { As<HostTip>(t)->SetToolTipFlags(QNTT_FLAG_SINGLELINE, QNTT_FLAG_SINGLELINE); return std::optional<bool>(); }},
        {"StopToolTip", [](Subject& t) { As<HostTip>(t)->StopToolTip(); return std::optional<bool>(); }},
        {"DelTool", [](Subject& t) { As<HostTip>(t)->DelTool(1); return std::optional<bool>(); }},
        {"ResetAllTools", [](Subject& t) { As<HostTip>(t)->ResetAllTools(); return std::optional<bool>(); }},
        {"StopNotifyNonControls", [](Subject& t) { As<HostTip>(t)->StopNotifyNonControls(); return std::optional<bool>(); }},
    };
}

// --- Scroll bar ------------------------------------------------------------------------------------

// The bar's sets, each of child controls (the native bar's own tracking loop waits for a button the
// battery has not released yet): a vertical bar that sends nothing to its owner; one that does; with end
// labels that hide while the page covers the range; a horizontal one whose arrows and pages send line
// and page codes instead of moving the fader, and whose fader sends nothing of its own.
enum BarSet
{
    // Positions in the scroll bar's list of set names; kBarControls is the one listed there as
    // "Notifying".
    kBarSilent,
    kBarControls,
    kBarDynamicLabels,
    kBarLineCodes,
};

// Builds the bar from a record, gives it a range, and collects points on its child controls in
// s.parts so that the pointer can be aimed at them. The children exist only after
// CreateDefaultScrollBar, so the points are taken last.
void MakeScrollBar(Subject& s, int set)
{
    // Static so that the pictures outlive the bar, and so that the last operation can build a
    // second record from the same skin without capturing it.
    static valuetest::BarSkin skin;
    auto* bar = new CQN_ScrollBar();
    s.scene.controls.push_back(bar);
    const bool vertical = set != kBarLineCodes;
    const CRect rect = vertical ? CRect(30, 20, 50, 200) : CRect(20, 30, 260, 50);
    // Each set carries QNSB_FLAG_USEQNCONTROLS; the arms differ only in what they add. The last
    // arm, for kBarControls, adds nothing and so leaves the messages to the owner on.
    const DWORD flags = set == kBarSilent          ? QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_NO_MESSAGES
                        : set == kBarDynamicLabels ? QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_DYNAMICHIDE
                        : set == kBarLineCodes     ? QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_NOINTERNALUPDATE |
                                                     QNSB_FLAG_NO_QNCONTROL_MESSAGES
                                                   : QNSB_FLAG_USEQNCONTROLS;
    tagsQNSBInitProperties record = skin.Record(vertical, rect, flags, true, set == kBarDynamicLabels);
    bar->CreateDefaultScrollBar(s.scene.dialog, kSubjectId, &record);
    // In field order: range 0 to 100, page 10, position 50. The thumb starts near the middle, with
    // room to move both ways.
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    bar->SetScrollInfo(&info, TRUE);
    s.control = bar;
    // The children: each arrow, the fader's track at both ends and its thumb.
    for (CWnd* child : {static_cast<CWnd*>(bar->GetArrow(true)), static_cast<CWnd*>(bar->GetArrow(false)),
                        static_cast<CWnd*>(bar->GetFader())})
    {
        // A child that was not created adds no points and is passed over, so the number of parts
        // can differ between sets.
        if (!child || !child->GetSafeHwnd())
            continue;
        CRect at;
        child->GetWindowRect(&at);
        // The window rectangle comes in screen coordinates; the points are kept in the dialog's
        // client coordinates, so they do not depend on where the dialog stands.
        s.scene.dialog->ScreenToClient(&at);
        const CPoint centre = at.CenterPoint();
        s.parts.push_back(POINT{centre.x, centre.y});
        // The fader gets two more points, 3 pixels inside its opposite corners, which fall on the
        // track at either end. With both arrows present that makes five points: one for each arrow
        // and three for the fader.
        if (child == bar->GetFader())
        {
            s.parts.push_back(POINT{at.left + 3, at.top + 3});
            s.parts.push_back(POINT{at.right - 3, at.bottom - 3});
        }
    }
    s.ops = {
        {"SetScrollInfo", [](Subject& t) {
             // The range 20 to 80 holds 61 positions and the page is 70, so the page covers all of
             // it and there is nothing to scroll. This is the case in which the dynamic set hides
             // its end labels.
             SCROLLINFO covering = {sizeof(covering), SIF_RANGE | SIF_PAGE | SIF_POS, 20, 80, 70, 40, 0};
             return std::optional<bool>(As<CQN_ScrollBar>(t)->SetScrollInfo(&covering, TRUE) != FALSE);
         }},
        {"SetScrollInfo again", [](Subject& t) {
             // The page of 20 is now far smaller than the range of 0 to 200, so scrolling is
             // possible again and whatever the previous call hid or disabled has to come back.
             SCROLLINFO wider = {sizeof(wider), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 20, 120, 0};
             return std::optional<bool>(As<CQN_ScrollBar>(t)->SetScrollInfo(&wider, TRUE) != FALSE);
         }},
        {"SetScrollPos", [](Subject& t) { As<CQN_ScrollBar>(t)->SetScrollPos(30, TRUE); return std::optional<bool>(); }},
        {"SetThumbSize", [](Subject& t) { As<CQN_ScrollBar>(t)->SetThumbSize(120.f); return std::optional<bool>(); }},
        {"SetThumbSize back", [](Subject& t) { As<CQN_ScrollBar>(t)->SetThumbSize(20.f); return std::optional<bool>(); }},
        {"SetLineSize", [](Subject& t) { As<CQN_ScrollBar>(t)->SetLineSize(CSize(5, 5)); return std::optional<bool>(); }},
        {"ShowWindow hide", [](Subject& t) { As<CQN_ScrollBar>(t)->ShowWindow(SW_HIDE); return std::optional<bool>(); }},
        {"ShowWindow show", [](Subject& t) { As<CQN_ScrollBar>(t)->ShowWindow(SW_SHOW); return std::optional<bool>(); }},
        {"PlaceScrollBars", [](Subject& t) {
             RECT area = {10, 10, 300, 220};
             auto* placed = As<CQN_ScrollBar>(t);
             // Read before the call, because placing moves the bar and a listener may delete it
             // there. The function takes the horizontal bar first and the vertical one second, so
             // the bar goes into one place and null into the other.
             const bool upright = placed->IsVertical();
             return std::optional<bool>(
                 CQN_ScrollBar::PlaceScrollBars(upright ? nullptr : placed, upright ? placed : nullptr, &area));
         }},
        {"CreateDefaultScrollBar again", [set](Subject& t) {
             // The orientation and the rectangle repeat those of the creation above and must be
             // changed together with them. The flags are read from the live bar instead.
             const bool isVertical = set != kBarLineCodes;
             tagsQNSBInitProperties again =
                 skin.Record(isVertical, isVertical ? CRect(30, 20, 50, 200) : CRect(20, 30, 260, 50),
                             As<CQN_ScrollBar>(t)->Flags.Get(), true, set == kBarDynamicLabels);
             // With the create and init bits cleared, the call works on the bar that already has
             // its window, applying only the remaining options of the record.
             again.options &= ~(QNSB_OPT_CREATE | QNSB_OPT_INIT);
             return std::optional<bool>(
                 As<CQN_ScrollBar>(t)->CreateDefaultScrollBar(t.scene.dialog, kSubjectId, &again) != 0);
         }},
    };
}

// --- Knob ------------------------------------------------------------------------------------------

// The knob's sets: a needle on a colour; a transparent picture turning all round, dragged round the
// dial; a rotated picture; a film strip with its disabled look.
enum KnobSet
{
    // Positions in the knob's list of set names, from 0 "Needle" to 3 "Film".
    kKnobNeedle,
    kKnobTurning,
    kKnobRotated,
    kKnobFilm,
};

CQN_DIB& KnobSheet()
{
    static CQN_DIB sheet = reentry::Bands(128, 72, 16);
    return sheet;
}

// Fills one record with values common to all sets, then lets the switch add the option bits and
// flags of the chosen one. The record carries the create option, so no separate window creation is
// needed.
void MakeKnob(Subject& s, int set)
{
    auto* knob = new CQN_Knob();
    s.scene.controls.push_back(knob);
    tagsQNKInitProperties record;
    record.options = QNK_OPT_CREATE | QNK_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{20, 20, 80, 80};
    record.range = 100;
    record.position = 30;
    record.defaultPosition = 50;
    record.background = &KnobSheet();
    // The three regions lie side by side on the 128 by 72 sheet: 0 to 60 for the background, 60 to
    // 100 for the indicator, 100 to 120 for the knob. The first has the same 60 by 60 size as the
    // window.
    record.placement = RECT{0, 0, 60, 60};
    record.indicatorPlacement = RECT{60, 0, 100, 40};
    record.knobPlacement = RECT{100, 0, 120, 20};
    switch (set)
    {
    case kKnobNeedle:
        // Options are added with |= throughout the switch; a plain assignment would lose the
        // create and init bits set above.
        record.options |= QNK_OPT_KNOBCOLOR | QNK_OPT_NEEDLEREDUCTION;
        record.background = nullptr;
        record.penColor = RGB(200, 200, 200);
        record.defaultColor = RGB(200, 0, 0);
        record.needleReduction = 4;
        break;
    case kKnobTurning:
        record.flags = QNK_TRANSPARENT | QNK_360DEGREES | QNK_MOUSEROTATE;
        break;
    case kKnobRotated:
        record.options |= QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB;
        record.flags = QNK_EXTENDEDDESIGN;
        break;
    case kKnobFilm:
        record.options |= QNK_OPT_CINEMA | QNK_OPT_DIBDISABLED;
        record.flags = QNK_CINEMA;
        // Four frames across and two down, each 32 by 36 as the placement below says: 4 times 32
        // is 128 and 2 times 36 is 72, which is the whole sheet. Changing the sheet, the count or
        // the placement means changing all three.
        record.imageCount = SIZE{4, 2};
        record.placement = RECT{0, 0, 32, 36};
        record.disabled = &KnobSheet();
        break;
    }
    knob->CreateDefaultKnob(s.scene.dialog, kSubjectId, &record);
    s.control = knob;
    // Some values are chosen at the limits: 150 lies beyond the range of 100, and the later range
    // of 20 is smaller than the starting position of 30 and the default of 50. The new default of
    // 10 fits the smaller range again.
    s.ops = {
        {"SetKnobAbs", [](Subject& t) { As<CQN_Knob>(t)->SetKnobAbs(150, 0); return std::optional<bool>(); }},
        {"Step", [](Subject& t) { As<CQN_Knob>(t)->Step(-7); return std::optional<bool>(); }},
        {"SetKnobRange", [](Subject& t) { As<CQN_Knob>(t)->SetKnobRange(20); return std::optional<bool>(); }},
        {"SetKnobDefaultPos", [](Subject& t) { As<CQN_Knob>(t)->SetKnobDefaultPos(10); return std::optional<bool>(); }},
        {"SetNeedleReduction", [](Subject& t) { As<CQN_Knob>(t)->SetNeedleReduction(2); return std::optional<bool>(); }},
        {"SetStartAngle", [](Subject& t) { As<CQN_Knob>(t)->SetStartAngle(45.f); return std::optional<bool>(); }},
        {"SetRangeAngle", [](Subject& t) { As<CQN_Knob>(t)->SetRangeAngle(200.f); return std::optional<bool>(); }},
        {"SetPivotPoint", [](Subject& t) { As<CQN_Knob>(t)->SetPivotPoint(CSize(20, 20)); return std::optional<bool>(); }},
        {"SetKnobColor", [](Subject& t) { As<CQN_Knob>(t)->SetKnobColor(RGB(0, 200, 0), RGB(0, 0, 200)); return std::optional<bool>(); }},
        {"SetDIB", [](Subject& t) {
             // The rectangle is a local passed by address and covers the same 60 by 60 as the
             // first placement. For the film set it replaces a single frame of 32 by 36.
             CRect placement(0, 0, 60, 60);
             return std::optional<bool>(As<CQN_Knob>(t)->SetDIB(0, &KnobSheet(), &placement) != 0);
         }},
        {"SetBkgndDIB", [](Subject& t) {
             CRect placement(0, 0, 60, 60);
             As<CQN_Knob>(t)->SetBkgndDIB(&KnobSheet(), &placement);
             return std::optional<bool>();
         }},
        {"Invalidate", [](Subject& t) { As<CQN_Knob>(t)->Invalidate(1); return std::optional<bool>(); }},
    };
}

// --- Level meter -----------------------------------------------------------------------------------

// The meter's sets: one linear bar; several decibel bars with timed recoil and held peaks; the moving
// progress picture.
enum MeterSet
{
    // Positions in the meter's list of set names: "Plain", "Recoil", "Progress".
    kMeterPlain,
    kMeterRecoil,
    kMeterProgress,
};

CQN_DIB& MeterSheet()
{
    static CQN_DIB sheet = reentry::Bands(40, 160, 10);
    return sheet;
}

// Builds the meter from a record, with the plain set taking only the common part. It ends by
// starting the progress picture or by setting a first level, so that the meter already has
// something to show when the operations begin.
void MakeLevelMeter(Subject& s, int set)
{
    auto* meter = new CQN_PeakMeterCtrl();
    s.scene.controls.push_back(meter);
    tagsQNPMInitProperties record;
    record.options = QNPM_OPT_CREATE | QNPM_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE;
    // The window is 40 by 160, the same size as the sheet and the placement, so the picture fits
    // without a remainder.
    record.rect = RECT{20, 20, 60, 180};
    record.range = 1.0f;
    record.background = &MeterSheet();
    record.bar = &MeterSheet();
    record.placement = RECT{0, 0, 40, 160};
    if (set == kMeterRecoil)
    {
        record.options |= QNPM_OPT_SETBARS | QNPM_OPT_RECOILPARAMETERS | QNPM_OPT_MAXCOLOR;
        record.flags = QNP_TIMED_RECOIL | QNP_LOGARITHMIC | QNP_DRAWPEAKMAX | QNP_DRAWSEPARATION;
        // Three bars of 10 with two gaps of 3 and an offset of 2 come to 38, which still fits the
        // width of 40. The operation SetBars later asks for two of 12 with a gap of 4, which comes
        // to 30.
        record.barCount = 3;
        record.barThickness = 10;
        record.barDistance = 3;
        record.barOffset = 2;
        record.maxColor = RGB(255, 0, 0);
        record.maxThickness = 2;
        // The level waits 20 before it falls and the peak waits 40, so the peak mark stays up
        // after its bar has begun to drop.
        record.recoilDelayLevel = 20;
        record.recoilAccelerationLevel = 5;
        record.recoilDelayPeak = 40;
        record.recoilAccelerationPeak = 5;
    }
    else if (set == kMeterProgress)
    {
        record.options |= QNPM_OPT_PROGRESSINDICATION;
        record.flags = QNP_PROGRESS_INDICATION;
        record.progress = &MeterSheet();
        record.progressPlacement = RECT{0, 0, 40, 20};
    }
    meter->CreateDefaultPeakmeter(s.scene.dialog, kSubjectId, &record);
    // The level of 0.8 lies under the range of 1.0 set above. In the recoil set, it gives the bar
    // a height from which it can fall.
    if (set == kMeterProgress)
        meter->StartProgressIndication();
    else
        meter->SetLevel(0.8f, 0, 0, 1);
    s.control = meter;
    // The pairs undo each other: recoil is frozen and then released, progress is stopped and then
    // started. All sets run the whole list, so the plain meter is also asked to stop and start a
    // progress it was not set up for.
    s.ops = {
        {"SetLevel", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetLevel(0.9f, 0, 0, 1); return std::optional<bool>(); }},
        {"SetLevel lower", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetLevel(0.1f, 1, 0, 1); return std::optional<bool>(); }},
        {"SetRange", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetRange(2.0f); return std::optional<bool>(); }},
        {"SetDBRange", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetDBRange(-40.f, 6.f); return std::optional<bool>(); }},
        {"SetBars", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetBars(2, 12, 4, 2, RGB(0, 0, 0)); return std::optional<bool>(); }},
        {"SetBarThickness", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetBarThickness(0, 50.f); return std::optional<bool>(); }},
        {"SetHighLowPos", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->SetHighLowPos(150, 100, 40, -10, -60); return std::optional<bool>(); }},
        {"SetDIB", [](Subject& t) {
             CRect placement(0, 0, 40, 160);
             return std::optional<bool>(As<CQN_PeakMeterCtrl>(t)->SetDIB(1, &MeterSheet(), &placement) != 0);
         }},
        {"FreezeRecoil", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->FreezeRecoil(1, 0); return std::optional<bool>(); }},
        {"FreezeRecoil off", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->FreezeRecoil(0, 0); return std::optional<bool>(); }},
        {"StopProgressIndication", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->StopProgressIndication(); return std::optional<bool>(); }},
        {"StartProgressIndication", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->StartProgressIndication(); return std::optional<bool>(); }},
        {"Invalidate", [](Subject& t) { As<CQN_PeakMeterCtrl>(t)->Invalidate(1); return std::optional<bool>(); }},
    };
}
} // namespace

// Appends the seven scenarios to the caller's list and leaves what is already in it alone. Each is
// a copy holding a function pointer to its maker, so no control is created here.
void AddValueScenarios(std::vector<Scenario>& scenarios)
{
    // The parts are the name, the names of the sets, the ways to kill, how faults are counted, the
    // maker and a list of particular strikes. A strike gives the set's index, the host call in
    // which to kill, what is killed, and the step during which the call comes: here set 0, the
    // window, on a click.
    const Scenario button{"Button", {"Push", "AutoRepeat"}, {Kill::Window, Kill::Object, Kill::Dialog},
                          reentry::FaultsCounted::All, &MakeButton,
                          // The drawer's callbacks went on after the window went in the first of them.
                          {{0, {"qnubguiblOnBackgroundDraw", Kill::Window, "click"}}}};
    scenarios.push_back(button);
    const Scenario fader{"Fader", {"Plain", "Notifying"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeFader,
                         // SetDefaultPos answered success for a fader its listener deleted.
                         {{0, {"OnPropertyChanged 21", Kill::Object, "host: SetDefaultPos"}}}};
    scenarios.push_back(fader);
    const Scenario label{"Label", {"Plain", "Scrolling", "NoBackground", "IconTips"},
                         {Kill::Window, Kill::Object, Kill::Dialog}, reentry::FaultsCounted::All, &MakeLabel,
                         // The drawer's text callbacks went on after the label's window went in the first.
                         {{kLabelPlain, {"qnsDrawText", Kill::Window, "size"}},
                          // SetBackgroundDIB answered success for a label its size listener deleted.
                          {kLabelPlain, {"OnPropertyChanged 8", Kill::Object, "host: SetBackgroundDIB"}},
                          // SetTextColor went on to the next colour of a label its paint deleted.
                          {kLabelScrolling, {"qnsDrawText", Kill::Object, "host: SetTextColor"}},
                          // The dialog printed its background for a label whose window its erase took.
                          {kLabelNoBackground, {"WM_CTLCOLORDLG", Kill::Window, "size"}}}};
    scenarios.push_back(label);
    // The hooks named in the strikes must be spelled as HostTip reports them, including the "
    // show" and " relay" endings, and the steps as MakeToolTip names its operations.
    const Scenario tip{"ToolTip", {"Tools", "HostText", "NonControls", "Fading"},
                       {Kill::Window, Kill::Object, Kill::Dialog}, reentry::FaultsCounted::All, &MakeToolTip,
                       // Each hook went on into a tip the host had deleted in it: the relay, the show, the
                       // link's message and the host's text for the point.
                       {{kTipTools, {"External_CheckSaveFenwoldToolTipFlag relay", Kill::Object, "host: RelayMouseMove"}},
                        {kTipTools, {"External_CheckSaveFenwoldToolTipFlag show", Kill::Object, "host: RelayMouseMove"}},
                        {kTipTools, {"External_GetWindowsMessage", Kill::Object, "host: link clicked"}},
                        {kTipHostText, {"External_DLQSetToolTipText", Kill::Object, "host: RelayMouseMove"}}}};
    scenarios.push_back(tip);
    const Scenario bar{"ScrollBar", {"Silent", "Notifying", "DynamicLabels", "LineCodes"},
                       {Kill::Window, Kill::Object, Kill::Dialog}, reentry::FaultsCounted::All, &MakeScrollBar,
                       // SetScrollInfo answered success for a bar the fader's listeners deleted, and read
                       // the bar's flags after the new thumb's listener deleted it.
                       {{kBarSilent, {"OnPropertyChanged 23", Kill::Object, "host: SetScrollInfo"}},
                        {kBarSilent, {"OnPropertyChanged 21", Kill::Object, "host: SetScrollInfo"}},
                        // SetScrollInfo read the bar its owner deleted as the platform's bar asked for its
                        // colours; the fader's new value told the bar's listeners after the owner destroyed
                        // the bar's window there.
                        {kBarSilent, {"WM_CTLCOLORSCROLLBAR", Kill::Object, "host: SetScrollInfo"}},
                        {kBarSilent, {"WM_CTLCOLORSCROLLBAR", Kill::Window, "host: SetScrollPos"}},
                        // PlaceScrollBars answered success for a bar its move's listener deleted.
                        {kBarSilent, {"qnbMove", Kill::Object, "host: PlaceScrollBars"}},
                        // ShowWindow went on into a bar deleted while its own window hid.
                        {kBarLineCodes, {"WM_CTLCOLORDLG", Kill::Object, "host: ShowWindow hide"}},
                        {kBarLineCodes, {"OnPropertyChanged 10", Kill::Object, "host: ShowWindow hide"}}}};
    scenarios.push_back(bar);
    // The empty list means that no single strike is named for the knob; the sets and the ways to
    // kill are given as for the others.
    const Scenario knob{"Knob", {"Needle", "Turning", "Rotated", "Film"}, {Kill::Window, Kill::Object, Kill::Dialog},
                        reentry::FaultsCounted::All, &MakeKnob, {}};
    scenarios.push_back(knob);
    const Scenario meter{"LevelMeter", {"Plain", "Recoil", "Progress"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeLevelMeter, {}};
    scenarios.push_back(meter);
}
} // namespace sweep
