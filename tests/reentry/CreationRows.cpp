// Rows of the controls' creation: a host listens to a control's properties before it makes the
// control, and its listener destroys at a change the creation brings (the window's size and place,
// its text, state, enabling and value). Every such change is tried in turn: the creation must stop
// there, and a creation function that answers must answer that the control was not made. The controls
// that tell no property changes of their own are heard through the part the host can listen to before
// the creation: the combo box's face button the host attached, the date-time picker's drop-down
// button. The creation paths of the older settings files read fixtures/legacy.ini.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

#include "IniFile.h"
#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNCOLFInitProperties.h"
#include "QNDTCInfoCreate.h"
#include "QNFInitProperties.h"
#include "QNKInitProperties.h"
#include "QNPMInitProperties.h"
#include "QNPointFieldTypes.h"
#include "QN_ColorFrame.h"
#include "QN_ColorWheel.h"
#include "QN_ComboBox.h"
#include "QN_DateTimeCtrl.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_Fader.h"
#include "QN_Knob.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_PointField.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnTestPaths.h"
#include "FamilyRows.h"
#include "ReentryRows.h"

namespace reentry
{
namespace
{
constexpr UINT kId = 801;
// Where a host made the window a record moves: elsewhere than the record's rectangle.
const CRect kHostPlace(5, 5, 45, 25);

CQN_DIB& Sheet()
{
    static CQN_DIB sheet = Bands(60, 60, 20);
    return sheet;
}

// Makes the control (kept by the scene and named by `control`), registers the host's listener on its
// properties, then creates it; answers what the creation answers, 1 for a creation without an answer.
using Make = int (*)(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener);

// With `withWindow` the host gives the control a window of its own first, for Init on a window that
// exists; the listener hears only what comes after.
template <class Control>
Control* Made(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener, bool withWindow = false)
{
    auto* made = new Control();
    scene.controls.push_back(made);
    control = made;
    if constexpr (std::is_base_of_v<CStatic, Control>)
        if (withWindow)
            made->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kHostPlace, scene.dialog, kId);
    static_cast<CQN_ControlBase*>(made)->registerListener(&listener, 0);
    return made;
}

// A dialog item of the host's for the records that subclass one.
void HostItem(CWnd& parent)
{
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kHostPlace.left, kHostPlace.top,
                      kHostPlace.Width(), kHostPlace.Height(), parent.m_hWnd,
                      reinterpret_cast<HMENU>(UINT_PTR(kId)), ::GetModuleHandleA(nullptr), nullptr);
}

tagsQNBInitProperties ButtonRecord(DWORD options)
{
    tagsQNBInitProperties record;
    record.options = options | QNB_OPT_MOVEWINDOW | QNB_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 70, 30};
    record.standardDIB = record.pressedDIB = record.disabledDIB = &Sheet();
    record.placement = RECT{0, 0, 60, 20};
    std::snprintf(record.text, sizeof(record.text), "%s", "caption");
    // The button takes its text's size: one more move.
    record.extendedFlags = QNB_XFLG_MINEXTENDSIZE;
    return record;
}

int ButtonCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNBInitProperties record = ButtonRecord(QNB_OPT_CREATE);
    return Made<CQN_UniButton>(scene, control, listener)->CreateDefaultButton(scene.dialog, kId, &record);
}

int ButtonSubclassed(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNBInitProperties record = ButtonRecord(QNB_OPT_SUBCLASS);
    HostItem(*scene.dialog);
    return Made<CQN_UniButton>(scene, control, listener)->CreateDefaultButton(scene.dialog, kId, &record);
}

int ButtonInit(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    auto* button = Made<CQN_UniButton>(scene, control, listener, true);
    const CRect placement(0, 0, 60, 20);
    button->Init(int(kId), &Sheet(), &Sheet(), "caption", 0, nullptr, nullptr, &Sheet(), placement, nullptr, nullptr,
                 QNB_XFLG_MINEXTENDSIZE, 1);
    return 1;
}

int LabelCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_MOVEWINDOW | QNS_OPT_INIT | QNS_OPT_SETACTIVE | QNS_OPT_SIZETOMINEXT |
                     QNS_OPT_CENTERTOMINEXT;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 110, 30};
    std::snprintf(record.text, sizeof(record.text), "%s", "label");
    record.fontHeight = 12;
    return Made<CQN_Static>(scene, control, listener)->CreateDefaultStatic(scene.dialog, kId, &record);
}

