/*
 * Turns what a point field does into lines of text that tests compare. The hooks and the listener
 * each format a call with their own prefix and append it to a log they hold by reference; the
 * fixture gives both the same one, so the order of lines is the order of calls. Optional functions
 * let a test draw, react or alter a proposal from inside a callback. MakeField has to run before
 * the fixture's other helpers, as they all use the field it creates.
 */
#include <windows.h>

#include <afxwin.h>

#include "PointFieldTestSupport.h"

#include <cstdio>

namespace pickertest
{
std::string Describe(CPoint point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

namespace
{
// A null pointer reads as "0,0", the same as a point at the origin. %g keeps six significant
// digits and drops trailing zeros, so 30.0 is logged as "30".
std::string Describe(const QNPF_VALUE_POINT* v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%g,%g", v ? v->x : 0.0, v ? v->y : 0.0);
    return text;
}
} // namespace

// ---------------------------------------------------------------------------------------------

void RecordingHooks::Stage(const char* name, CDC* dc)
{
    // Switching recordDrawing off silences the line but not the drawing: onStage still runs.
    if (recordDrawing)
        m_log.push_back(std::string("hooks ") + name);
    if (onStage)
        onStage(name, dc);
}

void RecordingHooks::pointFieldForegroundDraw(CDC* dc)
{
    Stage("foreground", dc);
}

void RecordingHooks::pointFieldFunctionLayerDraw(void*, CDC* dc)
{
    Stage("function", dc);
}

void RecordingHooks::pointFieldBackgroundDraw(void*, CDC* dc)
{
    Stage("background", dc);
}

void RecordingHooks::pointFieldPointDrawn(long number, CPoint position, CDC*)
{
    if (recordDrawing)
        m_log.push_back("hooks drawn " + std::to_string(number) + " " + Describe(position));
}

bool RecordingHooks::pointFieldInspector(long point, A_POINT* proposed)
{
    // Input and inspector calls are logged even when recordDrawing is off.
    m_log.push_back("hooks inspector " + std::to_string(point) + " " + Describe(proposed));
    return agrees;
}

bool RecordingHooks::pointFieldDistributorFunction(long point)
{
    m_log.push_back("hooks distributor " + std::to_string(point));
    return true;
}

void RecordingHooks::pointFieldLButtonDown(UINT flags, CPoint position, int point)
{
    m_log.push_back("hooks lButtonDown " + std::to_string(flags) + " " + Describe(position) + " " +
                    std::to_string(point));
}

void RecordingHooks::pointFieldRButtonDown(UINT flags, CPoint position, int point)
{
    m_log.push_back("hooks rButtonDown " + std::to_string(flags) + " " + Describe(position) + " " +
                    std::to_string(point));
}

void RecordingHooks::pointFieldLButtonUp(UINT flags, CPoint position)
{
    m_log.push_back("hooks lButtonUp " + std::to_string(flags) + " " + Describe(position));
}

void RecordingHooks::pointFieldChanged(CPoint position, long point)
{
    m_log.push_back("hooks changed " + Describe(position) + " " + std::to_string(point));
}

// ---------------------------------------------------------------------------------------------

void RecordingListener::Record(CQN_Sender* sender, const std::string& line)
{
    // A null sender is recorded as null and -1 rather than followed.
    lastSender = sender ? sender->m_pSender : nullptr;
    lastId = sender ? sender->m_nCtrlID : -1;
    // The line is added before the reaction runs, so calls set off by that reaction are logged
    // after the one that caused them.
    m_log.push_back("listener " + line);
    if (during)
        during(line);
}

void RecordingListener::Stage(CQN_Sender* sender, const char* name, CDC* dc)
{
    // Drawing calls update lastSender but leave lastId as the last input call set it.
    lastSender = sender ? sender->m_pSender : nullptr;
    if (recordDrawing)
        m_log.push_back(std::string("listener ") + name);
    if (onStage)
        onStage(name, dc);
}

void RecordingListener::qnpfLButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    Record(sender, "lButtonDown " + std::to_string(flags) + " " + Describe(position) + " " + std::to_string(point));
}

void RecordingListener::qnpfRButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    Record(sender, "rButtonDown " + std::to_string(flags) + " " + Describe(position) + " " + std::to_string(point));
}

