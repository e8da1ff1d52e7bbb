// Value controls of the sample skin, loaded from its dialog file "sample_values.ini": faders across
// and upright at a value, at their default and disabled; level meters with their peaks held above
// the level; knobs at several values and one disabled; skinned scroll bars; the colour wheel at a
// hue and the colour table. The point field, which dialog files do not make, is made on the dialog
// with the node pictures of the sample skin. Values come from the controls' own operations.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QNPointFieldTypes.h"
#include "QN_ColorWheel.h"
#include "QN_DIB.h"
#include "QN_Fader.h"
#include "QN_Knob.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_PointField.h"
#include "QN_ScrollBar.h"

namespace demo_sample_values_page
{
struct SPage
{
    CDemoSampleDialogs dialogs;
    CQN_DIB nodes[3];
    CQN_PointField field;

    void AddPointField(CQN_BeautyDialog* dialog)
    {
        CQN_DIB* pictures[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            const std::string path = DemoSampleFolder() + "sample_node" + std::to_string(i) + ".bmp";
            if (!nodes[i].LoadGraphics(path.c_str(), qnlibs::graphics::ePixelFormat24))
                return;
            pictures[i] = &nodes[i];
        }
        tagsQNPFInitProperties record = {};
        record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{356, 196, 486, 286};
        record.flags = QNPF_INFO_NOINFO;
        record.placementWindow = &field;
        record.alpha = -1;
        record.pictures = pictures;
        record.pictureCount = 3;
        if (!field.CreateDefaultPointField(dialog, 1000, &record))
            return;
        CRect inner;
        field.GetWindowRect(&inner);
        inner.DeflateRect(8, 8);
        field.Init(inner, 0, record.flags, record.alpha);
        field.setBackgroundColor(RGB(16, 20, 28));
        field.SetAxesX(0.0, 1000.0, 1, false);
        field.SetAxesY(-48.0, 0.0, 1, false);
        const struct
        {
            long type;
            double x, y;
        } points[] = {{1, 0, -48}, {2, 120, 0}, {1, 330, -12}, {3, 600, -12}, {1, 1000, -48}};
        for (const auto& p : points)
        {
            QNPF_VALUE_POINT value = {p.x, p.y};
            field.AddPoint(p.type, &value, 0, 0.f);
        }
    }
};

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CWnd* pageWindow = OpenDemoSamplePage("Sample skin: values", 530, 330, page);
    if (!pageWindow)
        return nullptr;
    const HWND window = pageWindow->m_hWnd;
    CQN_BeautyDialog* dialog = page->dialogs.Load(pageWindow, CPoint(15, 15), "sample_values.ini");
    if (!dialog)
        return window;
    using D = CDemoSampleDialogs;
    // Faders: at a value, at the default, and the disabled ones somewhere else.
    const struct
    {
        const char* name;
        long value;
    } faders[] = {{"Gain", 72}, {"Pan", 50}, {"Send", 30}, {"Level1", 80}, {"Level2", 50}, {"Level3", 25}};
    for (const auto& f : faders)
        if (auto* fader = D::Find<CQN_Fader>(dialog, f.name))
        {
            fader->SetRange(0, 100, 50);
            fader->SetThumbPos(f.value, 0, 1);
        }
    // Meters: a loud moment held as the peak above the level that follows.
    const struct
    {
        const char* name;
        float peak, level;
    } meters[] = {{"MeterL", 96.f, 62.f}, {"MeterR", 84.f, 45.f}, {"MeterM", 90.f, 70.f}};
    for (const auto& m : meters)
        if (auto* meter = D::Find<CQN_PeakMeterCtrl>(dialog, m.name))
        {
            meter->SetLevel(m.peak, 1, 0, 0);
            meter->SetLevel(m.level, 0, 0, 1);
        }
    const struct
    {
        const char* name;
        long value;
    } knobs[] = {{"Drive", 20}, {"Tone", 75}, {"Mix", 50}};
    for (const auto& k : knobs)
        if (auto* knob = D::Find<CQN_Knob>(dialog, k.name))
        {
            knob->SetKnobRange(100);
            knob->SetKnobDefaultPos(50);
            knob->SetKnobAbs(k.value, 1);
        }
    for (const char* name : {"ScrollV", "ScrollH"})
        if (auto* bar = D::Find<CQN_ScrollBar>(dialog, name))
        {
            SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 25, 40, 0};
            bar->SetScrollInfo(&info);
        }
    if (auto* wheel = D::Find<CQN_ColorWheel>(dialog, "Hue"))
        wheel->SetHueAndSaturation(0.58f, 0.7f);
    page->AddPointField(dialog);
    return window;
}

DemoPageRegistration registration("sample-values", Create);
} // namespace demo_sample_values_page
