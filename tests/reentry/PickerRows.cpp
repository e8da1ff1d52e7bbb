// Rows of the colour table, the point field, the spring fader, the framed panel and the tool tips
// (the controls' hover request and the tip's link click).
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNCOLFInitProperties.h"
#include "QNGUILibrary.h"
#include "QNPointFieldTypes.h"
#include "QN_ColorFrame.h"
#include "QN_ColorFrameListener.h"
#include "QN_Fader.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_PointField.h"
#include "QN_PointFieldListener.h"
#include "QN_Static.h"
#include "QN_ToolTip.h"
#include "QnLayerPump.h"
#include "FamilyRows.h"
#include "ReentryRows.h"
#include "ValueTestSupport.h"

namespace reentry
{
namespace
{
constexpr UINT kColorTableId = 901;
constexpr UINT kPointFieldId = 902;
constexpr UINT kHostEditId = 906; // an edit of the host beside the field
constexpr UINT kSpringFaderId = 903;
constexpr UINT kPanelId = 904;
constexpr UINT kHoverLabelId = 905;

// Pumps until the host destroyed or the time is up: for notifications that timers bring.
void PumpUntilDestroyed(const Probe& probe, DWORD milliseconds = 2000)
{
    qntest::PumpLayerUntil([&probe] { return probe.destroyed; }, milliseconds);
}

// A listener call by name that destroys as the row's kill says the first time it comes, and counts
// the calls after that as late.
struct ListenerKill
{
    Probe* probe;
    Scene* scene;
    Kill kill;
    CWnd** control;
    std::string when;
    void operator()(const char* name) const
    {
        if (probe->Arrived(name) && when == name)
            probe->Destroy([this] { scene->Destroy(kill, *control); });
    }
};

// --- Colour table --------------------------------------------------------------------------------

// The user drags the cross-hair; the table posts 0x9022 with its own address.
void ColorTableRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* table = new CQN_FarbTafelCtrl();
    scene.controls.push_back(table);
    static CQN_DIB sheet = Bands(120, 100, 20);
    tagsQNFTCInfoCreate info;
    info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT;
    info.rect = RECT{10, 10, 110, 90};
    info.parent = scene.dialog;
    info.id = kColorTableId;
    info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    info.picture = &sheet;
    info.source = RECT{0, 0, 100, 80};
    table->CreateFromInfo(&info);
    CWnd* control = table;
    auto ours = [](UINT m, WPARAM, LPARAM) { return m == QNWM_COLORTABLE_CHANGED; };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, QNWM_COLORTABLE_CHANGED, -1);
    probe.armed = true;
    Drag(table->m_hWnd, POINT{20, 20}, POINT{60, 50});
    scene.Finish();
}

// --- Point field ---------------------------------------------------------------------------------

struct PointFieldHost : CQN_PointFieldListener
{
    std::function<void(const char*)> on;
    void qnpfLButtonDown(CQN_Sender*, UINT, CPoint, long) override { on("down"); }
    void qnpfRButtonDown(CQN_Sender*, UINT, CPoint, long) override { on("rdown"); }
    void qnpfLButtonUp(CQN_Sender*, UINT, CPoint) override { on("up"); }
    void qnpfChanged(CQN_Sender*, CPoint, long) override { on("changed"); }
    void qnpfPointDrawn(CQN_Sender*, long, CPoint, CDC*) override { on("point"); }
    void qnpfForegroundDraw(CQN_Sender*, CDC*) override { on("foreground"); }
    void qnpfBackgroundDraw(CQN_Sender*, CDC*) override { on("background"); }
    void qnpfFunctionLayerDraw(CQN_Sender*, CDC*) override { on("layer"); }
};

