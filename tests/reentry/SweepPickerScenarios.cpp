// The sweep's scenarios of the pickers: the point field, the colour wheel, the colour table and the
// colour frame.
#include <windows.h>

#include <afxwin.h>

#include <mmsystem.h>
#include <string>

#include "IQN_PointFieldInterface.h"
#include "QNCOLFInitProperties.h"
#include "QNPointFieldTypes.h"
#include "QNValueControlMessages.h"
#include "QN_ColorFrame.h"
#include "QN_ColorFrameGUIBase.h"
#include "QN_ColorWheel.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_PointField.h"
#include "QnTestDrawingDialog.h"
#include "SweepScenario.h"

namespace sweep
{
namespace
{
// The name in what is all that reaches the host. The hooks and stages below drop the result, so
// nothing Call answers can change what they return to the control.
bool PickerCall(const char* what)
{
    return Host::Get().Call(what);
}

// For operations whose method gives nothing to compare. An empty optional stays distinct from an
// answer of false, which the operations with a bool result can give.
std::optional<bool> NoAnswer()
{
    return std::nullopt;
}

// --- PointField ------------------------------------------------------------------------------------

// The host's hooks: every one a host call.
class FieldHooks : public CIQN_PointFieldInterface
{
  public:
    // The hooks ignore their arguments and pass on their own name, so a host call can be told
    // apart by its string alone. A new hook needs a string of its own.
    void pointFieldForegroundDraw(CDC*) override { PickerCall("pointFieldForegroundDraw"); }
    void pointFieldFunctionLayerDraw(void*, CDC*) override { PickerCall("pointFieldFunctionLayerDraw"); }
    void pointFieldBackgroundDraw(void*, CDC*) override { PickerCall("pointFieldBackgroundDraw"); }
    void pointFieldPointDrawn(long, CPoint, CDC*) override { PickerCall("pointFieldPointDrawn"); }
    // The comma operator runs the host call first and then yields true, whatever the call
    // answered. The field thus gets agreement even when the host has destroyed something during
    // the call.
    bool pointFieldInspector(long, A_POINT*) override { return PickerCall("pointFieldInspector"), true; }
    bool pointFieldDistributorFunction(long) override { return PickerCall("pointFieldDistributorFunction"), true; }
    void pointFieldLButtonDown(UINT, CPoint, int) override { PickerCall("pointFieldLButtonDown"); }
    void pointFieldRButtonDown(UINT, CPoint, int) override { PickerCall("pointFieldRButtonDown"); }
    void pointFieldLButtonUp(UINT, CPoint) override { PickerCall("pointFieldLButtonUp"); }
    void pointFieldJoyButton1Down(CPoint, int) override { PickerCall("pointFieldJoyButton1Down"); }
    void pointFieldChanged(CPoint, long) override { PickerCall("pointFieldChanged"); }
};

// A field of the host's own class: its drawing stages and drag questions are host calls.
class HostField : public CQN_PointField
{
  public:
    using CQN_PointField::CQN_PointField;
    // Same pattern as in FieldHooks, but the three paint stages answer false after the host call,
    // while the two drag questions answer true.
    bool foregroundLayerPaint(CDC*) override { return PickerCall("foregroundLayerPaint"), false; }
    bool BackGroundLayerPaint(CDC*) override { return PickerCall("BackGroundLayerPaint"), false; }
    bool FunctionLayerPaint(CDC*) override { return PickerCall("FunctionLayerPaint"), false; }
    // This string is also spelled out in the list that AddPickerScenarios gives for the field.
    // Renaming it here means renaming it there, or the entries no longer match.
    bool InspectorFunction(long, QNPF_VALUE_POINT*) override { return PickerCall("InspectorFunction"), true; }
    bool DistributorFunction(long) override { return PickerCall("DistributorFunction"), true; }
};

// A free function with the signature the field's constructor takes as a drawing callback.
// MakePointField passes it in set 1; its host call has a name different from the
// BackGroundLayerPaint stage, so the two can be distinguished.
void FieldBackgroundDraw(void*, CDC*)
{
    PickerCall("backgroundDraw");
}

CQN_DIB& FieldPicture()
{
    // Built on the first call and kept until the program ends, so the pointers to it that go into
    // the record and into later operations cannot dangle. All fields share this one picture.
    static CQN_DIB picture = reentry::Bands(21, 15, 7);
    return picture;
}

// The operations fetch the typed field from the subject they are given, each time they run,
// because their lambdas capture nothing and hold no pointer of their own.
CQN_PointField* Field(Subject& s)
{
    return As<CQN_PointField>(s);
}

// The field's left top in the dialog.
constexpr POINT kFieldAt{20, 20};

// The option sets: "Hooks" (the host's hooks, the right-press message to the dialog, the information
// box), "Layers" (the multi-layer model, a drawing function, an alpha below 255, x locked), "Silent"
// (no window messages, no information box, the field's own stages, blended pictures, the joystick).
void MakePointField(Subject& s, int set)
{
    // Static because its address goes to the field, which goes on being used after this function
    // has returned. It has no state, so one object serves every field.
    static FieldHooks hooks;
    void* userData = s.scene.dialog->m_hWnd;
    // Set 0 gets the hooks, set 1 the drawing function, set 2 neither. The class is HostField in
    // all three, so its overridden stages and drag questions are present in each set.
    auto* field = set == 0   ? new HostField(userData, nullptr, &hooks)
                  : set == 1 ? new HostField(userData, &FieldBackgroundDraw, nullptr)
                             : new HostField(userData, nullptr, nullptr);
    // The scene's list holds the object before the window is created, so it is already known there
    // when the first call on the field is made.
    s.scene.controls.push_back(field);
    CQN_DIB* pictures[] = {&FieldPicture(), &FieldPicture()};
    tagsQNPFInitProperties record = {};
    record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    // 200 by 100 at (20, 20), thus the dialog area from (20, 20) to (220, 120). The height of 100
    // is repeated as a literal where the points' y is turned over below; change both together.
    record.rect = RECT{kFieldAt.x, kFieldAt.y, kFieldAt.x + 200, kFieldAt.y + 100};
    const long always = QNPF_ENABLE_RIGHTCLICK | QNPF_ENABLE_LEFTDBCLICK;
    record.flags = set == 0   ? always | QNPF_INFO_LINES3
                   : set == 1 ? always | QNPF_USE_MULTI_LAYER_MODEL | QNPF_ENABLE_LOCK_MOVE_X
                              : always | QNPF_DISABLE_MESSAGES | QNPF_INFO_NOINFO | QNPF_ENABLE_JOYSTICK;
    record.placementWindow = field;
    record.alpha = set == 0 ? -1 : 128;
    record.pictures = pictures;
    record.pictureCount = 2;
    field->CreateDefaultPointField(s.scene.dialog, kSubjectId, &record);
    s.control = field;
    // Two points the pointer goes to (y counts upwards), one hidden.
    const QNPF_VALUE_POINT points[] = {{50, 50}, {150, 80}, {100, 30}};
    // Types run 1, 2, 1. Visible points also go to parts in dialog coordinates, with y turned over
    // inside the height of 100: (50, 50) becomes (70, 70), and (150, 80) becomes (20 + 150, 20 +
    // 100 - 80) = (170, 40). The third point is hidden and gets no part, so the pointer is not
    // sent to it.
    for (int i = 0; i < 3; ++i)
    {
        QNPF_VALUE_POINT value = points[i];
        // The later calls for this point use the index AddPoint returned, not the loop counter, so
        // they do not depend on how the field numbers its points.
        const int index =
            field->AddPoint(1 + i % 2, &value, QNPF_POINT_MOUSE_DRAGGABLE | QNPF_POINT_JOYSTICK_DRAGGABLE, float(i));
        field->SetDefaultPosition(index, &value);
        field->SetInfoText(index, "point", "x", "y", RGB(255, 255, 200), RGB(0, 0, 0));
        if (i == 2)
            field->HiddenPoint(index, true);
        else
            s.parts.push_back(POINT{kFieldAt.x + LONG(value.x), kFieldAt.y + 100 - LONG(value.y)});
    }
    // Each operation is a name and a function that returns the method's own answer, or NoAnswer
    // where there is none to report. The names count too: "inspect" appears as "host: inspect" in
    // the list in AddPickerScenarios.
    s.ops = {
        {"SetPoint",
         [](Subject& t) {
             QNPF_VALUE_POINT value{80, 40};
             Field(t)->SetPoint(0, &value);
             return NoAnswer();
         }},
        {"AddPoint",
         [](Subject& t) {
             QNPF_VALUE_POINT value{120, 60};
             // AddPoint returns an index, so a negative one is reported as false and 0 or above as
             // true.
             return std::optional<bool>(Field(t)->AddPoint(2, &value, QNPF_POINT_MOUSE_DRAGGABLE, 9.f) >= 0);
         }},
        {"setValue", [](Subject& t) { Field(t)->setValue(30.f, 1, 0); return NoAnswer(); }},
        {"HiddenPoint", [](Subject& t) { Field(t)->HiddenPoint(2, false); return NoAnswer(); }},
        {"setBackgroundColor", [](Subject& t) { Field(t)->setBackgroundColor(UINT(RGB(9, 9, 9))); return NoAnswer(); }},
        {"setBackgroundImage",
         [](Subject& t) {
             RECT part{0, 0, 10, 10};
             return std::optional<bool>(Field(t)->setBackgroundImage(&FieldPicture(), &part));
         }},
        {"changePictureForType",
         [](Subject& t) { return std::optional<bool>(Field(t)->changePictureForType(0, &FieldPicture())); }},
        {"Resize",
         [](Subject& t) {
             // Starts from the window's present rectangle, so the one passed to Resize is 10
             // pixels wider than the window and differs from it whatever happened before.
             CRect rect;
             t.control->GetWindowRect(&rect);
             rect.right += 10;
             Field(t)->Resize(&rect);
             return NoAnswer();
         }},
        {"inspect",
         [](Subject& t) {
             QNPF_VALUE_POINT value{60, 60};
             return std::optional<bool>(Field(t)->inspect(0, &value));
         }},
        {"PaintAll",
         [](Subject& t) {
             // A host call inside PaintAll may destroy the control. CClientDC keeps the window
             // handle itself and releases the DC through that, so its destructor does not touch
             // the control object.
             CClientDC dc(t.control);
             static_cast<void>(Field(t)->PaintAll(&dc));
             return NoAnswer();
         }},
        {"silentRefresh", [](Subject& t) { Field(t)->silentRefresh(nullptr); return NoAnswer(); }},
        // The host reflects the wheel over the first point to the field.
        {"wheel reflect",
         [](Subject& t) {
             // Setup put point 0 at (50, 50) counted upwards in a field 100 high, which is client
             // y 100 - 50 = 50, so both coordinates are the same here. The cursor is moved first
             // because the message sent afterwards has an lParam of 0 and carries no position.
             POINT at{50, 50};
             t.control->ClientToScreen(&at);
             ::SetCursorPos(at.x, at.y);
             // The step travels in the low word of wParam, unlike WM_MOUSEWHEEL, which has it in
             // the high word.
             t.control->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(WHEEL_DELTA)), 0);
             return NoAnswer();
         }},
        // The joystick the host captured for the field: a press, a move and a release.
        {"joystick",
         [](Subject& t) {
             // Copied before the first message, because a handler may delete the control object.
             // After that t.control must not be dereferenced, while a plain handle can still be
             // tested.
             const HWND window = t.control->m_hWnd;
             for (UINT message : {UINT(MM_JOY1BUTTONDOWN), UINT(MM_JOY1MOVE), UINT(MM_JOY1BUTTONUP)})
             {
                 // Tested before each message, so a kill during the press leaves out the move and
                 // the release. IsWindow catches a window that has gone by some other route.
                 if (Host::Get().Killed() || !::IsWindow(window))
                     break;
                 // The press and the move carry the button as held, the release carries 0. The
                 // position is the same in all three: x 0x4000 and y 0x8000, a quarter and a half
                 // of the joystick's range of 0 to 65535.
                 const WPARAM buttons = message == MM_JOY1BUTTONUP ? 0 : JOY_BUTTON1;
                 ::SendMessageA(window, message, buttons, MAKELPARAM(0x4000, 0x8000));
             }
             return NoAnswer();
         }},
    };
}

