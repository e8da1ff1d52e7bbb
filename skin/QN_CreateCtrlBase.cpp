/*
 * Builds skinned controls and dialogs from three sources laid over each other: the caller's record
 * and flag words, a numbered style, and positions from a style file. Init comes first, because it
 * stores the parent and flags, sets up the style-file reader and loads the eight shared pictures
 * that the images borrow their memory from. Each creation call then fills a zeroed working record
 * in a fixed order: given record, flags, style hook, file position. The finished record goes to
 * the control's own create-default function. The style hooks do nothing here; a derived factory
 * overrides them to apply its look.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_CreateCtrlBase.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNCOLFInitProperties.h"
#include "QNEInitProperties.h"
#include "QNFInitProperties.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNPMInitProperties.h"
#include "QNPointFieldTypes.h"
#include "QN_BeautyDialog.h"
#include "QN_ColorFrame.h"
#include "QN_ComboBox.h"
#include "QN_DIBList.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_PointField.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "detail/BoundedText.h"

IMPLEMENT_DYNAMIC(CQN_CreateCtrlBase, CObject)

namespace
{
using qnlibs::settings::CopyBounded;
using qnlibs::settings::JoinBounded;

// The keys of the eight pictures, in the order of the images.
const char* const kPictureKeys[CQN_CreateCtrlBase::ImageCount] = {
    "bitmap_default",        "bitmap_pressed",        "bitmap_disabled",        "bitmap_highlighted",
    "bitmap_dialog_default", "bitmap_dialog_pressed", "bitmap_dialog_disabled", "bitmap_dialog_highlighted"};

// The working record starts with every plain field zero, never with the record type's defaults,
// and every owned part constructed empty: a memset over a string or a vector would break their
// copy and destruction, so only the plain parts are cleared.
template <class... Fields> void ZeroFields(Fields&... fields)
{
    // The fold checks each field type on its own, so a string or vector added to a cleared list
    // stops the build here instead of being overwritten at run time. Each field is then cleared
    // with its own size.
    static_assert((std::is_trivially_copyable_v<Fields> && ...), "only plain fields are cleared byte by byte");
    (std::memset(static_cast<void*>(&fields), 0, sizeof(fields)), ...);
}

template <class Record> void ZeroRecord(Record& record)
{
    // Clears the whole record as if it were one field. A record type that gains an owning member
    // no longer compiles through this template and needs an overload of its own, like the ones
    // below.
    ZeroFields(record);
}

// Being a non-template, this overload wins over the template for button records. The cast to the
// base narrows the clearing to the plain part, so the members that the record adds keep their
// constructed state. It has to stay declared ahead of WorkingRecord, which calls it.
void ZeroRecord(tagsQNBInitProperties& record)
{
    // The owned text-format object is null in a new record and stays so.
    ZeroFields(static_cast<qngui::button::detail::SQNBInitFields&>(record));
}

void ZeroRecord(tagsQNBDLGInitProperties& r)
{
    // The list is kept by hand: a plain field added to the record must be added here too, or it
    // would keep its constructor's value while its neighbours start at zero.
    ZeroFields(r.options, r.position, r.genericOptions, r.dialogFlags, r.backgroundColor, r.backgroundDib,
               r.backgroundPlacement, r.captionFontMapper, r.captionBarHeight, r.regionDib, r.regionGenericOptions,
               r.roundedCorners, r.dialogBorders, r.blendInDuration, r.blendInDelay, r.blendOutDuration,
               r.blendOutDelay, r.targetAlpha, r.blendColor);
}

void ZeroRecord(tagsQNCBInitProperties& r)
{
    // Compound fields such as logFont and menuProps are cleared as single blocks, so they too must
    // stay trivially copyable for this call to compile.
    ZeroFields(r.options, r.style, r.rect, r.comboFlags, r.standardDIB, r.pressedDIB, r.comboPlacement,
               r.buttonPlacement, r.buttonId, r.buttonFlags, r.buttonXFlags, r.menuFlags, r.leftPixels, r.menuColor,
               r.menuSelectedColor, r.textColor, r.selectedTextColor, r.disabledTextColor, r.buttonTextColors,
               r.buttonBackgroundColor, r.logFont, r.disabledDIB, r.disabledPlacement, r.mouseOverDIB,
               r.mouseOverPlacement, r.borderStyle, r.borderInsets, r.borderLineWidth, r.borderCornerSize,
               r.borderPenStyle, r.borderColor, r.menuAlignment, r.menuPopupFlagsToAdd, r.menuPopupFlagsToRemove,
               r.customBackgroundDIB, r.customBackgroundOptions, r.customButton, r.customEdit, r.customEditMargin,
               r.buttonTextOffset, r.buttonTextFormat, r.customPictureOffset, r.customPictureSizeMode, r.menuProps);
}

// Records are large (a label's holds 2 KB of text), so the working copy lives on the heap.
template <class Record> std::unique_ptr<Record> WorkingRecord(const Record* given)
{
    // Construct, clear, copy, in that order: clearing needs live members, and the copy then
    // replaces the zeros with the caller's values. Later steps change only this copy, so the
    // caller's record stays as it was given and can be used for several controls.
    auto record = std::make_unique<Record>();
    ZeroRecord(*record);
    if (given)
        *record = *given;
    return record;
}

// A control the factory makes belongs to the dialog from the moment it exists, so a failed
// creation cannot leak it.
template <class Control> Control* MakeRegistered(CQN_BeautyDialog* dialog)
{
    // Without a skinned dialog there is nobody to own a new control, so none is made. Callers get
    // null and stop, whereas a control they supply themselves never comes through here.
    if (!dialog)
        return nullptr;
    // A failed allocation gives null instead of an exception, which the check below and
    // CreateWithProtocol both rely on.
    Control* control = new (std::nothrow) Control;
    if (control)
        dialog->RegisterQNControl(control);
    return control;
}

// Without CREATE the control subclasses the dialog item with its id, unless it has a window of its own.
template <class Control> void SetCreationBits(DWORD& options, const Control* control)
{
    // Bit 0x2 is CREATE and bit 0x1 is subclassing. Options of 0 become 0x1 for a control without
    // a window and end as 0 for one that already has a window; options of 0x2 stay 0x2 in both
    // cases.
    if (!(options & 0x2))
        options |= 0x1;
    // This test comes second so that it also removes a subclass bit that the caller or the style
    // had set: an object that already has a window cannot be attached to another.
    if (control->GetSafeHwnd())
        options &= ~DWORD(0x1);
}

// A position from the style file and the record's bit that moves the window there.
template <class Record> void Place(Record* record, const CRect& rect, DWORD moveBit)
{
    // The rectangle and the bit go together. Without the bit the control would not be told to use
    // the rectangle, and the other option bits are kept.
    record->rect = rect;
    record->options |= moveBit;
}

template <class Control> void NameControl(Control* control, const char* name)
{
    // A null name becomes an empty one, so a reused control also loses the name it had before.
    control->SetCtrlName(name ? name : "");
}

// The steps every control kind shares: the control (the caller's, or a new one the dialog owns),
// its name, the zeroed working record with the given one copied in, the kind's own words, style
// and position (fill), the creation bits, and the kind's create-default function (create).
template <class Control, class Record, class Fill, class Create>
Control* CreateWithProtocol(CQN_BeautyDialog* owner, Control* control, const char* name, const Record* given,
                            Fill&& fill, Create&& create)
{
    // A caller's control is used as it is and is not registered here, so its ownership stays with
    // the caller. Only a control made here needs the skinned dialog.
    Control* made = control ? control : MakeRegistered<Control>(owner);
    if (!made)
        return nullptr;
    NameControl(made, name);
    auto work = WorkingRecord(given);
    fill(*work);
    // This must follow fill, because the caller's options and the style can both set the CREATE
    // bit that the decision depends on.
    SetCreationBits(work->options, made);
    // On failure the caller gets null, but a control made here stays registered with the dialog,
    // so it must not be deleted on that account. The working record is freed on return, so no
    // pointer to it may outlive the create call.
    return create(made, work.get()) ? made : nullptr;
}
} // namespace

// The picture slots start null so that DisposeDIBs can run before anything was loaded, as it does
// in the first Init or when a factory is destroyed unused.
CQN_CreateCtrlBase::CQN_CreateCtrlBase() : m_pShared{}, m_pParent(nullptr), m_dwFlags(0)
{
    m_szDialogName[0] = '\0';
    m_szFolder[0] = '\0';
}

CQN_CreateCtrlBase::~CQN_CreateCtrlBase()
{
    DisposeDIBs();
    // The reader is detached here because the object that owns it is a member, destroyed only
    // after this body; the installed raw pointer must not outlast it.
    SetIniFileReader(nullptr);
}

int CQN_CreateCtrlBase::Init(const char* dialogName, CWnd* parent, unsigned long factoryFlags,
                             const char* fallbackSection, const char* iniFile, const char* folder,
                             const char* controlDefault, const char* controlPressed, const char* controlDisabled,
                             const char* controlHighlighted, const char* dialogDefault, const char* dialogPressed,
                             const char* dialogDisabled, const char* dialogHighlighted)
{
    // This is the only check made before the state changes, so a call without a parent leaves an
    // earlier Init fully in force.
    if (!parent)
        return 0;
    m_pParent = parent;
    m_dwFlags = factoryFlags;
    folder = folder ? folder : "";
    char path[MAX_PATH] = "";
    // With no style file named, path stays empty, and the test further down then makes no reader.
    if (iniFile && iniFile[0] != '\0')
        JoinBounded(path, sizeof(path), folder, iniFile);
    char section[kNameSize] = "";
    CopyBounded(section, sizeof(section), dialogName);
    SetIniFileSection(path, section);

    // A reader of an earlier Init never reads for this one, also when none is made now.
    SetIniFileReader(nullptr);
    // The old reader is freed only after it was detached by the call above; the other way round,
    // the installed pointer would dangle for a moment.
    m_pReader.reset();
    if (!(factoryFlags & QNCC_FLG_PROFILEFUNCTIONS) && path[0] != '\0')
    {
        auto reader = std::make_unique<CQNIniFileReader>();
        // A reader that fails to load is dropped at the end of this block and m_pReader stays
        // null. Init carries on, so an unreadable style file alone is not an error.
        if (reader->Load(path))
        {
            // Ownership moves first, and the raw pointer is then taken from the member, since the
            // local pointer is null after the move.
            m_pReader = std::move(reader);
            SetIniFileReader(m_pReader.get());
        }
    }

    CopyBounded(m_szDialogName, sizeof(m_szDialogName), dialogName);
    CopyBounded(m_szFolder, sizeof(m_szFolder), folder);
    // Pictures of an earlier Init are released before the loop, which writes over the slots and
    // would otherwise lose the references they hold.
    DisposeDIBs();

    // The order must match kPictureKeys and the image indices, because one index i selects the
    // key, the default and the slot.
    const char* const defaults[ImageCount] = {controlDefault, controlPressed, controlDisabled, controlHighlighted,
                                              dialogDefault,  dialogPressed,  dialogDisabled,  dialogHighlighted};
    CQN_DIBList* list = CQNGUIUtils::GetDIBList();
    char dialogSection[kNameSize] = "";
    GetDialogSection(dialogSection, m_szDialogName);
    for (int i = 0; i < ImageCount; ++i)
    {
        const char* def = defaults[i] ? defaults[i] : "";
        // Only the pictures ahead of ImageDialogDefault may come from the fallback section. The
        // dialog's own pictures pass an empty section name instead.
        const bool controlPicture = i < ImageDialogDefault;
        char name[kTextSize] = "";
        LoadIniFileName(name, "", def, kPictureKeys[i], dialogSection, "",
                        controlPicture && fallbackSection ? fallbackSection : "");
        // No name from the file and no default means the picture is not wanted: the slot stays
        // null, the image stays destroyed, and loading goes on.
        if (name[0] == '\0')
            continue;
        char picturePath[MAX_PATH] = "";
        // A path too long for the buffer counts as a missing picture, as does an absent picture
        // list, so a shortened path is never opened.
        const bool fits = JoinBounded(picturePath, sizeof(picturePath), m_szFolder, name);
        CQN_DIB* picture = fits && list ? list->GetDIB(picturePath, (m_dwFlags & QNCC_FLG_KEEPPICTURES) != 0) : nullptr;
        if (!picture)
        {
            // What happens to a missing picture depends on the caller's default, not on the file.
            // With an empty default the picture is optional and skipped silently, even if the
            // style file named it; with a default given, Init fails.
            if (def[0] == '\0')
                continue;
            DisplayErrorMessage("Dialog bitmap missing: ", m_szFolder, name, "!");
            // Pictures loaded before the failing one stay held. If index 2 fails, slots 0 and 1
            // keep their references until the next Init or the destructor releases them.
            return 0;
        }
        // The slot keeps the reference for as long as the image uses the picture's memory.
        // DisposeDIBs gives both up together.
        m_pShared[i] = picture;
        m_images[i].CreateFromWinDIB(picture->GetBitmapInfo(), picture->GetBits());
    }
    return 1;
}

bool CQN_CreateCtrlBase::SetParentDialog(CWnd* parent)
{
    // Null is refused and the old parent stays. Only the pointer changes: the section name, flags
    // and pictures from Init remain in use for the new parent.
    if (!parent)
        return false;
    m_pParent = parent;
    return true;
}

void CQN_CreateCtrlBase::DisplayErrorMessage(const char* text1, const char* text2, const char* text3, const char* text4)
{
    // Errors are silent unless the flag is set, so callers must go by return values and not count
    // on the user having seen a message.
    if (!(m_dwFlags & QNCC_FLG_SHOWERRORS))
        return;
    // Null parts are skipped because appending a null pointer to a string is undefined.
    std::string text;
    for (const char* part : {text1, text2, text3, text4})
        if (part)
            text += part;
    ::MessageBoxA(m_pParent ? m_pParent->GetSafeHwnd() : nullptr, text.c_str(), nullptr, MB_OK);
}

void CQN_CreateCtrlBase::DisposeDIBs()
{
    CQN_DIBList* list = CQNGUIUtils::GetDIBList();
    for (int i = 0; i < ImageCount; ++i)
    {
        // The image borrows the shared picture's memory, so it lets go first.
        m_images[i].Destroy();
        if (m_pShared[i] && list)
            list->ReleaseDIB(&m_pShared[i]);
        // Clearing the slot makes a repeated call harmless: the second pass finds null and
        // releases nothing.
        m_pShared[i] = nullptr;
    }
}

// Makes a plain child window of the parent and leaves it without an MFC object. Kind 1 is a
// static, 2 an edit, 3 a combo box, and any other number a bare window.
int CQN_CreateCtrlBase::CreateTempWnd(WORD kind, DWORD style, CRect rect, UINT id)
{
    // A child window needs an existing parent window, so this fails until the dialog itself has
    // been created.
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return 0;
    style |= WS_CHILD;
    BOOL created = FALSE;
    HWND window = nullptr;
    switch (kind)
    {
    case 1: {
        CStatic item;
        created = item.Create("", style, rect, m_pParent, id);
        // Detaching is what keeps the window alive: the local object's destructor would otherwise
        // destroy it. From here on the window belongs to its parent and goes when the parent is
        // destroyed. The other kinds do the same.
        window = item.Detach();
        break;
    }
    case 2: {
        CEdit item;
        created = item.Create(style, rect, m_pParent, id);
        window = item.Detach();
        break;
    }
    case 3: {
        CComboBox item;
        created = item.Create(style, rect, m_pParent, id);
        window = item.Detach();
        break;
    }
    default: {
        CWnd item;
        // Class style 0 with the remaining arguments left out registers a class without a cursor,
        // an icon or a background brush, so the window does not erase its own background.
        created = item.Create(AfxRegisterWndClass(0), "", style, rect, m_pParent, id);
        window = item.Detach();
        break;
    }
    }
    return created && window ? 1 : 0;
}

bool CQN_CreateCtrlBase::ReadIniPosition(const char* name, CRect* rect)
{
    // Either flag is enough to read a position. The control's name is the key, so an unnamed
    // control has none.
    if (!(m_dwFlags & (QNCC_FLG_INIPOSITIONS | QNCC_FLG_MOVEWINDOWS)) || !name)
        return false;
    char key[kNameSize] = "";
    GetPropertyKey(key, name, "");
    char section[kNameSize] = "";
    GetDialogSection(section, m_szDialogName);
    // Only a result of 1 counts as a position. On anything else the callers leave the record or
    // window where it was.
    return LoadIniRect(rect, "", key, section, "", "") == 1;
}

bool CQN_CreateCtrlBase::MoveWindowToIniPosition(CWnd* window, const char* name, UINT swpFlags)
{
    // This needs the move flag itself. With QNCC_FLG_INIPOSITIONS alone, positions still reach the
    // records of new controls, but existing windows are not moved.
    if (!(m_dwFlags & QNCC_FLG_MOVEWINDOWS) || !window || !window->GetSafeHwnd())
        return false;
    CRect rect;
    if (!ReadIniPosition(name, &rect))
        return false;
    // The file's rectangle holds edges, while SetWindowPos wants a size: 10, 20, 110, 50 puts the
    // window at 10, 20 with width 100 and height 30. The null first argument means the top of the
    // Z order, so a caller who wants the order kept must pass SWP_NOZORDER.
    return window->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swpFlags) != FALSE;
}

void CQN_CreateCtrlBase::LoadDefDialogProps(const char* name, tagsQNBDLGInitProperties* record)
{
    CRect rect;
    if (record && ReadIniPosition(name, &rect))
    {
        // The dialog record names its rectangle position instead of rect, so the shared Place
        // helper does not fit and both steps are written out.
        record->position = rect;
        record->options |= QNBDLG_OPT_MOVEWINDOW;
    }
}

// Runs after the style hook, so a position from the file replaces one set by the style or by the
// caller's record. Without a file position the record is left alone. The label, combo box and
// point field versions follow the same rule, each with its own bit.
void CQN_CreateCtrlBase::LoadDefButtonProps(const char* name, tagsQNBInitProperties* record)
{
    CRect rect;
    if (record && ReadIniPosition(name, &rect))
        Place(record, rect, QNB_OPT_MOVEWINDOW);
}

void CQN_CreateCtrlBase::LoadDefStaticProps(const char* name, tagsQNSInitProperties* record)
{
    CRect rect;
    if (record && ReadIniPosition(name, &rect))
        Place(record, rect, QNS_OPT_MOVEWINDOW);
}

void CQN_CreateCtrlBase::LoadDefComboProps(const char* name, tagsQNCBInitProperties* record)
{
    CRect rect;
    if (record && ReadIniPosition(name, &rect))
        Place(record, rect, QNCB_OPT_MOVEWINDOW);
}

void CQN_CreateCtrlBase::LoadDefPointFieldProps(const char* name, tagsQNPFInitProperties* record)
{
    CRect rect;
    if (record && ReadIniPosition(name, &rect))
        Place(record, rect, QNPF_OPT_MOVEWINDOW);
}

CQN_BeautyDialog* CQN_CreateCtrlBase::ParentAsSkinnedDialog() const
{
    // The result is null when there is no parent or the parent is a plain dialog. Creation then
    // works only for controls that the caller supplies.
    return DYNAMIC_DOWNCAST(CQN_BeautyDialog, m_pParent);
}

// Unlike the controls, a dialog is never made here, and its record gets no creation bits. The
// unnamed flag word is accepted but ignored.
CQN_BeautyDialog* CQN_CreateCtrlBase::CreateDefDialog(const char* name, CQN_BeautyDialog* dialog, unsigned int style,
                                                      unsigned long dialogFlags, unsigned long, unsigned long options,
                                                      const tagsQNBDLGInitProperties* record)
{
    if (IsCreationOff() || !dialog)
        return nullptr;
    NameControl(dialog, name);
    auto work = WorkingRecord(record);
    // Flags are merged before the style hook runs, so the hook sees the caller's choices and has
    // the last word on them. The control functions below keep the same order.
    work->dialogFlags |= dialogFlags;
    work->options |= options;
    DefDialogType(style, work.get());
    LoadDefDialogProps(name, work.get());
    return dialog->CreateDefaultDialog(work.get()) ? dialog : nullptr;
}

CQN_ColorFrame* CQN_CreateCtrlBase::CreateDefFrame(const char* name, CQN_ColorFrame* control, UINT id,
                                                   unsigned int style, unsigned long flags, unsigned long,
                                                   unsigned long options, const tagsQNCOLFInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    // Both lambdas capture by reference, which holds only because CreateWithProtocol runs them
    // before it returns. They must not be stored.
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNCOLFInitProperties& work) {
            work.flags |= flags;
            work.options |= options;
            DefFrameType(style, &work);
            // Frames share the combo box's position bit.
            CRect rect;
            if (ReadIniPosition(name, &rect))
                Place(&work, rect, QNCOLF_OPT_MOVEWINDOW);
        },
        [&](CQN_ColorFrame* made, tagsQNCOLFInitProperties* work) {
            return made->CreateDefaultFrame(m_pParent, id, work);
        });
}

CQN_Static* CQN_CreateCtrlBase::CreateDefStatic(const char* name, CQN_Static* control, UINT id, unsigned int style,
                                                unsigned long flags, unsigned long, unsigned long options,
                                                const tagsQNSInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNSInitProperties& work) {
            work.flags |= flags;
            work.options |= options;
            DefStaticType(style, &work);
            LoadDefStaticProps(name, &work);
        },
        [&](CQN_Static* made, tagsQNSInitProperties* work) { return made->CreateDefaultStatic(m_pParent, id, work); });
}

CQN_Fader* CQN_CreateCtrlBase::CreateDefFader(const char* name, CQN_Fader* control, UINT id, unsigned int style,
                                              unsigned long flags, unsigned long secondFlags, unsigned long options,
                                              const tagsQNFInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNFInitProperties& work) {
            work.flags |= flags;
            // Faders, edits and buttons pass their second flag word on to the record; the other
            // kinds leave that parameter unnamed and ignore it.
            work.extendedFlags |= secondFlags;
            work.options |= options;
            DefFaderType(style, &work);
            // Faders share the button's position bit.
            CRect rect;
            if (ReadIniPosition(name, &rect))
                Place(&work, rect, QNF_OPT_MOVEWINDOW);
        },
        [&](CQN_Fader* made, tagsQNFInitProperties* work) { return made->CreateDefaultFader(m_pParent, id, work); });
}

CQN_Edit* CQN_CreateCtrlBase::CreateDefEdit(const char* name, CQN_Edit* control, UINT id, unsigned int style,
                                            unsigned long flags, unsigned long extendedFlags, unsigned long options,
                                            const tagsQNEInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNEInitProperties& work) {
            work.flags |= flags;
            work.extendedFlags |= extendedFlags;
            work.options |= options;
            DefEditType(style, &work);
            CRect rect;
            if (ReadIniPosition(name, &rect))
                Place(&work, rect, QNE_OPT_MOVEWINDOW);
        },
        [&](CQN_Edit* made, tagsQNEInitProperties* work) { return made->CreateDefaultEdit(m_pParent, id, work); });
}

CQN_PeakMeterCtrl* CQN_CreateCtrlBase::CreateDefPeak(const char* name, CQN_PeakMeterCtrl* control, UINT id,
                                                     unsigned int style, unsigned long flags, unsigned long,
                                                     unsigned long options, const tagsQNPMInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNPMInitProperties& work) {
            work.flags |= flags;
            work.options |= options;
            DefPeakType(style, &work);
            CRect rect;
            if (ReadIniPosition(name, &rect))
                Place(&work, rect, QNPM_OPT_MOVEWINDOW);
        },
        [&](CQN_PeakMeterCtrl* made, tagsQNPMInitProperties* work) {
            return made->CreateDefaultPeakmeter(m_pParent, id, work);
        });
}

CQN_ComboBox* CQN_CreateCtrlBase::CreateDefCombo(const char* name, CQN_ComboBox* control, UINT id, long value,
                                                 unsigned int style, unsigned long flags, unsigned long,
                                                 unsigned long options, const tagsQNCBInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNCBInitProperties& work) {
            // The value is assigned, not merged like the flags, so it replaces the button id of a
            // given record: an id of 5 in the record with a value of 0 ends as 0.
            work.buttonId = static_cast<UINT>(value);
            work.comboFlags |= flags;
            work.options |= options;
            DefComboType(style, &work);
            LoadDefComboProps(name, &work);
        },
        [&](CQN_ComboBox* made, tagsQNCBInitProperties* work) {
            return made->CreateDefaultCombo(m_pParent, id, work);
        });
}

CQN_PointField* CQN_CreateCtrlBase::CreateDefPointField(const char* name, CQN_PointField* control, UINT id,
                                                        unsigned int style, unsigned long flags, unsigned long,
                                                        unsigned long options, const tagsQNPFInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNPFInitProperties& work) {
            // The record's flags are signed, so the merge is done on unsigned words and the result
            // is converted back.
            work.flags = static_cast<long>(static_cast<unsigned long>(work.flags) | flags);
            work.options |= options;
            DefPointFieldType(style, &work);
            LoadDefPointFieldProps(name, &work);
        },
        [&](CQN_PointField* made, tagsQNPFInitProperties* work) {
            return made->CreateDefaultPointField(m_pParent, id, work);
        });
}

CQN_UniButton* CQN_CreateCtrlBase::CreateDefButton(const char* name, CQN_UniButton* control, UINT id,
                                                   unsigned int style, unsigned long flags, unsigned long extendedFlags,
                                                   unsigned long options, const tagsQNBInitProperties* record)
{
    if (IsCreationOff())
        return nullptr;
    return CreateWithProtocol(
        ParentAsSkinnedDialog(), control, name, record,
        [&](tagsQNBInitProperties& work) {
            work.flags |= flags;
            work.extendedFlags |= extendedFlags;
            work.options |= options;
            // The hook's result is not looked at. A style number it does not know leaves the
            // record unstyled, and the button is created all the same.
            DefButtonType(style, &work);
            LoadDefButtonProps(name, &work);
        },
        [&](CQN_UniButton* made, tagsQNBInitProperties* work) {
            return made->CreateDefaultButton(m_pParent, id, work);
        });
}

// The default hook leaves the record untouched and returns 0, as do the ones after it, so a
// derived factory overrides only the kinds it has styles for.
int CQN_CreateCtrlBase::DefDialogType(unsigned int, tagsQNBDLGInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefFrameType(unsigned int, tagsQNCOLFInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefStaticType(unsigned int, tagsQNSInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefButtonType(unsigned int, tagsQNBInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefFaderType(unsigned int, tagsQNFInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefEditType(unsigned int, tagsQNEInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefComboType(unsigned int, tagsQNCBInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefPeakType(unsigned int, tagsQNPMInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefPointFieldType(unsigned int, tagsQNPFInitProperties*)
{
    return 0;
}

int CQN_CreateCtrlBase::DefSpinButtonType(unsigned int, tagsQNSPInitProperties*)
{
    return 0;
}

void CQN_CreateCtrlBase::GetDialogSection(char* out, const char* name)
{
    // The size is not passed in, so out must have room for kNameSize bytes.
    CopyBounded(out, kNameSize, name);
}

void CQN_CreateCtrlBase::GetPropertyKey(char* out, const char* name, const char* suffix)
{
    // Here too out must hold kNameSize bytes. Positions are read with an empty suffix.
    JoinBounded(out, kNameSize, name, suffix);
}
