// The sweep's scenarios of the pickers: the point field.
#include <windows.h>

#include <afxwin.h>

#include <mmsystem.h>
#include <string>

#include "IQN_PointFieldInterface.h"
#include "QNPointFieldTypes.h"
#include "QNValueControlMessages.h"
#include "QN_PointField.h"
#include "SweepScenario.h"

namespace sweep
{
namespace
{
bool PickerCall(const char* what)
{
    return Host::Get().Call(what);
}

std::optional<bool> NoAnswer()
{
    return std::nullopt;
}

// --- PointField ------------------------------------------------------------------------------------

// The host's hooks: every one a host call.
class FieldHooks : public CIQN_PointFieldInterface
{
  public:
    void pointFieldForegroundDraw(CDC*) override { PickerCall("pointFieldForegroundDraw"); }
    void pointFieldFunctionLayerDraw(void*, CDC*) override { PickerCall("pointFieldFunctionLayerDraw"); }
    void pointFieldBackgroundDraw(void*, CDC*) override { PickerCall("pointFieldBackgroundDraw"); }
    void pointFieldPointDrawn(long, CPoint, CDC*) override { PickerCall("pointFieldPointDrawn"); }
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
    bool foregroundLayerPaint(CDC*) override { return PickerCall("foregroundLayerPaint"), false; }
    bool BackGroundLayerPaint(CDC*) override { return PickerCall("BackGroundLayerPaint"), false; }
    bool FunctionLayerPaint(CDC*) override { return PickerCall("FunctionLayerPaint"), false; }
    bool InspectorFunction(long, QNPF_VALUE_POINT*) override { return PickerCall("InspectorFunction"), true; }
    bool DistributorFunction(long) override { return PickerCall("DistributorFunction"), true; }
};

void FieldBackgroundDraw(void*, CDC*)
{
    PickerCall("backgroundDraw");
}

CQN_DIB& FieldPicture()
{
    static CQN_DIB picture = reentry::Bands(21, 15, 7);
    return picture;
}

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
    static FieldHooks hooks;
    void* userData = s.scene.dialog->m_hWnd;
    auto* field = set == 0   ? new HostField(userData, nullptr, &hooks)
                  : set == 1 ? new HostField(userData, &FieldBackgroundDraw, nullptr)
                             : new HostField(userData, nullptr, nullptr);
    s.scene.controls.push_back(field);
    CQN_DIB* pictures[] = {&FieldPicture(), &FieldPicture()};
    tagsQNPFInitProperties record = {};
    record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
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
    for (int i = 0; i < 3; ++i)
    {
        QNPF_VALUE_POINT value = points[i];
        const int index =
            field->AddPoint(1 + i % 2, &value, QNPF_POINT_MOUSE_DRAGGABLE | QNPF_POINT_JOYSTICK_DRAGGABLE, float(i));
        field->SetDefaultPosition(index, &value);
        field->SetInfoText(index, "point", "x", "y", RGB(255, 255, 200), RGB(0, 0, 0));
        if (i == 2)
            field->HiddenPoint(index, true);
        else
            s.parts.push_back(POINT{kFieldAt.x + LONG(value.x), kFieldAt.y + 100 - LONG(value.y)});
    }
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
             CClientDC dc(t.control);
             static_cast<void>(Field(t)->PaintAll(&dc));
             return NoAnswer();
         }},
        {"silentRefresh", [](Subject& t) { Field(t)->silentRefresh(nullptr); return NoAnswer(); }},
        // The host reflects the wheel over the first point to the field.
        {"wheel reflect",
         [](Subject& t) {
             POINT at{50, 50};
             t.control->ClientToScreen(&at);
             ::SetCursorPos(at.x, at.y);
             t.control->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(WHEEL_DELTA)), 0);
             return NoAnswer();
         }},
        // The joystick the host captured for the field: a press, a move and a release.
        {"joystick",
         [](Subject& t) {
             const HWND window = t.control->m_hWnd;
             for (UINT message : {UINT(MM_JOY1BUTTONDOWN), UINT(MM_JOY1MOVE), UINT(MM_JOY1BUTTONUP)})
             {
                 if (Host::Get().Killed() || !::IsWindow(window))
                     break;
                 const WPARAM buttons = message == MM_JOY1BUTTONUP ? 0 : JOY_BUTTON1;
                 ::SendMessageA(window, message, buttons, MAKELPARAM(0x4000, 0x8000));
             }
             return NoAnswer();
         }},
    };
}
} // namespace

void AddPickerScenarios(std::vector<Scenario>& scenarios)
{
    scenarios.push_back({"PointField", {"Hooks", "Layers", "Silent"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakePointField,
                         // inspect answered the host's agreement for a field that the field's own
                         // inspector (a derived field's, the host's code) deleted.
                         {{0, {"InspectorFunction", Kill::Object, "host: inspect"}},
                          {1, {"InspectorFunction", Kill::Object, "host: inspect"}},
                          {2, {"InspectorFunction", Kill::Object, "host: inspect"}}}});
}
} // namespace sweep