// --- ColorWheel ------------------------------------------------------------------------------------

CQN_DIB& ReticleSheet()
{
    // The wheel gets this address in its record and again from the SetReticleDIB operation, so the
    // sheet has to outlive every wheel.
    static CQN_DIB sheet = reentry::Bands(12, 12, 4);
    return sheet;
}

// A dialog of the host's that composes its memory-drawn controls, inside the host's dialog: the
// cursor over itself is its own business, not a call of the control's.
class ComposingDialog : public qntest::DrawingDialog
{
  public:
    using qntest::DrawingDialog::DrawingDialog;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // wParam names the window under the cursor. DefWindowProc passes a child's WM_SETCURSOR up
        // to its parent with the child's handle still in it, so messages that come from the wheel
        // fail this test and go on to the base class.
        if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == m_hWnd)
        {
            ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
            // TRUE ends the processing of the message; the base class does not see it and the
            // arrow stays.
            return TRUE;
        }
        return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
    }
};

// The option sets: "Plain" (the wheel paints itself; every wheel step, anti-aliased with marks) and
// "Composed" (on a dialog of the host that composes its memory-drawn controls, which hands the mouse
// to its drawing manager).
void MakeColorWheel(Subject& s, int set)
{
    CWnd* parent = s.scene.dialog;
    // Set 1 replaces both parent and rect. The wheel measures 140 by 120 either way, so only its
    // place and its parent differ between the sets.
    CRect rect(20, 20, 160, 140);
    if (set == 1)
    {
        // The composing dialog sits in the host's dialog as a child of it.
        auto* composing = new ComposingDialog(qntest::DrawingDialog::UseControlBlitting, 220, 160,
                                                    WS_POPUP | WS_CLIPCHILDREN);
        // The dialog was made as a popup. Its style has to become WS_CHILD before SetParent, as
        // Windows asks, and SWP_FRAMECHANGED makes the new style take effect. The new style lacks
        // WS_VISIBLE, so SWP_SHOWWINDOW is what shows the dialog.
        s.scene.controls.push_back(composing);
        ::SetWindowLongA(composing->m_hWnd, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN);
        ::SetParent(composing->m_hWnd, s.scene.dialog->m_hWnd);
        ::SetWindowPos(composing->m_hWnd, nullptr, 10, 10, 220, 160,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        parent = composing;
        // Relative to the composing dialog from here on, no longer to the host's dialog.
        rect = CRect(10, 10, 150, 130);
    }
    auto* wheel = new CQN_ColorWheel();
    s.scene.controls.push_back(wheel);
    tagsQNCWInitProperties record;
    record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_RETICLE_GRAPHICS | QNCW_OPT_BACKGROUND_COLOR |
                     QNCW_OPT_LINE_COLOR | QNCW_OPT_RETICLE_OFFSET;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = rect;
    // The three mouse wheel flags apply to both sets; anti-aliasing and the colour marks are added
    // in set 0 alone.
    record.flags = QNCW_FLG_MOUSE_WHEEL_Y_INCREASE | QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION |
                   QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION |
                   (set == 0 ? QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MARK_FUNDAMENTAL_COLORS : 0);
    record.reticle = &ReticleSheet();
    record.reticlePlacement = RECT{0, 0, 12, 12};
    record.backgroundColor = RGB(30, 30, 30);
    record.lineColor = RGB(200, 200, 200);
    record.reticleOffset = 2;
    wheel->CreateDefaultColorWheel(parent, kSubjectId, &record);
    s.control = wheel;
    // The reticle away from the middle, so that drags from the middle and from the reticle differ.
    wheel->SetHueAndSaturation(45.f, 50.f);
    // Read back from the window instead of taken from rect, because in set 1 rect counts from the
    // inner dialog. Going through screen coordinates gives the host dialog's coordinates in both
    // sets, which is what parts holds.
    CRect shown;
    wheel->GetWindowRect(&shown);
    s.scene.dialog->ScreenToClient(&shown);
    float x = 0.f, y = 0.f;
    wheel->GetReticlePercent(&x, &y);
    const CPoint centre = shown.CenterPoint();
    // The reticle's percentages count from the middle, with 100 at the edge, so a percent is a
    // 200th of the full width or height. With a width of 140, x = 50 gives 50 * 140 / 200 = 35
    // pixels to the right. y counts upwards and is therefore subtracted. The second part is the
    // middle itself.
    s.parts.push_back(POINT{centre.x + LONG(x * shown.Width() / 200), centre.y - LONG(y * shown.Height() / 200)});
    s.parts.push_back(POINT{centre.x, centre.y});
    s.ops = {
        {"SetHueAndSaturation",
         [](Subject& t) { return std::optional<bool>(As<CQN_ColorWheel>(t)->SetHueAndSaturation(200.f, 30.f)); }},
        {"SetReticlePercent",
         [](Subject& t) { return std::optional<bool>(As<CQN_ColorWheel>(t)->SetReticlePercent(-20.f, 10.f)); }},
        {"SetReticleDIB",
         [](Subject& t) {
             RECT source{0, 0, 8, 8};
             return std::optional<bool>(As<CQN_ColorWheel>(t)->SetReticleDIB(1, &ReticleSheet(), &source));
         }},
        {"Redraw", [](Subject& t) { As<CQN_ColorWheel>(t)->Redraw(TRUE); return NoAnswer(); }},
        // The host reflects the wheel to it: plain, with Shift (the hue) and with Ctrl (along the ray).
        {"wheel reflect",
         [](Subject& t) {
             const HWND window = t.control->m_hWnd;
             // The steps without a key go by -120, those with Shift or Ctrl by +120. As a WORD,
             // -120 is 0xFF88, so the receiver has to read the low word as signed. The keys travel
             // in lParam.
             for (UINT keys : {0u, UINT(MK_SHIFT), UINT(MK_CONTROL), 0u})
             {
                 // The same guard as for the joystick: after a kill the remaining steps are not
                 // sent to a dead window.
                 if (Host::Get().Killed() || !::IsWindow(window))
                     break;
                 ::SendMessageA(window, QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(keys ? WHEEL_DELTA : -WHEEL_DELTA)), keys);
             }
             return NoAnswer();
         }},
    };
}