// The label's drawing callbacks, heard as the host's property listener hears its changes.
struct LabelDrawingListener : CQN_StaticListener
{
    PropertyListener* to = nullptr;
    void qnsBackgroundDraw(CQN_Sender*, CDC*) override { to->on("background"); }
    bool qnsDrawText(CQN_Sender*, const SDrawTextInfo&) override
    {
        to->on("drawtext");
        return false;
    }
};

// Every step of the record that tells the label's listeners or repaints it, with a label that paints
// at once: the colours, the text format, and a caption label, which takes its dialog's title and state.
int LabelCreatedWithColours(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    scene.dialog->SetWindowText("dialog title");
    static LabelDrawingListener drawing;
    drawing.to = &static_cast<PropertyListener&>(listener);
    auto* label = Made<CQN_Static>(scene, control, listener);
    label->CQN_StaticListenerAccu::registerListener(&drawing, 0);
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_MOVEWINDOW | QNS_OPT_INIT | QNS_OPT_BKGCOLOR | QNS_OPT_DISABLEDCOLOR |
                     QNS_OPT_ACTIVECOLOR | QNS_OPT_SETDRAWTEXTFLAGS;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 110, 30};
    std::snprintf(record.text, sizeof(record.text), "%s", "label");
    record.fontHeight = 12;
    record.flags = QNS_CAPTIONSTATIC | QNS_UPDATE_WINDOW;
    record.textColor = RGB(10, 20, 30);
    record.backgroundColor = RGB(200, 100, 50);
    record.disabledTextColor = RGB(90, 90, 90);
    record.activeTextColor = RGB(250, 0, 0);
    record.textFormat = DT_RIGHT | DT_SINGLELINE;
    return label->CreateDefaultStatic(scene.dialog, kId, &record);
}

int LabelInit(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    auto* label = Made<CQN_Static>(scene, control, listener, true);
    label->Init(int(kId), "label", 12, RGB(0, 0, 0), 0, &Sheet(), CRect(0, 0, 40, 20), 1);
    return 1;
}

int FaderCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNFInitProperties record;
    record.options = QNF_OPT_CREATE | QNF_OPT_MOVEWINDOW | QNF_OPT_INIT | QNF_OPT_SETRANGE;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 210, 30};
    // A small fader takes its own height: one more change of size.
    record.flags = QNF_HORIZONTAL | QNF_SMALLCONTROL;
    record.maximum = 100;
    record.defaultValue = 20;
    record.value = 40;
    record.rangeMinimum = 10;
    record.rangeMaximum = 90;
    return Made<CQN_Fader>(scene, control, listener)->CreateDefaultFader(scene.dialog, kId, &record);
}

int KnobCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNKInitProperties record;
    record.options = QNK_OPT_CREATE | QNK_OPT_MOVEWINDOW | QNK_OPT_INIT | QNK_OPT_CINEMA;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 70, 70};
    record.range = 100;
    record.position = 30;
    record.defaultPosition = 50;
    record.background = &Sheet();
    // One frame of 40 x 40: the knob takes the frame's size.
    record.placement = RECT{0, 0, 40, 40};
    record.imageCount = SIZE{1, 1};
    return Made<CQN_Knob>(scene, control, listener)->CreateDefaultKnob(scene.dialog, kId, &record);
}

int KnobInit(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    auto* knob = Made<CQN_Knob>(scene, control, listener, true);
    // The knob takes its picture's size: one more change of size.
    knob->Init(int(kId), 100, 50, &Sheet(), 30, scene.dialog, QNK_BITMAPSIZE, CRect(0, 0, 60, 60), 1);
    return 1;
}

int ColorWheelCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNCWInitProperties record;
    record.options = QNCW_OPT_SUBCLASS | QNCW_OPT_MOVEWINDOW | QNCW_OPT_INIT;
    record.rect = RECT{10, 10, 110, 110};
    record.value = 1.f;
    HostItem(*scene.dialog);
    return Made<CQN_ColorWheel>(scene, control, listener)->CreateDefaultColorWheel(scene.dialog, kId, &record);
}

int PeakMeterCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNPMInitProperties record;
    record.options = QNPM_OPT_SUBCLASS | QNPM_OPT_MOVEWINDOW | QNPM_OPT_INIT;
    record.rect = RECT{10, 10, 30, 110};
    // The meter takes its picture's size: one more change of size.
    record.flags = QNP_BITMAP_SIZE;
    record.background = record.bar = &Sheet();
    record.placement = RECT{0, 0, 20, 60};
    HostItem(*scene.dialog);
    return Made<CQN_PeakMeterCtrl>(scene, control, listener)->CreateDefaultPeakmeter(scene.dialog, kId, &record);
}

int PointFieldCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNPFInitProperties record{};
    record.options = QNPF_OPT_SUBCLASS | QNPF_OPT_MOVEWINDOW | QNPF_OPT_INIT;
    record.rect = RECT{10, 10, 110, 110};
    record.placementWindow = scene.dialog;
    record.alpha = -1;
    HostItem(*scene.dialog);
    return Made<CQN_PointField>(scene, control, listener)->CreateDefaultPointField(scene.dialog, kId, &record);
}

int ColorFrameCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNCOLFInitProperties record;
    record.options = QNCOLF_OPT_SUBCLASS | QNCOLF_OPT_MOVEWINDOW | QNCOLF_OPT_INIT | QNCOLF_OPT_SETTEXT;
    record.rect = RECT{10, 10, 110, 60};
    record.picture = &Sheet();
    record.placement = RECT{0, 0, 30, 30};
    std::snprintf(record.text, sizeof(record.text), "%s", "frame");
    HostItem(*scene.dialog);
    return Made<CQN_ColorFrame>(scene, control, listener)->CreateDefaultFrame(scene.dialog, kId, &record);
}

int ColorTableCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    tagsQNFTCInfoCreate info;
    info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_MOVEWINDOW | QNFTC_OPTION_INIT;
    info.rect = RECT{10, 10, 110, 90};
    info.parent = scene.dialog;
    info.id = kId;
    info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    info.picture = &Sheet();
    // The table takes the picture's size: one more change of size.
    info.source = RECT{0, 0, 40, 30};
    info.flags = QNFTC_FLAG_BITMAPSIZE;
    return Made<CQN_FarbTafelCtrl>(scene, control, listener)->CreateFromInfo(&info) ? 1 : 0;
}

// The host gives the combo box a face button of its own and listens to it.
int ComboBoxCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    auto* face = new CQN_UniButton();
    scene.controls.push_back(face);
    static_cast<CQN_ControlBase*>(face)->registerListener(&listener, 0);
    auto* combo = new CQN_ComboBox();
    scene.controls.push_back(combo);
    control = combo;
    combo->attachButtonWnd(face);
    static CQN_DIB sheet = Bands(47, 20, 8);
    tagsQNCBInitProperties record;
    record.options = QNCB_OPT_CREATE | QNCB_OPT_MOVEWINDOW | QNCB_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
    record.rect = RECT{10, 10, 110, 200};
    record.comboFlags = QNCB_STYLE_OTHER;
    record.standardDIB = record.pressedDIB = &sheet;
    record.comboPlacement = RECT{0, 0, 30, 20};
    record.buttonPlacement = RECT{30, 0, 47, 20};
    record.buttonId = kId + 1;
    record.buttonFlags = QNCB_DEFAULT_BUTTONFLAGS;
    record.buttonXFlags = QNCB_DEFAULT_BUTTONXFLAGS;
    return combo->CreateDefaultCombo(scene.dialog, kId, &record);
}

// The host listens to the picker's drop-down button, which the creation makes from a record.
int DateTimeCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    auto* picker = new CQN_DateTimeCtrl();
    scene.controls.push_back(picker);
    control = picker;
    static_cast<CQN_ControlBase&>(picker->GetDropDownButton()).registerListener(&listener, 0);
    tagsQNBInitProperties button;
    button.options = QNB_OPT_INIT | QNB_OPT_MOVEWINDOW;
    button.rect = RECT{0, 0, 16, 16};
    button.standardDIB = button.pressedDIB = button.disabledDIB = &Sheet();
    button.placement = RECT{0, 0, 16, 16};
    std::snprintf(button.text, sizeof(button.text), "%s", "v");
    tagsQNDTCInfoCreate record;
    record.options = QNDTC_OPTION_CREATE | QNDTC_OPTION_MOVEWINDOW | QNDTC_OPTION_INIT;
    record.parent = scene.dialog;
    record.id = kId;
    record.rect = RECT{10, 10, 210, 34};
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    record.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
    record.button = &button;
    return picker->CreateDefaultDateTime(&record) ? 1 : 0;
}

// The settings file of the older creation paths: a button, a label and a level meter.
CIniFile& LegacyFile()
{
    static CIniFile file;
    static const bool read = [] {
        file.Init(qntest::FixturePath("legacy.ini").c_str(), nullptr);
        RECT meter = {};
        return file.ReadControlValue("Dlg", "Left", &meter) != 0 && meter.right > meter.left;
    }();
    EXPECT_TRUE(read) << "the settings file of the older creation paths is missing";
    return file;
}

int NormalButtonCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    static CQN_DIB sheet = Bands(120, 80, 20);
    Made<CQN_UniButton>(scene, control, listener)
        ->CreateNormalButton("Dlg", "Play", kId, 0, "Play", "DEF", LegacyFile(), &sheet, &sheet, &sheet, nullptr,
                             scene.dialog, 0, nullptr);
    return 1;
}

int SampleButtonCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    static CQN_DIB sheet = Bands(120, 80, 20);
    Made<CQN_UniButton>(scene, control, listener)
        ->CreateSampleButton("Dlg", "Play", kId, 0, LegacyFile(), &sheet, &sheet, &sheet, &sheet, nullptr, scene.dialog,
                             0, nullptr);
    return 1;
}

int NormalDisplayCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    static CQN_DIB sheet = Bands(120, 80, 20);
    Made<CQN_Static>(scene, control, listener)
        ->CreateNormalDisplay("Dlg", "Volume", kId, 0, 12, "", LegacyFile(), &sheet, scene.dialog);
    return 1;
}

int NormalPeakmeterCreated(Scene& scene, CWnd*& control, CQNPropertyChangedListener& listener)
{
    static CQN_DIB sheet = Bands(120, 160, 20);
    return Made<CQN_PeakMeterCtrl>(scene, control, listener)
        ->CreateNormalPeakmeter("Dlg", "Left", kId, QNP_BITMAP_SIZE, 10, LegacyFile(), &sheet, &sheet, scene.dialog);
}

struct Creation
{
    const char* name;
    Make make;
    bool answers; // whether the creation answers if it made the control
};

const Creation kCreations[] = {
    {"Button_CreateDefaultButton_Created", &ButtonCreated, true},
    {"Button_CreateDefaultButton_Subclassed", &ButtonSubclassed, true},
    {"Button_Init", &ButtonInit, false},
    {"Label_CreateDefaultStatic", &LabelCreated, true},
    {"Label_CreateDefaultStatic_ColoursAndCaption", &LabelCreatedWithColours, true},
    {"Label_Init", &LabelInit, false},
    {"Fader_CreateDefaultFader", &FaderCreated, true},
    {"Knob_CreateDefaultKnob", &KnobCreated, true},
    {"Knob_Init", &KnobInit, false},
    {"ColorWheel_CreateDefaultColorWheel", &ColorWheelCreated, true},
    {"PeakMeter_CreateDefaultPeakmeter", &PeakMeterCreated, true},
    {"PointField_CreateDefaultPointField", &PointFieldCreated, true},
    {"ColorFrame_CreateDefaultFrame", &ColorFrameCreated, true},
    {"ColorTable_CreateFromInfo", &ColorTableCreated, true},
    {"ComboBox_CreateDefaultCombo_HostsFaceButton", &ComboBoxCreated, true},
    {"DateTime_CreateDefaultDateTime_DropDownButton", &DateTimeCreated, true},
    {"Button_CreateNormalButton", &NormalButtonCreated, false},
    {"Button_CreateSampleButton", &SampleButtonCreated, false},
    {"Label_CreateNormalDisplay", &NormalDisplayCreated, false},
    {"PeakMeter_CreateNormalPeakmeter", &NormalPeakmeterCreated, true},
};

// The host destroys at the nth property change the creation brings.
void CreationRow(Probe& probe, Kill kill, int nth, const Creation& creation)
{
    Scene scene;
    CWnd* control = nullptr;
    PropertyListener listener;
    DestroyAtNthChange(listener, probe, scene, kill, control, nth);
    probe.armed = true;
    const int made = creation.make(scene, control, listener);
    // What the control says as the scene goes is no answer (after a destruction it is late all the same).
    probe.armed = false;
    if (probe.destroyed && creation.answers)
    {
        EXPECT_EQ(0, made) << "a control its host took away at property change " << nth << " was reported made";
    }
    scene.Finish();
}
} // namespace

void AddCreationRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
        for (const Creation& creation : kCreations)
            rows.push_back({std::string("Creation_") + creation.name + "_OnPropertyChanged_" + KillName(kill),
                            [kill, &creation](Probe& p) {
                                AtEveryNotification(p, [&](Probe& one, int nth) { CreationRow(one, kill, nth, creation); });
                            }});
}
} // namespace reentry