// A field of 200 x 100 (a value is a pixel, y counted upwards) with one point at (50, 50); the user
// drags the point or right-clicks it, or the field repaints. The host answers the message or the
// listener call; with `focusFromEdit` the focus is on an edit of the host as the user presses the
// field, and the host answers the edit's EN_KILLFOCUS.
void PointFieldRow(Probe& probe, Kill kill, UINT message, const char* call, bool paint = false,
                   bool focusFromEdit = false)
{
    Scene scene;
    // The field reads its user data as the window that gets the right-press message.
    auto* field = new CQN_PointField(scene.dialog->m_hWnd, nullptr, nullptr);
    scene.controls.push_back(field);
    static CQN_DIB picture = Bands(21, 15, 21);
    CQN_DIB* pictures[] = {&picture};
    tagsQNPFInitProperties record = {};
    record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 210, 110};
    record.flags = QNPF_ENABLE_RIGHTCLICK;
    record.placementWindow = field;
    record.alpha = -1;
    record.pictures = pictures;
    record.pictureCount = 1;
    field->CreateDefaultPointField(scene.dialog, kPointFieldId, &record);
    QNPF_VALUE_POINT value = {50.0, 50.0};
    field->AddPoint(1, &value, QNPF_POINT_MOUSE_DRAGGABLE, 0.f);
    CWnd* control = field;
    PointFieldHost listener;
    listener.on = ListenerKill{&probe, &scene, kill, &control, call ? call : ""};
    field->CQN_PointFieldListenerAccu::registerListener(&listener, 0);
    // The edit's own messages after the destruction are not the field's.
    auto ours = [focusFromEdit, &probe](UINT m, WPARAM w, LPARAM l) {
        return m == QNWM_POINTFIELD_POINT || m == QNWM_POINTFIELD_RBUTTON ||
               (focusFromEdit && !probe.destroyed && FromControl(m, w, l, kHostEditId));
    };
    scene.dialog->hook =
        DestroyOn(probe, scene, kill, control, ours, call ? 0 : message, focusFromEdit ? EN_KILLFOCUS : -1);
    if (focusFromEdit)
    {
        const HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 220, 10, 60, 20,
                                            scene.dialog->m_hWnd, HMENU(UINT_PTR(kHostEditId)), nullptr, nullptr);
        ::SetFocus(edit);
    }
    const POINT at{50, 50};
    qntest::PumpLayer();
    probe.armed = true;
    if (paint)
    {
        ::InvalidateRect(field->m_hWnd, nullptr, TRUE);
        ::UpdateWindow(field->m_hWnd);
    }
    else if (message == QNWM_POINTFIELD_RBUTTON || (call && std::string(call) == "rdown"))
        Click(field->m_hWnd, at, true);
    else
        Drag(field->m_hWnd, at, POINT{120, 30});
    scene.Finish();
}

// --- Spring fader --------------------------------------------------------------------------------

// A horizontal fader in its spring mode: the user grabs the thumb's left edge and pulls; while it is
// pulled the spring's timer runs the value and the fader sends WM_HSCROLL at each step.
void SpringFaderRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* fader = new CQN_Fader();
    scene.controls.push_back(fader);
    valuetest::Skin skin;
    skin.Apply(*fader, scene.dialog, QNF_HORIZONTAL | QNF_ZEMBER_FADER | QNF_SEND_MESSAGES, 100, 0, 50, true,
               kSpringFaderId);
    fader->InitZemberFader(nullptr, nullptr);
    CWnd* control = fader;
    const HWND window = fader->m_hWnd;
    auto ours = [window](UINT m, WPARAM, LPARAM l) { return m == WM_HSCROLL && reinterpret_cast<HWND>(l) == window; };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, WM_HSCROLL, -1);
    fader->GetDrawer()->UpdateGeometry(fader);
    const CRect thumb(fader->GetDrawer()->ThumbRect.Get());
    const POINT grab{thumb.left + 2, thumb.CenterPoint().y};
    POINT pulled{grab.x + 60, grab.y};
    ::ClientToScreen(window, &pulled);
    probe.armed = true;
    ::SetCursorPos(pulled.x, pulled.y);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    PumpUntilDestroyed(probe);
    if (::IsWindow(window))
        ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(grab.x + 60, grab.y));
    scene.Finish();
}

// --- Framed panel --------------------------------------------------------------------------------

struct PanelHost : CQN_ColorFrameListener
{
    std::function<void(const char*)> on;
    void qncolfCaptionClicked(CQN_Sender*) override { on("caption"); }
};

// A panel with a caption 20 pixels high that reports clicks on it; the user clicks the caption.
void PanelRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* panel = new CQN_ColorFrame();
    scene.controls.push_back(panel);
    tagsQNCOLFInitProperties record;
    record.options =
        QNCOLF_OPT_CREATE | QNCOLF_OPT_INIT | QNCOLF_OPT_BKGCOLOR | QNCOLF_OPT_SETTEXT | QNCOLF_OPT_CAPTIONHEIGHT;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 210, 110};
    record.flags = QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_NOTIFY_CAPTIONCLICKED;
    record.backgroundColor = RGB(40, 60, 80);
    lstrcpynA(record.text, "panel", sizeof(record.text));
    record.captionHeight = 20;
    panel->CreateDefaultFrame(scene.dialog, kPanelId, &record);
    CWnd* control = panel;
    PanelHost listener;
    listener.on = ListenerKill{&probe, &scene, kill, &control, "caption"};
    panel->CQN_ColorFrameListenerAccu::registerListener(&listener, 0);
    probe.armed = true;
    Click(panel->m_hWnd, POINT{30, 8});
    scene.Finish();
}

// --- Tool tips -----------------------------------------------------------------------------------

// Tool tips on with a short delay for as long as the row runs.
struct TooltipsOn
{
    TooltipsOn() { QNGUI_EnableTooltips(true, 30); }
    ~TooltipsOn() { QNGUI_EnableTooltips(false, 500); }
};