// --- ColorTable ------------------------------------------------------------------------------------

CQN_DIB& TableSheet()
{
    static CQN_DIB sheet = reentry::Bands(120, 100, 20);
    return sheet;
}

// The option sets: "Plain" and "PictureSize" (the window takes the picture's size).
void MakeColorTable(Subject& s, int set)
{
    // The one subject here that adds nothing to parts; its scenario names no particular places for
    // the pointer.
    auto* table = new CQN_FarbTafelCtrl();
    s.scene.controls.push_back(table);
    tagsQNFTCInfoCreate info;
    info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT;
    info.rect = RECT{20, 20, 140, 110};
    info.parent = s.scene.dialog;
    info.id = kSubjectId;
    info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    info.picture = &TableSheet();
    // This part is 100 by 80 while the rectangle above is 120 by 90, so a window that follows the
    // picture ends up with a different size from one that follows the rectangle.
    info.source = RECT{0, 0, 100, 80};
    info.flags = set == 1 ? QNFTC_FLAG_BITMAPSIZE : QNFTC_FLAG_NONE;
    table->CreateFromInfo(&info);
    s.control = table;
    table->SetDefaults(100, 100);
    // The values are chosen against the ranges: SetValues(50, 15) lies inside 0 to 100 and 10 to
    // 20, whereas the y of SetDefaults(5, 5) is below the 10 that SetRangeY sets.
    s.ops = {
        {"SetRangeX", [](Subject& t) { As<CQN_FarbTafelCtrl>(t)->SetRangeX(0, 100); return NoAnswer(); }},
        {"SetRangeY", [](Subject& t) { As<CQN_FarbTafelCtrl>(t)->SetRangeY(10, 20); return NoAnswer(); }},
        {"SetDefaults", [](Subject& t) { As<CQN_FarbTafelCtrl>(t)->SetDefaults(5, 5); return NoAnswer(); }},
        {"SetValues", [](Subject& t) { As<CQN_FarbTafelCtrl>(t)->SetValues(50, 15); return NoAnswer(); }},
        // Moved, sized to a new picture: the place's and the size's listeners hear it.
        {"CreateFromInfo",
         [](Subject& t) {
             tagsQNFTCInfoCreate again;
             // Without the create option this works on the window that exists, so parent, id and
             // style are not filled in. Position, rectangle size and source part all differ from
             // those of the setup.
             again.options = QNFTC_OPTION_MOVEWINDOW | QNFTC_OPTION_INIT;
             again.rect = RECT{24, 24, 134, 104};
             again.picture = &TableSheet();
             again.source = RECT{0, 0, 90, 70};
             again.flags = QNFTC_FLAG_BITMAPSIZE;
             return std::optional<bool>(As<CQN_FarbTafelCtrl>(t)->CreateFromInfo(&again));
         }},
    };
}