void RecordingListener::qnpfLButtonUp(CQN_Sender* sender, UINT flags, CPoint position)
{
    Record(sender, "lButtonUp " + std::to_string(flags) + " " + Describe(position));
}

void RecordingListener::qnpfChanged(CQN_Sender* sender, CPoint position, long point)
{
    Record(sender, "changed " + Describe(position) + " " + std::to_string(point));
}

void RecordingListener::qnpfPointDrawn(CQN_Sender* sender, long number, CPoint position, CDC*)
{
    lastSender = sender ? sender->m_pSender : nullptr;
    if (recordDrawing)
        m_log.push_back("listener drawn " + std::to_string(number) + " " + Describe(position));
}

void RecordingListener::qnpfForegroundDraw(CQN_Sender* sender, CDC* dc)
{
    Stage(sender, "foreground", dc);
}

void RecordingListener::qnpfBackgroundDraw(CQN_Sender* sender, CDC* dc)
{
    Stage(sender, "background", dc);
}

bool RecordingListener::qnpfInspector(CQN_Sender* sender, long point, QNPF_VALUE_POINT* proposed)
{
    // The proposal is logged before changeProposal may alter it, so the line shows what the field
    // proposed and not what the test made of it.
    Record(sender, "inspector " + std::to_string(point) + " " + Describe(proposed));
    if (changeProposal)
        changeProposal(proposed);
    return agrees;
}

bool RecordingListener::qnpfDistributorFunction(CQN_Sender* sender, long point)
{
    Record(sender, "distributor " + std::to_string(point));
    return true;
}

void RecordingListener::qnpfFunctionLayerDraw(CQN_Sender* sender, CDC* dc)
{
    Stage(sender, "function", dc);
}

// ---------------------------------------------------------------------------------------------

void FieldFixture::MakeField(long flags, long alpha, bool withHooks, bool hostAsUserData)
{
    for (int i = 0; i < 3; ++i)
    {
        MakePicture(pictures[i], 21, 15, kTypeColors[i]);
        // Magenta corners, left out when the picture is drawn.
        FillPicture(pictures[i], RECT{0, 0, 2, 2}, RGB(255, 0, 255));
    }
    // Assigning here deletes the field of an earlier call, which lets one test go through several
    // set-ups. The log is not cleared, so a test that compares lines clears it itself.
    field = std::make_unique<ProbeField>(hostAsUserData ? static_cast<void*>(host.GetSafeHwnd()) : nullptr, nullptr,
                                         withHooks ? &hooks : nullptr);
    CQN_DIB* list[] = {&pictures[0], &pictures[1], &pictures[2]};
    tagsQNPFInitProperties record = {};
    record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 210, 110};
    record.flags = flags;
    record.placementWindow = field.get();
    record.alpha = alpha;
    record.pictures = list;
    record.pictureCount = 3;
    // A failed ASSERT returns from this method, not from the calling test. The steps below need
    // the created field, and the listener and the field's own log are attached after creation, so
    // neither records anything from it.
    ASSERT_EQ(field->CreateDefaultPointField(&host, 700, &record), 1);
    field->setBackgroundColor(kFieldBackground);
    field->CQN_PointFieldListenerAccu::registerListener(&listener, 0);
    field->log = &log;
}

int FieldFixture::AddAt(long type, int x, int y, long flags, float z)
{
    // The field is 100 high, so pixel y 80 becomes the value 20.
    QNPF_VALUE_POINT value = {double(x), double(100 - y)};
    return field->AddPoint(type, &value, flags, z);
}

CPoint FieldFixture::PixelOf(long index)
{
    QNPF_VALUE_POINT value = field->GetPoint(index);
    return CPoint(field->ValueToPixel(&value));
}

void FieldFixture::Press(CPoint at, UINT flags)
{
    // SendMessage returns after the field has handled the message, so a test can check the result
    // on its next line. MAKELPARAM keeps 16 bits of each coordinate.
    field->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(at.x, at.y));
}

void FieldFixture::MoveTo(CPoint at, UINT flags)
{
    field->SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(at.x, at.y));
}

void FieldFixture::Release(CPoint at, UINT flags)
{
    field->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(at.x, at.y));
}
} // namespace pickertest