// A label under the resting mouse asks its parent for a tip (0x901A) once the delay passed.
void HoverRequestRow(Probe& probe, Kill kill)
{
    const TooltipsOn tips;
    Scene scene;
    auto* label = new CQN_Static();
    scene.controls.push_back(label);
    label->CStatic::Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 110, 30), scene.dialog,
                           kHoverLabelId);
    label->Init(int(kHoverLabelId), "label", 12, RGB(0, 0, 0), 0, nullptr, CRect(0, 0, 0, 0), 1);
    CWnd* control = label;
    auto ours = [](UINT m, WPARAM, LPARAM) { return m == QNWM_TOOLTIP_REQUEST || m == QNWM_TOOLTIP_UPDATE; };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, QNWM_TOOLTIP_REQUEST, -1);
    probe.armed = true;
    POINT at{20, 10};
    ::ClientToScreen(label->m_hWnd, &at);
    ::SetCursorPos(at.x, at.y);
    ::PostMessageA(label->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    PumpUntilDestroyed(probe);
    scene.Finish();
}

// Reaches the tip's layout of a tool.
class LinkTip : public CQN_ToolTip
{
  public:
    RECT LinkRect()
    {
        ToolEntry* entry = GetEntry(UINT(0));
        return entry && !entry->links.empty() ? entry->links[0].rect : RECT{0, 0, 0, 0};
    }
};

// A shown tip with one text link (action 5, "42"), owned by the dialog; the user clicks the link and
// the tip posts 0x9025 to its owner. The host destroys the tip's window, deletes the tip, or deletes
// the dialog with the tip.
void LinkClickRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* tip = new LinkTip();
    scene.controls.push_back(tip);
    tip->Create(scene.dialog);
    tip->SetToolTime(600000);
    tip->SetTool("pick ", 0);
    char action[] = "42";
    tip->AppendTextLnk(0, "here", 5, action);
    CPoint at(300, 300);
    tip->ActionToolTip(0, &at, 0);
    ::UpdateWindow(tip->m_hWnd);
    qntest::PumpLayer();
    const RECT link = tip->LinkRect();
    CWnd* control = tip;
    auto ours = [](UINT m, WPARAM, LPARAM) { return m == QNTT_MSG_LINKCLICKED; };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, QNTT_MSG_LINKCLICKED, -1);
    probe.armed = true;
    Click(tip->m_hWnd, POINT{(link.left + link.right) / 2, (link.top + link.bottom) / 2});
    scene.Finish();
}
} // namespace

void PointFieldDrawingRow(Probe& probe, Kill kill, const char* call)
{
    PointFieldRow(probe, kill, 0, call, true);
}

void AddPickerRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
    {
        const std::string k = KillName(kill);
        rows.push_back({"ColorTable_0x9022_" + k, [kill](Probe& p) { ColorTableRow(p, kill); }});
        rows.push_back(
            {"PointField_0x476_" + k, [kill](Probe& p) { PointFieldRow(p, kill, QNWM_POINTFIELD_POINT, nullptr); }});
        rows.push_back(
            {"PointField_0x5400_" + k, [kill](Probe& p) { PointFieldRow(p, kill, QNWM_POINTFIELD_RBUTTON, nullptr); }});
        rows.push_back({"PointField_qnpfLButtonDown_" + k, [kill](Probe& p) { PointFieldRow(p, kill, 0, "down"); }});
        // The press takes the focus from the host's edit, whose kill-focus answer destroys the field.
        rows.push_back({"PointField_Press_EN_KILLFOCUS_" + k,
                        [kill](Probe& p) { PointFieldRow(p, kill, 0, nullptr, false, true); }});
        rows.push_back({"PointField_qnpfChanged_" + k, [kill](Probe& p) { PointFieldRow(p, kill, 0, "changed"); }});
        rows.push_back({"PointField_qnpfLButtonUp_" + k, [kill](Probe& p) { PointFieldRow(p, kill, 0, "up"); }});
        rows.push_back({"PointField_qnpfRButtonDown_" + k, [kill](Probe& p) { PointFieldRow(p, kill, 0, "rdown"); }});
        rows.push_back({"SpringFader_WM_HSCROLL_" + k, [kill](Probe& p) { SpringFaderRow(p, kill); }});
        rows.push_back({"Panel_qncolfCaptionClicked_" + k, [kill](Probe& p) { PanelRow(p, kill); }});
        rows.push_back({"Label_0x901A_" + k, [kill](Probe& p) { HoverRequestRow(p, kill); }});
        rows.push_back({"ToolTip_0x9025_" + k, [kill](Probe& p) { LinkClickRow(p, kill); }});
    }
}
} // namespace reentry