// --- Frame -----------------------------------------------------------------------------------------

CQN_ColorFrame* Panel(Subject& s)
{
    return As<CQN_ColorFrame>(s);
}

CQN_DIB& FrameSheet()
{
    static CQN_DIB sheet = reentry::Bands(60, 60, 10);
    return sheet;
}

// The option sets: "Plain" (the plain drawer, solid, a protected area inside), "Extended" (the
// picture drawer with a caption that reports clicks, clipping its siblings, the picture by the
// generic options) and "Line" (an etched line).
void MakeFrame(Subject& s, int set)
{
    auto* frame = new CQN_ColorFrame();
    s.scene.controls.push_back(frame);
    tagsQNCOLFInitProperties record;
    record.options = QNCOLF_OPT_CREATE | QNCOLF_OPT_INIT | QNCOLF_OPT_FRAMECOLOR | QNCOLF_OPT_BKGCOLOR |
                     QNCOLF_OPT_SETTEXT | QNCOLF_OPT_CAPTIONHEIGHT | QNCOLF_OPT_FRAMEMARGINS;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    // The line is 200 by 4, the two panels 200 by 120.
    record.rect = set == 2 ? RECT{20, 20, 220, 24} : RECT{20, 20, 220, 140};
    record.flags = set == 0   ? QNCOLF_FLG_SIMPLE | QNCOLF_FLG_SOLID
                   : set == 1 ? QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_GENERICDRAWING | QNCOLF_FLG_CLIPPING |
                                    QNCOLF_FLG_NOTIFY_CAPTIONCLICKED | QNCOLF_FLG_DRAWTRANSPARENT
                              : QNCOLF_FLG_AS_LINE;
    record.picture = &FrameSheet();
    record.placement = RECT{0, 0, 60, 60};
    record.frameColor = RGB(200, 0, 0);
    record.backgroundColor = RGB(0, 0, 200);
    record.captionHeight = 20;
    // A RECT used as four widths, not as corners. The top margin of 20 equals the caption height
    // set just above, so keep the two in step.
    record.frameMargins = RECT{4, 20, 4, 4};
    // lstrcpynA copies at most size - 1 characters and adds the terminating zero. sizeof gives the
    // right limit because text is an array; with a pointer it would not.
    lstrcpynA(record.text, "panel", sizeof(record.text));
    if (set == 1)
    {
        // Added to the options set above, not in place of them, so the extended frame also gets
        // the colours, text, caption height and margins of the other sets.
        record.options |= QNCOLF_OPT_PREGENERIC | QNCOLF_OPT_SETFONT | QNCOLF_OPT_TEXTOFFSET | QNCOLF_OPT_TRANSPARENCY;
        record.genericOffset = RECT{10, 10, 10, 10};
        // A positive height asks GDI for the cell height; a negative one would ask for the
        // character height.
        record.logFont.lfHeight = 14;
        lstrcpynA(record.logFont.lfFaceName, "Arial", LF_FACESIZE);
        record.textColor = RGB(255, 255, 0);
        record.textOffset = RECT{6, 2, 0, 0};
        record.transparentColor = RGB(255, 0, 255);
    }
    frame->CreateDefaultFrame(s.scene.dialog, kSubjectId, &record);
    s.control = frame;
    // An area inside the panel that it never paints over.
    CRect inside(60, 60, 120, 80), grow(1, 1, 1, 1);
    frame->RegisterWindowRegion(&inside, &grow);
    // The caption.
    s.parts.push_back(POINT{40, 26});
    s.ops = {
        {"SetFrameColor", [](Subject& t) { Panel(t)->SetFrameColor(0, RGB(0, 200, 0), 1); return NoAnswer(); }},
        {"SetFrameColors",
         [](Subject& t) {
             Panel(t)->SetFrameColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), RGB(5, 5, 5));
             return NoAnswer();
         }},
        {"SetFrameMargins", [](Subject& t) { Panel(t)->SetFrameMargins(CRect(2, 24, 2, 2)); return NoAnswer(); }},
        {"SetTextOffset", [](Subject& t) { Panel(t)->SetTextOffset(CRect(3, 3, 0, 0)); return NoAnswer(); }},
        {"SetDrawTextFormat", [](Subject& t) { Panel(t)->SetDrawTextFormat(DT_CENTER); return NoAnswer(); }},
        {"SetCaptionHeight", [](Subject& t) { Panel(t)->SetCaptionHeight(16); return NoAnswer(); }},
        {"SetFontIndirect",
         [](Subject& t) {
             // Zeroed first, so that apart from the height GDI's font mapper gets default values
             // and no leftovers from the stack.
             LOGFONTA font = {};
             font.lfHeight = 12;
             Panel(t)->SetFontIndirect(&font, RGB(9, 9, 9));
             return NoAnswer();
         }},
        {"SetTransparentColor", [](Subject& t) { Panel(t)->SetTransparentColor(RGB(1, 2, 3)); return NoAnswer(); }},
        {"SetGenericOptions",
         [](Subject& t) {
             tagsQNGUIGenericOptions options;
             options.borders = RECT{5, 5, 5, 5};
             Panel(t)->SetGenericOptions(options);
             return NoAnswer();
         }},
        {"SetGenericOffset",
         [](Subject& t) { Panel(t)->SetGenericOffset(CRect(8, 8, 8, 8), CRect(0, 0, 60, 60)); return NoAnswer(); }},
        {"SetFrameFlags",
         [](Subject& t) { Panel(t)->SetFrameFlags(QNCOLF_FLG_SIMPLE); return NoAnswer(); }},
        {"Init",
         [](Subject& t) {
             // Asks for the extended design on a frame that already exists, so on the "Plain" set
             // it requests the other drawer. SetFrameFlags above does the reverse for the
             // "Extended" set.
             Panel(t)->Init(0, QNCOLF_FLG_EXTENDEDDESIGN, &FrameSheet(), CRect(0, 0, 30, 30), 0);
             return NoAnswer();
         }},
        {"DrawFrame",
         [](Subject& t) {
             // As in the field's PaintAll operation, the DC is released through its own copy of
             // the handle, even if the control has gone by then.
             CClientDC dc(t.control);
             Panel(t)->DrawFrame(&dc);
             return NoAnswer();
         }},
        {"DisposeRegions", [](Subject& t) { Panel(t)->DisposeRegions(); return NoAnswer(); }},
    };
}
} // namespace

// The position of a name in a scenario's list is the set number its Make function tests, so
// reordering the names without changing those tests would label the sets wrongly.
void AddPickerScenarios(std::vector<Scenario>& scenarios)
{
    // The three entries differ only in the set number, since HostField and its InspectorFunction
    // are used in every set. Each ties a host call and a kill to the operation it happens in; both
    // strings must match those used above.
    scenarios.push_back({"PointField", {"Hooks", "Layers", "Silent"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakePointField,
                         // inspect answered the host's agreement for a field that the field's own
                         // inspector (a derived field's, the host's code) deleted.
                         {{0, {"InspectorFunction", Kill::Object, "host: inspect"}},
                          {1, {"InspectorFunction", Kill::Object, "host: inspect"}},
                          {2, {"InspectorFunction", Kill::Object, "host: inspect"}}}});
    // The empty braces mean that no such entries are listed for the wheel; the same goes for the
    // table and the frame.
    scenarios.push_back({"ColorWheel", {"Plain", "Composed"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeColorWheel, {}});
    scenarios.push_back({"ColorTable", {"Plain", "PictureSize"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeColorTable, {}});
    scenarios.push_back({"Frame", {"Plain", "Extended", "Line"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeFrame, {}});
}
} // namespace sweep
