#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesigner.h"

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QN_ColorFrame.h"
#include "QN_ColorWheel.h"
#include "QN_ComboBox.h"
#include "QN_DateTimeCtrl.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_Knob.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_PointField.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_ScrollBar.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_Static.h"
#include "QN_StatusBarCtrl.h"
#include "QN_TabCtrl.h"
#include "QN_UniButton.h"
#include "detail/BoundedText.h"
#include "detail/UsedChildIds.h"

namespace
{
const char kUnknownType[] = "unknown";

// What a class does after its window is made.
enum : unsigned
{
    SetsText = 0x1,     // the record's text becomes the window text
    ShownByStyle = 0x2, // a subclassed item is shown or hidden by the record's WS_VISIBLE
    KeepsExStyle = 0x4, // the record's extended style is not applied
};

// The record's text as the window text. A control that took it from its record while it was made
// shows it already; setting it again would cost the platform a round trip and the control a repaint.
void ShowRecordText(HWND window, const std::string& text)
{
    const int length = ::GetWindowTextLengthA(window);
    if (length == static_cast<int>(text.size()))
    {
        std::string shown(text.size() + 1, '\0');
        if (::GetWindowTextA(window, shown.data(), length + 1) == length && shown.compare(0, text.size(), text) == 0)
            return;
    }
    ::SetWindowTextA(window, text.c_str());
}

// One class the designer makes: its option bits, how its object is made and its window created.
template <class Ctrl, class Rec, DWORD Create, DWORD Subclass, DWORD Move, unsigned Traits = 0> struct Kind
{
    using Control = Ctrl;
    using Record = Rec;
    static constexpr DWORD create = Create, subclass = Subclass, move = Move;
    static constexpr unsigned traits = Traits;
};

void CallCreate(CQN_UniButton& c, CWnd* p, UINT id, tagsQNBInitProperties& r)
{
    c.CreateDefaultButton(p, id, &r);
}
void CallCreate(CQN_Static& c, CWnd* p, UINT id, tagsQNSInitProperties& r)
{
    c.CreateDefaultStatic(p, id, &r);
}
void CallCreate(CQN_ColorFrame& c, CWnd* p, UINT id, tagsQNCOLFInitProperties& r)
{
    c.CreateDefaultFrame(p, id, &r);
}
void CallCreate(CQN_Edit& c, CWnd* p, UINT id, tagsQNEInitProperties& r)
{
    c.CreateDefaultEdit(p, id, &r);
}
void CallCreate(CQN_ComboBox& c, CWnd* p, UINT id, tagsQNCBInitProperties& r)
{
    c.CreateDefaultCombo(p, id, &r);
}
void CallCreate(CQN_Fader& c, CWnd* p, UINT id, tagsQNFInitProperties& r)
{
    c.CreateDefaultFader(p, id, &r);
}
void CallCreate(CQN_ListBox& c, CWnd* p, UINT id, tagsQNLInitProperties& r)
{
    c.CreateDefaultListBox(p, static_cast<int>(id), &r);
}
void CallCreate(CQN_FarbTafelCtrl& c, CWnd* p, UINT id, tagsQNFTCInfoCreate& r)
{
    r.parent = p;
    r.id = id;
    c.CreateFromInfo(&r);
}
void CallCreate(CQN_Knob& c, CWnd* p, UINT id, tagsQNKInitProperties& r)
{
    c.CreateDefaultKnob(p, id, &r);
}
void CallCreate(CQN_PeakMeterCtrl& c, CWnd* p, UINT id, tagsQNPMInitProperties& r)
{
    c.CreateDefaultPeakmeter(p, id, &r);
}
void CallCreate(CQN_RichEditCtrlEx& c, CWnd* p, UINT id, tagsQNREInitProperties& r)
{
    c.CreateDefaultRichEdit(p, id, &r);
}
void CallCreate(CQN_ScrollBar& c, CWnd* p, UINT id, tagsQNSBInitProperties& r)
{
    c.CreateDefaultScrollBar(p, id, &r);
}
void CallCreate(CQN_SpinButtonCtrl& c, CWnd* p, UINT id, tagsQNSPInitProperties& r)
{
    c.CreateDefaultSpin(p, id, &r);
}
void CallCreate(CQN_DateTimeCtrl& c, CWnd* p, UINT id, tagsQNDTCInfoCreate& r)
{
    r.parent = p;
    r.id = id;
    c.CreateDefaultDateTime(&r);
}
void CallCreate(CQN_ColorWheel& c, CWnd* p, UINT id, tagsQNCWInitProperties& r)
{
    c.CreateDefaultColorWheel(p, id, &r);
}

// The caption field of the classes that have one; a longer text is cut there and set in full as
// the window text afterwards.
template <class Record> void PutText(Record&, const std::string&) {}
void PutText(tagsQNBInitProperties& r, const std::string& text)
{
    r.SetText(text.c_str());
}
void PutText(tagsQNSInitProperties& r, const std::string& text)
{
    qnlibs::settings::CopyBounded(r.text, sizeof(r.text), text.c_str());
}
void PutText(tagsQNCOLFInitProperties& r, const std::string& text)
{
    qnlibs::settings::CopyBounded(r.text, sizeof(r.text), text.c_str());
}

// The listeners hear the four kinds that have a notification before their creation; each answers
// whether the caller may go on.
template <class Record> bool NotifyBefore(CQN_BeautyDialogDesigner&, CQN_Sender*, Record*, UINT*, const std::string&)
{
    return true;
}
bool NotifyBefore(CQN_BeautyDialogDesigner& d, CQN_Sender* s, tagsQNBInitProperties* r, UINT* id, const std::string& n)
{
    return d.NotifyBeforeCreateDefaultButton(s, r, id, n);
}
bool NotifyBefore(CQN_BeautyDialogDesigner& d, CQN_Sender* s, tagsQNSInitProperties* r, UINT* id, const std::string& n)
{
    return d.NotifyBeforeCreateDefaultStatic(s, r, id, n);
}
bool NotifyBefore(CQN_BeautyDialogDesigner& d, CQN_Sender* s, tagsQNEInitProperties* r, UINT* id, const std::string& n)
{
    return d.NotifyBeforeCreateDefaultEdit(s, r, id, n);
}
bool NotifyBefore(CQN_BeautyDialogDesigner& d, CQN_Sender* s, tagsQNFInitProperties* r, UINT* id, const std::string& n)
{
    return d.NotifyBeforeCreateDefaultFader(s, r, id, n);
}

using ButtonKind = Kind<CQN_UniButton, tagsQNBInitProperties, 0x2, 0x1, 0x8, SetsText | ShownByStyle>;
using StaticKind = Kind<CQN_Static, tagsQNSInitProperties, 0x2, 0x1, 0x8, SetsText | ShownByStyle>;
using FrameKind = Kind<CQN_ColorFrame, tagsQNCOLFInitProperties, 0x2, 0x1, 0x4, SetsText | ShownByStyle>;
using EditKind = Kind<CQN_Edit, tagsQNEInitProperties, 0x2, 0x1, 0x4, ShownByStyle>;
using ComboKind = Kind<CQN_ComboBox, tagsQNCBInitProperties, 0x2, 0x1, 0x4>;
using FaderKind = Kind<CQN_Fader, tagsQNFInitProperties, 0x2, 0x1, 0x8, ShownByStyle>;
using ListBoxKind = Kind<CQN_ListBox, tagsQNLInitProperties, 0x2, 0x1, 0x4, KeepsExStyle>;
using ColorTableKind = Kind<CQN_FarbTafelCtrl, tagsQNFTCInfoCreate, 0x1, 0x2, 0x4>;
using KnobKind = Kind<CQN_Knob, tagsQNKInitProperties, 0x2, 0x1, 0x4>;
using MeterKind = Kind<CQN_PeakMeterCtrl, tagsQNPMInitProperties, 0x2, 0x1, 0x4>;
using RichEditKind = Kind<CQN_RichEditCtrlEx, tagsQNREInitProperties, 0x2, 0x1, 0x4>;
using ScrollBarKind = Kind<CQN_ScrollBar, tagsQNSBInitProperties, 0x2, 0x1, 0x4>;
using SpinKind = Kind<CQN_SpinButtonCtrl, tagsQNSPInitProperties, 0x2, 0x1, 0x4>;
using DateTimeKind = Kind<CQN_DateTimeCtrl, tagsQNDTCInfoCreate, 0x1, 0x2, 0x4>;
using WheelKind = Kind<CQN_ColorWheel, tagsQNCWInitProperties, 0x1, 0x2, 0x8>;

template <class Ctrl> CWnd* Make()
{
    return new Ctrl;
}
CWnd* MakeEdit()
{
    return new CQN_Edit(nullptr, QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER, QNE_XFLG_COMBINEFLAGS);
}

bool IsUnknown(const QN_CONTROL_CHARACTERISTICS& record)
{
    return record.type == kUnknownType;
}

CRect InParentClient(HWND window, CWnd* parent)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Sets the style exactly; the visibility bit only through showing or hiding, so that the window is
// painted or uncovered as it changes.
void SetStyleShowing(HWND window, DWORD style)
{
    const DWORD current = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
    ::SetWindowLongPtrA(window, GWL_STYLE, LONG_PTR((style & ~WS_VISIBLE) | (current & WS_VISIBLE)));
    ::ShowWindow(window, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
}

void ToBottom(HWND window)
{
    ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}
} // namespace

// The classes by type name, in the order instantiation compares them (without case). Classes
// without a create-default function get an object and no window.
struct CQN_BeautyDialogDesigner::SControlClass
{
    const char* name;
    CWnd* (*make)();
    bool (CQN_BeautyDialogDesigner::*initialize)(int index, CWnd* parent, const TemplateEntryPtr& entry);
};

const CQN_BeautyDialogDesigner::SControlClass CQN_BeautyDialogDesigner::s_controlClasses[] = {
    {"CQN_UniButton", &Make<CQN_UniButton>, &CQN_BeautyDialogDesigner::InitializeTyped<ButtonKind>},
    {"CQN_Static", &Make<CQN_Static>, &CQN_BeautyDialogDesigner::InitializeTyped<StaticKind>},
    {"CQN_ColorFrame", &Make<CQN_ColorFrame>, &CQN_BeautyDialogDesigner::InitializeTyped<FrameKind>},
    {"CQN_Edit", &MakeEdit, &CQN_BeautyDialogDesigner::InitializeTyped<EditKind>},
    {"CQN_ComboBox", &Make<CQN_ComboBox>, &CQN_BeautyDialogDesigner::InitializeTyped<ComboKind>},
    {"CQN_Fader", &Make<CQN_Fader>, &CQN_BeautyDialogDesigner::InitializeTyped<FaderKind>},
    {"CQN_ListBox", &Make<CQN_ListBox>, &CQN_BeautyDialogDesigner::InitializeTyped<ListBoxKind>},
    {"CQN_FarbTafelCtrl", &Make<CQN_FarbTafelCtrl>, &CQN_BeautyDialogDesigner::InitializeTyped<ColorTableKind>},
    {"CQN_Knob", &Make<CQN_Knob>, &CQN_BeautyDialogDesigner::InitializeTyped<KnobKind>},
    {"CQN_ListCtrl", &Make<CQN_ListCtrl>, nullptr},
    {"CQN_PeakMeterCtrl", &Make<CQN_PeakMeterCtrl>, &CQN_BeautyDialogDesigner::InitializeTyped<MeterKind>},
    {"CQN_PointField", &Make<CQN_PointField>, nullptr},
    {"CQN_RichEditCtrlEx", &Make<CQN_RichEditCtrlEx>, &CQN_BeautyDialogDesigner::InitializeTyped<RichEditKind>},
    {"CQN_ScrollBar", &Make<CQN_ScrollBar>, &CQN_BeautyDialogDesigner::InitializeTyped<ScrollBarKind>},
    {"CQN_SpinButtonCtrl", &Make<CQN_SpinButtonCtrl>, &CQN_BeautyDialogDesigner::InitializeTyped<SpinKind>},
    {"CQN_StatusBarCtrl", &Make<CQN_StatusBarCtrl>, nullptr},
    {"CQN_TabCtrl", &Make<CQN_TabCtrl>, nullptr},
    {"CQN_DateTimeCtrl", &Make<CQN_DateTimeCtrl>, &CQN_BeautyDialogDesigner::InitializeTyped<DateTimeKind>},
    {"CQN_ColorWheel", &Make<CQN_ColorWheel>, &CQN_BeautyDialogDesigner::InitializeTyped<WheelKind>},
};

const CQN_BeautyDialogDesigner::SControlClass* CQN_BeautyDialogDesigner::FindControlClass(const std::string& type,
                                                                                          bool exactCase)
{
    for (const SControlClass& row : s_controlClasses)
        if (exactCase ? type == row.name : _stricmp(type.c_str(), row.name) == 0)
            return &row;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Instantiation

CQNGoesOn CQN_BeautyDialogDesigner::InstantiateControls()
{
    // Each control may ask the listeners, which may delete the dialog or destroy its window.
    const CLoadWatch watch(*this);
    for (int i = 0; i < GetControlCount(); ++i)
    {
        InstantiateControl(i);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

bool CQN_BeautyDialogDesigner::InstantiateControl(int index)
{
    if (index < 0 || index >= GetControlCount())
        return false;
    const std::string name = m_vecControls[size_t(index)].name;
    CWnd* found = GetCtrlAddressByCtrlName(name.c_str());
    if (index >= GetControlCount())
        return false;
    QN_CONTROL_CHARACTERISTICS& record = m_vecControls[size_t(index)];
    if (record.valid && !IsUnknown(record))
    {
        record.owned = false;
        const SControlClass* row = FindControlClass(record.type, false);
        if (!row)
            return false;
        if (found)
            record.object = found;
        else
        {
            record.object = row->make();
            record.owned = true;
        }
        return true;
    }
    if (IsUnknown(record) && !found)
    {
        void* supplied = nullptr;
        const CRect position(record.position);
        const bool create = record.create;
        CQN_Sender sender = DesignerSender();
        if (!NotifyInstantiateUnknownControl(&sender, name, position, create, &supplied) || index >= GetControlCount())
            return false;
        QN_CONTROL_CHARACTERISTICS& after = m_vecControls[size_t(index)];
        after.object = static_cast<CWnd*>(supplied);
        after.owned = true;
        return supplied != nullptr;
    }
    record.object = found;
    record.owned = found == nullptr;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Initialisation

CQNGoesOn CQN_BeautyDialogDesigner::InitializeControls()
{
    // Each control tells the listeners and its window's creation reaches the dialog, either of which
    // may delete the dialog (the search state with it) or destroy its window.
    const CLoadWatch watch(*this);
    struct SSearching
    {
        SIdSearch& search;
        const CLoadWatch& watch;
        SSearching(CQN_BeautyDialogDesigner& designer, const CLoadWatch& designerWatch)
            : search(designer.m_idSearch), watch(designerWatch)
        {
            search = {true, nullptr, 0, nullptr};
        }
        ~SSearching()
        {
            if (watch.ObjectLives())
                search = SIdSearch();
        }
    } searching(*this, watch);
    for (int i = 0; i < GetControlCount(); ++i)
    {
        InitializeControl(i);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

UINT CQN_BeautyDialogDesigner::GetFreeRessourceID(CWnd* parent, const char* /*name*/)
{
    const HWND window = parent ? parent->GetSafeHwnd() : nullptr;
    if (!m_idSearch.active || !window)
        return QNGUI_GetFreeRessourceID(window);
    // A look-up of an id among the parent's children lists every child, so a dialog of thousands of
    // controls must neither look up every id from 101 for each of them nor list its children again
    // for each: the children's ids are listed once and the windows made since are heard of.
    if (m_idSearch.parent != window)
    {
        m_idSearch.used.reset();
        m_idSearch = {true, window, 101, std::make_shared<qngui::skin::detail::CUsedChildIds>(window)};
    }
    UINT id = m_idSearch.usedBelow;
    while (id < 0xE000 && m_idSearch.used->IsUsed(id))
        ++id;
    // The id is about to be used; one that is not stays free until the next load.
    m_idSearch.usedBelow = id < 0xE000 ? id + 1 : id;
    return id;
}

bool CQN_BeautyDialogDesigner::InitializeControl(int index)
{
    if (index < 0 || index >= GetControlCount())
        return false;
    // Held for the whole call: a listener may load another file into the designer.
    const TemplateEntryPtr heldControls = m_pControlTemplates, heldDialogControls = m_pDialogControlTemplates;
    const QN_CONTROL_CHARACTERISTICS record = m_vecControls[size_t(index)];
    CWnd* parent = GetCtrlParentByCtrlName(record.name.c_str());
    if (!parent)
        parent = m_pDialog;
    if (!record.valid || IsUnknown(record))
        return InitializeInvalidOrUnknownControl(index, parent);
    const TemplateEntryPtr entry = GetActualControlTemplateCacheEntry(record.templateName.c_str());
    if (!entry)
    {
        CQNGUIUtils::Debug_DisplayErrorMessage(GetBDDIniFile(), "template not found", record.templateName.c_str());
        return false;
    }
    const SControlClass* row = FindControlClass(record.type, true);
    if (row && row->initialize)
    {
        if (!parent || !parent->GetSafeHwnd())
            return false;
        if (!(this->*row->initialize)(index, parent, entry))
            return false;
    }
    if (index >= GetControlCount())
        return false;
    QN_CONTROL_CHARACTERISTICS& result = m_vecControls[size_t(index)];
    if (result.object)
    {
        result.window = result.object->GetSafeHwnd();
        if (result.window && (m_dwBDDFlags & QNBDD_FLAG_USE_INI_Z_ORDER))
            ToBottom(result.window);
    }
    return true;
}

template <class K>
bool CQN_BeautyDialogDesigner::InitializeTyped(int index, CWnd* parent, const TemplateEntryPtr& entry)
{
    using Control = typename K::Control;
    using Record = typename K::Record;
    const QN_CONTROL_CHARACTERISTICS record = m_vecControls[size_t(index)];
    const char* templateName = record.templateName.c_str();
    Record copy;
    if (const Record* source = entry->GetTemplateRecord<Record>(templateName))
        copy = *source;
    else if (_stricmp(entry->GetTemplate(unsigned(entry->GetTemplateForName(templateName))).controlClass.c_str(),
                      record.type.c_str()) != 0)
        return false; // a template of another class; one of this class without a reader keeps the defaults

    int id = GetCtrlIDByCtrlName(record.name.c_str());
    if (record.create)
    {
        copy.options |= K::create;
        if (id == -1)
            id = static_cast<int>(GetFreeRessourceID(parent, record.name.c_str()));
    }
    else
    {
        copy.options |= K::subclass;
        if (id == -1)
            return false;
    }
    if (record.style)
        copy.style = record.style;
    else if (record.create)
        return false;
    if (!IsRectEmpty(&record.position))
    {
        copy.rect = record.position;
        copy.options |= K::move;
    }
    else if (record.create)
        return false;
    PutText(copy, record.text);
    auto* control = dynamic_cast<Control*>(record.object);
    if (!control)
        return false;
    if (control->GetSafeHwnd())
        copy.options &= ~K::subclass;

    UINT uid = static_cast<UINT>(id);
    CQN_Sender sender = DesignerSender();
    if (!NotifyBefore(*this, &sender, &copy, &uid, record.name))
        return false;
    if constexpr (std::is_same_v<Record, tagsQNCBInitProperties>)
        if (copy.buttonId == 0 && !(copy.options & QNCB_OPT_CUSTOMCOMBO) &&
            m_idSearch.parent == parent->GetSafeHwnd() && m_idSearch.usedBelow == uid + 1)
        {
            // The face's button takes the first free id after the box's own: the search goes on from
            // the box's id instead of the box looking at every id from 101 again.
            copy.buttonId = GetFreeRessourceID(parent, record.name.c_str());
        }
    // The window's creation reaches the dialog and the control's listeners, which may delete the
    // dialog (with this designer and the control) or destroy its window.
    const CLoadWatch watch(*this);
    CallCreate(*control, parent, uid, copy);
    if (!watch.GoesOn())
        return false;

    const HWND window = control->GetSafeHwnd();
    if (!window || index >= GetControlCount())
        return false; // the record keeps its position; no window to take over
    m_vecControls[size_t(index)].position = InParentClient(window, parent);
    if (!record.create)
    {
        if (copy.style)
        {
            if (K::traits & ShownByStyle)
                SetStyleShowing(window, copy.style);
            else
                ::SetWindowLongPtrA(window, GWL_STYLE, LONG_PTR(copy.style));
        }
    }
    else
        BDD_NameTable(record.name.c_str(), static_cast<int>(uid), nullptr, nullptr);
    if ((K::traits & SetsText) && !record.text.empty())
        ShowRecordText(window, record.text);
    if (record.extendedStyle && !(K::traits & KeepsExStyle))
        ::SetWindowLongPtrA(window, GWL_EXSTYLE, LONG_PTR(record.extendedStyle));
    return true;
}

bool CQN_BeautyDialogDesigner::InitializeInvalidOrUnknownControl(int index, CWnd* parent)
{
    const QN_CONTROL_CHARACTERISTICS record = m_vecControls[size_t(index)];
    if (!IsUnknown(record))
        return false;
    int id = GetCtrlIDByCtrlName(record.name.c_str());
    HWND item = (id != -1 && parent && parent->GetSafeHwnd()) ? ::GetDlgItem(parent->m_hWnd, id) : nullptr;
    if (item)
    {
        m_vecControls[size_t(index)].window = item;
        if (!IsRectEmpty(&record.position))
            ::MoveWindow(item, record.position.left, record.position.top, record.position.right - record.position.left,
                         record.position.bottom - record.position.top, TRUE);
        if (!record.text.empty())
            ::SetWindowTextA(item, record.text.c_str());
        if (record.style)
            ::SetWindowLongPtrA(item, GWL_STYLE, LONG_PTR(record.style));
        if (record.extendedStyle)
            ::SetWindowLongPtrA(item, GWL_EXSTYLE, LONG_PTR(record.extendedStyle));
        if (m_dwBDDFlags & QNBDD_FLAG_USE_INI_Z_ORDER)
            ToBottom(item);
    }
    const TemplateEntryPtr entry = GetActualControlTemplateCacheEntry(record.templateName.c_str());
    HWND window = nullptr;
    UINT uid = static_cast<UINT>(id);
    CQN_Sender sender = DesignerSender();
    if (!NotifyInitializeUnknownControl(&sender, record.name, record.templateName, CRect(record.position),
                                        record.create, &window, &uid, entry))
        return false;
    if (window && index < GetControlCount())
        m_vecControls[size_t(index)].window = window;
    if (record.create)
        BDD_NameTable(record.name.c_str(), static_cast<int>(uid), window ? CWnd::FromHandlePermanent(window) : nullptr,
                      nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Deletion

bool CQN_BeautyDialogDesigner::DeleteControl(int index, bool unsubclass)
{
    if (index < 0 || index >= GetControlCount())
        return false;
    QN_CONTROL_CHARACTERISTICS& record = m_vecControls[size_t(index)];
    if (record.valid && !IsUnknown(record))
    {
        if (unsubclass && record.owned && !record.create && record.object && record.object->GetSafeHwnd())
            record.object->UnsubclassWindow();
        if (!FindControlClass(record.type, false))
            return true;
        if (record.owned)
        {
            // The record lets go first: the end of the control's window reaches the dialog's host (the
            // parent's notification), which may delete the dialog, and with it what the records hold.
            CWnd* doomed = record.object;
            record.object = nullptr;
            record.window = nullptr;
            delete doomed;
            return true;
        }
    }
    else if (!IsUnknown(record))
        return true;
    else
    {
        const std::string name = record.name;
        const CRect position(record.position);
        const bool create = record.create;
        CQN_Sender sender = DesignerSender();
        if (!NotifyUnknownControlDeleted(&sender, name, position, create) || index >= GetControlCount())
            return true;
    }
    QN_CONTROL_CHARACTERISTICS& cleared = m_vecControls[size_t(index)];
    cleared.object = nullptr;
    cleared.window = nullptr;
    return true;
}
