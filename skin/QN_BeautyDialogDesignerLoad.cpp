/*
 * Builds a skinned dialog from an INI file that holds a dialog section, one section for each
 * control and numbered ALIGNMENT sections. BDD_Load drives the steps in a fixed order: it reads
 * the records and sets up the dialog, creates and initializes the controls, registers and applies
 * the alignments, then tells the listeners. Listeners may take the dialog away in the middle of
 * this, so a CLoadWatch or a false result is checked before members are used again. The glass
 * frame runs through the whole path: it changes positions, sizes, template flags and the choice of
 * the general controls file.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesigner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNLayoutManager.h"
#include "QNStringAndIntTable.h"
#include "QNBInitProperties.h"
#include "QN_BeautyDialog.h"
#include "QN_UniButton.h"
#include "detail/DialogIniLines.h"
#include "detail/QNDesktopComposition.h"

namespace
{
using qngui::skin::detail::kControlValueSize;
using qngui::skin::detail::kDialogValueSize;

const char kDialogSection[] = "dialog";
constexpr size_t kSectionNameLimit = 127;    // longer names make no record
constexpr size_t kAlignmentValueLimit = 255; // longer alignment values are skipped
constexpr size_t kAlignmentFieldLimit = 127; // as are values with a longer field
constexpr size_t kAlignmentLineSize = 10240; // kept alignment text: key and value each
const char kVistaGeneralControls[] = "generalControls_vistaDialog.ini";

// Reads a key's value; false (and out left alone) for a missing key or an empty value.
bool ReadValue(CQNIniFileReader* reader, const char* section, const char* key, size_t size, std::string& out)
{
    std::vector<char> buffer(size, '\0');
    const unsigned int count =
        reader->GetProfileString(section, key, "", buffer.data(), static_cast<unsigned int>(size));
    // With the empty default, a missing key and an empty value look the same here, so a caller
    // that ignores false keeps what its field held before.
    if (count == 0 || buffer[0] == '\0')
        return false;
    out.assign(buffer.data());
    return true;
}

// The result starts at 0 and stays 0 without a vocabulary, so callers cannot tell that case from a
// text that names no flags.
DWORD ParseFlags(const char* text)
{
    DWORD flags = 0;
    if (CQNStringAndIntTable* vocabulary = CQNGUIUtils::GetStringAndIntTable())
        vocabulary->ParseFlags(text, &flags);
    return flags;
}

// Every section name of the reader, in file order: the whole list, however long.
std::vector<std::string> SectionNames(CQNIniFileReader* reader)
{
    std::vector<std::string> names;
    // The first call only asks for the size; the second fills a zeroed buffer that has two bytes
    // to spare.
    const unsigned int size = reader->GetSectionNames(nullptr, 0);
    if (size == 0)
        return names;
    std::vector<char> list(size_t(size) + 2, '\0');
    reader->GetSectionNames(list.data(), static_cast<unsigned int>(list.size()));
    // Names stand one after another, each ended by a NUL, and an empty name ends the list. For
    // "dialog" and "OK" the walk steps 7 bytes, then 3, and stops.
    for (const char* at = list.data(); *at; at += std::strlen(at) + 1)
        names.emplace_back(at);
    return names;
}

// Compares case-sensitively, as IsAlignmentSection does: a section "alignment1" is not found as
// "ALIGNMENT1".
bool HasSectionExactly(const std::vector<std::string>& names, const char* name)
{
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

// One alignment value cleaned for splitting: cut at a line break, blanks and tabs dropped.
std::string CleanAlignmentValue(const char* value)
{
    std::string clean;
    // Blanks inside a field go too, so "my edit, ok" becomes "myedit,ok".
    for (const char* c = value; *c && *c != '\r' && *c != '\n'; ++c)
        if (*c != ' ' && *c != '\t')
            clean.push_back(*c);
    return clean;
}

bool IsHorizontalCode(DWORD code)
{
    // The whole value is compared, not single bits, because an edge takes one code and not a
    // combination.
    return code == QNGUI_NONE || code == QNGUI_LEFT || code == QNGUI_RIGHT || code == QNGUI_PERCENT_WIDTH;
}

bool IsVerticalCode(DWORD code)
{
    return code == QNGUI_NONE || code == QNGUI_TOP || code == QNGUI_BOTTOM || code == QNGUI_PERCENT_HEIGHT;
}

bool IsAlignmentFlags(DWORD flags)
{
    // Unlike the codes, these flags may be combined, and 0 passes as well.
    constexpr DWORD known = QNGUI_SIZEX | QNGUI_SIZEY | QNGUI_CENTER;
    return (flags & ~known) == 0;
}

// One alignment value after splitting. The codes keep the order of the text: horizontal, vertical,
// horizontal, vertical. The offsets stay zero unless the value gives all four.
struct SAlignmentFields
{
    std::string control, reference;
    BYTE codes[4] = {};
    int flags = 0;
    RECT offsets = {0, 0, 0, 0};
};

// Splits one alignment value; false for a value to skip (too long, too few fields, a field too
// long, a code or flags word outside its set).
bool SplitAlignment(const char* value, SAlignmentFields& out)
{
    if (std::strlen(value) > kAlignmentValueLimit)
        return false;
    const std::string clean = CleanAlignmentValue(value);
    // The raw value has at most 255 characters and cleaning can only shorten it, so a field of any
    // length fits here with its NUL and the length check below sees it uncut.
    char field[kAlignmentValueLimit + 1];
    std::string fields[11];
    int count = 0;
    for (int n = 1; n <= 11; ++n)
    {
        if (!CQNGUIUtils::GetNThSeparatedValue(clean.c_str(), field, sizeof(field), ",", n))
            break;
        if (std::strlen(field) > kAlignmentFieldLimit)
            return false;
        fields[count++] = field;
    }
    // Seven fields are the minimum: control, reference, four codes and the flags.
    if (count < 7)
        return false;
    out.control = fields[0];
    out.reference = fields[1];
    DWORD values[5];
    for (int i = 0; i < 5; ++i)
        values[i] = ParseFlags(fields[2 + i].c_str());
    // Checked before the narrowing to BYTE below, which could turn a value outside the set into
    // one inside it, such as 0x101 into 0x01.
    if (!IsHorizontalCode(values[0]) || !IsVerticalCode(values[1]) || !IsHorizontalCode(values[2]) ||
        !IsVerticalCode(values[3]) || !IsAlignmentFlags(values[4]))
        return false;
    for (int i = 0; i < 4; ++i)
        out.codes[i] = static_cast<BYTE>(values[i]);
    out.flags = static_cast<int>(values[4]);
    // Offsets count only as a full set. With 8 to 10 fields the extra ones are ignored; a value
    // ending in "5,0,-5,0" gives left 5, top 0, right -5 and bottom 0.
    if (count == 11)
        out.offsets = RECT{std::atoi(fields[7].c_str()), std::atoi(fields[8].c_str()), std::atoi(fields[9].c_str()),
                           std::atoi(fields[10].c_str())};
    return true;
}

bool HasDialogFrame(CQN_BeautyDialog* dialog)
{
    // Null gives false, so callers can pass the result of a dynamic_cast without a check of their
    // own.
    return dialog && (dialog->GetBeautyDialogFlags() & QNBDLG_FLG_NO_DLGFRAME) == 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Loading

bool CQN_BeautyDialogDesigner::BDD_Load(const char* folder, const char* file, CWnd* dialog)
{
    QnOSAL::QnString directory(folder ? folder : "");
    if (!directory.IsEmpty())
        QnOSAL::QnPath::VerifyTrailingPathSeparator(directory);
    // Stored before the checks below, so even a refused load changes the path that the alignment
    // and saving code look the reader up by.
    m_DialogIniPath = QnOSAL::QnPath(directory + (file ? file : ""));
    if (!file || !*file || !dynamic_cast<CQN_BeautyDialog*>(dialog))
        return false;
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(m_DialogIniPath);
    if (!reader)
    {
        CQNGUIUtils::Debug_DisplayErrorMessage(m_DialogIniPath, "dialog INI file not readable", nullptr);
        return false;
    }
    // The lock is released by hand: each return between here and the final unlock has to release
    // it, and a new early return must do the same. The release needs only the local reader
    // pointer, so it also works once the dialog is gone.
    CQNGUIUtils::LockCachedIniFileReader(reader, true);
    m_pDialog = dialog;
    // A fresh manager for each load keeps alignments of an earlier file from acting on the new
    // controls.
    delete m_pLayoutManager;
    m_pLayoutManager = new CQNLayoutManager;
    m_pLayoutManager->SetDialog(dialog);
    m_bInitialized = true;

    // Made once m_pDialog is set, and asked after the steps below that may have run a listener.
    const CLoadWatch watch(*this);
    {
        // The controls' windows are made one after another: they share the layer's creation hook.
        AFX_CREATE_BATCH creating;
        // The order matters and the || stops at the first failure: windows are created from the
        // records, and only created controls can be initialized.
        if (!LoadCharacteristics(reader) || !InstantiateControls() || !InitializeControls())
        {
            CQNGUIUtils::LockCachedIniFileReader(reader, false);
            return false;
        }
    }
    // Comes after the controls exist, because alignment entries are resolved from names to
    // windows.
    if (InitializeControlAlignment() && m_pLayoutManager)
    {
        const CRect position(m_stDialog.position);
        // Only the size of the file's position is used: 10, 10, 310, 210 lays the controls out for
        // 300 by 200.
        m_pLayoutManager->Apply(position.Width(), position.Height()); // moves the controls: they tell
        if (!watch.GoesOn())
        {
            CQNGUIUtils::LockCachedIniFileReader(reader, false);
            return false;
        }
    }
    CQN_Sender sender = DesignerSender();
    // The listeners receive the reader, so the unlock waits for their answer, which is kept in a
    // local.
    const bool goesOn = NotifyLoadFinished(&sender, reader);
    CQNGUIUtils::LockCachedIniFileReader(reader, false);
    if (!goesOn)
        return false;
    // Read only after the listeners have let the load go on, since both the flags and the call
    // need the designer.
    if (m_dwBDDFlags & QNBDD_FLAG_HIDE_NOT_LISTED_CONTROLS)
        HideNoneQnGUIControls();
    return true;
}

CQN_BeautyDialogDesigner::TemplateEntryPtr CQN_BeautyDialogDesigner::HoldTemplateFile(const std::string& file) const
{
    QnOSAL::QnPath path(GetBDDWorkingDir() + file.c_str());
    // Resolves parts such as "a\..\" first, so that different spellings of one path ask the cache
    // for the same directory and file name.
    path.Canonicalize();
    return CQNGUIUtils::GetControlTemplateCacheEntry(path.GetRootAndDir(), path.GetFileNameAndExt(), true);
}

bool CQN_BeautyDialogDesigner::LoadCharacteristics(CQNIniFileReader* reader)
{
    // Records of an earlier load go first. A false from DeleteControls means that a listener ended
    // the load, so nothing after it may touch members.
    if (!reader || !reader->IsLoaded() || !DeleteControls(true))
        return false;

    std::string value;
    // Fields and keys are paired by index, so a new key needs its field at the same place in both
    // arrays. A missing key leaves its field as it was.
    std::string* const fields[] = {&m_stDialog.controlTemplateFile, &m_stDialog.dialogControlTemplateFile,
                                   &m_stDialog.name, &m_stDialog.text, &m_stDialog.templateName};
    const char* const keys[] = {"controlTemplateFile", "dialogControlTemplateFile", "name", "text", "template"};
    for (size_t i = 0; i < std::size(keys); ++i)
        if (ReadValue(reader, kDialogSection, keys[i], kDialogValueSize, value))
            *fields[i] = value;
    CRect position;
    if (ReadValue(reader, kDialogSection, "position", kDialogValueSize, value) &&
        CQNGUIUtils::GetRect(value.c_str(), &position))
        m_stDialog.position = position;
    if (ReadValue(reader, kDialogSection, "generalControlsFile", kDialogValueSize, value))
        m_stDialog.generalControlsFile = value;
    if (ReadValue(reader, kDialogSection, "dialogIniFlags", kDialogValueSize, value))
    {
        // The text is kept beside the parsed bits because saving writes the text back, not the
        // bits.
        m_stDialog.dialogIniFlags = value;
        m_dwBDDFlags = ParseFlags(value.c_str());
    }

    // A listener that takes the dialog away ends the load: false, as for a file that is not there.
    CQN_Sender sender = DesignerSender();
    // Told before any template file is opened, so the listeners see the record while its file
    // names have not been used yet.
    if (!NotifyDialogCharacteristicsInitialized(&sender, &m_stDialog, reader))
        return false;
    if (!m_stDialog.controlTemplateFile.empty())
    {
        // A file that is named but cannot be held ends the load; an empty name just skips the
        // step.
        m_pControlTemplates = HoldTemplateFile(m_stDialog.controlTemplateFile);
        if (!m_pControlTemplates)
            return false;
    }
    if (!m_stDialog.dialogControlTemplateFile.empty())
    {
        m_pDialogControlTemplates = HoldTemplateFile(m_stDialog.dialogControlTemplateFile);
        if (!m_pDialogControlTemplates)
            return false;
    }
    if (!NotifyControlTemplatesLoaded(&sender, reader, m_pControlTemplates, m_pDialogControlTemplates))
        return false;
    // Without a control template file the dialog is not set up and its listeners are not told of
    // it, but its controls are still read.
    if (m_pControlTemplates && !InitializeDialog())
        return false;
    return AddControls(reader);
}

// Records from the general file are added ahead of the dialog's own, and marked so that saving
// leaves them out of the dialog's file.
CQNGoesOn CQN_BeautyDialogDesigner::AddControls(CQNIniFileReader* reader)
{
    if (CQNIniFileReader* general = GetGeneralControlsIniFileReader())
    {
        // Listeners run while the general file is read, so its reader is locked for that time, on
        // top of the lock BDD_Load holds on the dialog's reader.
        CQNGUIUtils::LockCachedIniFileReader(general, true);
        const bool goesOn = AddControlsFromIniFileReader(general, true);
        CQNGUIUtils::LockCachedIniFileReader(general, false);
        if (!goesOn)
            return false;
    }
    return AddControlsFromIniFileReader(reader, false);
}

// The number must not be 0: "ALIGNMENT2" matches, while "ALIGNMENT", "ALIGNMENT0" and "ALIGNMENTS"
// do not and are read as control sections.
bool CQN_BeautyDialogDesigner::IsAlignmentSection(const char* name)
{
    return name && std::strncmp(name, "ALIGNMENT", 9) == 0 && std::atoi(name + 9) != 0;
}

CQNGoesOn CQN_BeautyDialogDesigner::AddControlsFromIniFileReader(CQNIniFileReader* reader, bool fromGeneralFile)
{
    // No reader means nothing to add, which counts as success.
    if (!reader)
        return true;
    auto* dialog = dynamic_cast<CQN_BeautyDialog*>(m_pDialog);
    // Worked out once for the file, after InitializeDialog has had its chance to apply the
    // template's flags, which HasDialogFrame depends on.
    const bool moveUp = IsVistaGlassFrameDesired() && HasDialogFrame(dialog);
    std::string value;
    for (const std::string& section : SectionNames(reader))
    {
        const char* name = section.c_str();
        if (_stricmp(name, kDialogSection) == 0 || IsAlignmentSection(name) || section.size() > kSectionNameLimit)
            continue;
        QN_CONTROL_CHARACTERISTICS record;
        record.name = section;
        record.valid = true;
        record.fromGeneral = fromGeneralFile;
        // Sections need "create", "type" and "template"; one that creates its window also needs
        // "position" and "style". The "create" key is read first because the later checks depend
        // on it, and its value must match in case.
        bool complete = true;
        if (ReadValue(reader, name, "create", kControlValueSize, value) && (value == "create" || value == "subclass"))
            record.create = value == "create";
        else
            complete = false;
        if (ReadValue(reader, name, "type", kControlValueSize, value))
            record.type = value;
        else
            complete = false;
        CRect position;
        if (ReadValue(reader, name, "position", kControlValueSize, value))
        {
            // A text that GetRect refuses leaves the record's rectangle alone; only a missing
            // position makes a control to be created incomplete.
            if (CQNGUIUtils::GetRect(value.c_str(), &position))
            {
                if (moveUp)
                    AdaptControlRectForVistaGlassFrame(position, true);
                record.position = position;
            }
        }
        else if (record.create)
            complete = false;
        if (ReadValue(reader, name, "template", kControlValueSize, value))
            record.templateName = value;
        else
            complete = false;
        // Adds to the style bits the record starts with instead of replacing them.
        if (ReadValue(reader, name, "style", kControlValueSize, value))
            record.style |= ParseFlags(value.c_str());
        else if (record.create)
            complete = false;
        if (ReadValue(reader, name, "styleEx", kControlValueSize, value))
            record.extendedStyle |= ParseFlags(value.c_str());
        if (ReadValue(reader, name, "text", kControlValueSize, value))
            record.text = value;
        // An incomplete record is still added, marked as not valid. Saving relies on the mark to
        // leave that section of the file as it stands.
        record.valid = complete;

        CQN_Sender sender = DesignerSender();
        bool allowed = true;
        if (!NotifyMayAddControl(&sender, record.type, allowed))
            return false;
        // A refusal skips this one section, while a false from the notification ends the whole
        // load.
        if (!allowed)
            continue;
        m_vecControls.push_back(record);
        // The address points into the vector and holds only until the next push_back moves its
        // records.
        if (!NotifyControlRecordAdded(&sender, &m_vecControls.back(), reader))
            return false;
    }
    return true;
}

CQNIniFileReader* CQN_BeautyDialogDesigner::GetGeneralControlsIniFileReader()
{
    if (m_stDialog.generalControlsFile.empty())
        return nullptr;
    // The glass frame swaps in its own file, but only for a dialog that names a general controls
    // file: an empty name means none in either case.
    const char* file = IsVistaGlassFrameDesired() ? kVistaGeneralControls : m_stDialog.generalControlsFile.c_str();
    return CQNGUIUtils::GetCachedIniFileReader(GetBDDWorkingDir() + file);
}

void CQN_BeautyDialogDesigner::EmptyStructures(bool unsubclass)
{
    static_cast<void>(DeleteControls(unsubclass)); // the host's own call
}

CQNGoesOn CQN_BeautyDialogDesigner::DeleteControls(bool unsubclass)
{
    // An unknown control's deletion tells the listeners, which may delete the dialog or destroy its
    // window.
    const CLoadWatch watch(*this);
    for (int i = 0; i < GetControlCount(); ++i)
    {
        DeleteControl(i, unsubclass);
        if (!watch.GoesOn())
            return false;
    }
    // Emptied only after the loop, because DeleteControl takes positions in this vector. After a
    // stop by the watch the vector is not touched.
    m_vecControls.clear();
    return true;
}

// Walks the direct children only and hides those whose id has no entry in the name table. A child
// with id -1 is hidden too, since the table refuses that id.
void CQN_BeautyDialogDesigner::HideNoneQnGUIControls()
{
    if (!m_pDialog || !m_pDialog->GetSafeHwnd())
        return;
    for (HWND child = ::GetWindow(m_pDialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (!GetCtrlNameByCtrlID(::GetDlgCtrlID(child)))
            ::ShowWindow(child, SW_HIDE);
}

// ---------------------------------------------------------------------------------------------
// The dialog

CQNGoesOn CQN_BeautyDialogDesigner::InitializeDialog()
{
    // The dialog's set-up and its close button's tell their listeners, which may be the host's.
    const CLoadWatch watch(*this);
    if (auto* dialog = dynamic_cast<CQN_BeautyDialog*>(m_pDialog))
    {
        int templateCaptionBar = -1;
        const char* name = m_stDialog.templateName.c_str();
        // Without an entry or a record the template part is skipped, but the position from the
        // file is still applied further down.
        const TemplateEntryPtr entry = GetActualControlTemplateCacheEntry(name);
        const tagsQNBDLGInitProperties* source =
            entry ? entry->GetTemplateRecord<tagsQNBDLGInitProperties>(name) : nullptr;
        if (source)
        {
            // The cache entry owns the record and hands it to other users, so the glass frame
            // changes go into a copy.
            tagsQNBDLGInitProperties copy;
            copy = *source;
            // Set before the size is adapted, because that step asks the dialog's own flags
            // whether it has a frame.
            dialog->SetBeautyDialogFlag(source->dialogFlags, false);
            if (IsVistaGlassFrameDesired())
                AdaptDialogPropsForVistaGlassFrame(&copy);
            // Without a position the dialog keeps its size, glass frame or not.
            if (IsVistaGlassFrameDesired() && !IsRectEmpty(&m_stDialog.position))
            {
                CRect position(m_stDialog.position);
                AdaptDialogSizeForVistaGlassFrame(position, source->captionBarHeight, true);
                dialog->SetWindowPos(nullptr, 0, 0, position.Width(), position.Height(),
                                     SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
                if (!watch.GoesOn())
                    return false;
                // Keeps the grown height for the sizing below and for the layout in BDD_Load. With
                // top 0, height 200 and a difference of 8, bottom becomes 208. It stands after the
                // watch because it writes a member.
                m_stDialog.position.bottom = position.top + position.Height();
            }
            dialog->CreateDefaultDialog(&copy);
            if (!watch.GoesOn())
                return false;
            // Stays -1 when the template sets no caption bar height, and then nothing is applied
            // again below.
            if (copy.options & QNBDLG_OPT_CAPTIONBARHEIGHT)
                templateCaptionBar = copy.captionBarHeight;
            if (!m_stDialog.text.empty())
            {
                dialog->SetWindowText(m_stDialog.text.c_str());
                if (!watch.GoesOn())
                    return false;
            }
            if (source->dialogFlags & QNBDLG_FLG_CLOSE_BUTTON)
            {
                // The button template's name and its record both come from this same entry, so the
                // two templates have to be in one file. Without a name the button keeps its look.
                char closeTemplate[256] = {};
                if (CQNIniFileReader* templates = entry->GetIniFileReader())
                    templates->GetProfileString(name, "closeButtonTemplate", "", closeTemplate, sizeof(closeTemplate));
                const tagsQNBInitProperties* button =
                    closeTemplate[0] ? entry->GetTemplateRecord<tagsQNBInitProperties>(closeTemplate) : nullptr;
                CQN_UniButton* close = nullptr;
                long id = 0;
                if (button && dialog->GetButton(0x20, &close, &id) && close)
                {
                    tagsQNBInitProperties record;
                    record = *button;
                    // The button has its window already: the template only dresses it.
                    if (close->GetSafeHwnd())
                        record.options &= ~(QNB_OPT_CREATE | QNB_OPT_SUBCLASS);
                    close->CreateDefaultButton(dialog, static_cast<UINT>(id), &record);
                    if (!watch.GoesOn())
                        return false;
                }
                CSize offset(3, 4);
                dialog->SetSystemButtonAlignment(&offset);
                if (!watch.GoesOn())
                    return false;
            }
        }
        CRect position(m_stDialog.position);
        if (!position.IsRectEmpty() && dialog->GetSafeHwnd())
        {
            // With this flag the file gives the client area, so the rectangle is converted to that
            // of a window before its size is used.
            if (m_dwBDDFlags & QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION)
                CQNDialogSupport::SafeAdjustWindowRect(dialog, &position);
            CRect region;
            dialog->GetRegionRect(&region);
            // SWP_NOMOVE keeps the dialog where it is and only the size counts: 10, 10, 310, 210
            // makes it 300 by 200.
            dialog->SetRegionPos(nullptr, region.left, region.top, position.Width(), position.Height(),
                                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
            if (!watch.GoesOn())
                return false;
            // The dialog refuses a caption bar taller than its client area: one applied to the window
            // before the file gave it its size (a dialog made from an empty template) is applied
            // again to the sized window.
            if (templateCaptionBar >= 0 && dialog->GetCaptionBarHeight() != templateCaptionBar)
            {
                dialog->SetCaptionBarHeight(templateCaptionBar);
                if (!watch.GoesOn())
                    return false;
            }
        }
    }
    CQN_Sender sender = DesignerSender();
    return NotifyDialogInitialized(&sender, &m_stDialog);
}

// ---------------------------------------------------------------------------------------------
// Alignment

bool CQN_BeautyDialogDesigner::InitializeControlAlignment()
{
    if (!m_pLayoutManager)
        return false;
    // Both files number their sections from 1, so entries of ALIGNMENT1 in either go to index 0,
    // those of the general file first.
    InitializeControlAlignmentFromIniFileReader(GetGeneralControlsIniFileReader());
    SaveAlignmentInfos();
    InitializeControlAlignmentFromIniFileReader(CQNGUIUtils::GetCachedIniFileReader(m_DialogIniPath));
    return true;
}

CWnd* CQN_BeautyDialogDesigner::AlignmentWindow(const char* name)
{
    const int id = GetCtrlIDByCtrlName(name);
    // A name outside the table gives null, which the caller passes on to the layout manager as it
    // is.
    if (id == -1)
        return nullptr;
    // The dialog's child window is preferred. Ids of -666 and below skip that lookup, and they and
    // ids without a child window fall back to the object in the control's record.
    if (id > -666 && m_pDialog && m_pDialog->GetSafeHwnd())
        if (CWnd* item = m_pDialog->GetDlgItem(id))
            return item;
    const int index = GetControlCharacteristicByControlName(name, nullptr);
    return index >= 0 ? m_vecControls[static_cast<size_t>(index)].object : nullptr;
}

void CQN_BeautyDialogDesigner::InitializeControlAlignmentFromIniFileReader(CQNIniFileReader* reader)
{
    if (!m_pLayoutManager || !reader)
        return;
    const std::vector<std::string> sections = SectionNames(reader);
    // Only one size is passed for both buffers, so key and value have to stay equally large.
    std::vector<char> key(kControlValueSize), value(kControlValueSize);
    for (unsigned int n = 1;; ++n)
    {
        char section[32];
        std::snprintf(section, sizeof(section), "ALIGNMENT%u", n);
        // Numbers must follow each other without a gap: with ALIGNMENT1, 2 and 4, the last is not
        // applied.
        if (!HasSectionExactly(sections, section))
            break;
        for (bool more = reader->GetFirstKeyValue(section, key.data(), value.data(), value.size()); more;
             more = reader->GetNextKeyValue(section, key.data(), value.data(), value.size()))
        {
            SAlignmentFields fields;
            // A value that does not split is skipped alone; the rest of its section still counts.
            if (!SplitAlignment(value.data(), fields))
                continue;
            CWnd* control = AlignmentWindow(fields.control.c_str());
            CWnd* reference = AlignmentWindow(fields.reference.c_str());
            // The reference goes before the control here, the reverse of their order in the file,
            // and section n becomes index n - 1.
            m_pLayoutManager->AddAlignment(n - 1, reference, control, fields.codes[0], fields.codes[1], fields.codes[2],
                                           fields.codes[3], fields.flags, fields.offsets);
        }
    }
}

// Rebuilds the text of ALIGNMENT1 to ALIGNMENT9 from the dialog's own file, as a heading followed
// by "key = value" lines. A missing number is passed over here, unlike when alignments are
// applied. Without a reader the list is left empty.
bool CQN_BeautyDialogDesigner::SaveAlignmentInfos()
{
    m_vecAlignmentLines.clear();
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(m_DialogIniPath);
    if (!reader)
        return false;
    const std::vector<std::string> sections = SectionNames(reader);
    std::vector<char> key(kAlignmentLineSize), value(kAlignmentLineSize);
    for (int n = 1; n <= 9; ++n)
    {
        char section[32];
        std::snprintf(section, sizeof(section), "ALIGNMENT%d", n);
        if (!HasSectionExactly(sections, section))
            continue;
        bool first = true;
        for (bool more = reader->GetFirstKeyValue(section, key.data(), value.data(), value.size()); more;
             more = reader->GetNextKeyValue(section, key.data(), value.data(), value.size()))
        {
            // The heading is added with the first entry, so a section without entries leaves no
            // line.
            if (first)
                m_vecAlignmentLines.push_back(std::string("[") + section + "]");
            first = false;
            m_vecAlignmentLines.push_back(std::string(key.data()) + " = " + value.data());
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Glass frame

bool CQN_BeautyDialogDesigner::IsVistaGlassFrameDesired() const
{
    if (!g_bGlassFrameDialogs || (m_dwBDDFlags & QNBDD_FLAG_IGNORE_VISTA_GLASS_FRAME))
        return false;
    // A child dialog gets no glass frame. Without a dialog or its window there is no style to ask,
    // and the answer is yes.
    return !(m_pDialog && m_pDialog->GetSafeHwnd() && (m_pDialog->GetStyle() & WS_CHILD));
}

// Reading moves a control up and saving moves it down by the same height: with a caption bar of
// 24, top 40 becomes 16 and then 40 again.
void CQN_BeautyDialogDesigner::AdaptControlRectForVistaGlassFrame(CRect& rect, bool up)
{
    auto* dialog = dynamic_cast<CQN_BeautyDialog*>(m_pDialog);
    if (!HasDialogFrame(dialog))
        return;
    const int height = dialog->GetCaptionBarHeight();
    rect.OffsetRect(0, up ? -height : height);
}

void CQN_BeautyDialogDesigner::AdaptDialogSizeForVistaGlassFrame(CRect& rect, int captionBarHeight, bool grow)
{
    auto* dialog = dynamic_cast<CQN_BeautyDialog*>(m_pDialog);
    if (!HasDialogFrame(dialog) || !dialog->GetSafeHwnd())
        return;
    CRect window, client;
    dialog->GetWindowRect(&window);
    dialog->GetClientRect(&client);
    const qngui::skin::detail::SDesktopComposition& composition = qngui::skin::detail::DesktopComposition();
    RECT bounds;
    if (composition.isAvailable() && composition.extendedFrameBounds(dialog->m_hWnd, &bounds))
    {
        // The frame bounds replace the plain window rectangle when composition supplies them;
        // otherwise the result of GetWindowRect stands.
        window = bounds;
        window.bottom -= 3 * GetSystemMetrics(SM_CYDLGFRAME);
    }
    // What the window has beyond its client area and caption bar. For 240, 200 and 30 that is 10:
    // a height of 230 grows to 240, and with grow false it goes back to 230.
    const int difference = window.Height() - client.Height() - captionBarHeight;
    rect.bottom += grow ? difference : -difference;
}

void CQN_BeautyDialogDesigner::AdaptDialogPropsForVistaGlassFrame(tagsQNBDLGInitProperties* record)
{
    if (!record)
        return;
    // Only bits change; the fields keep their values, and options not named here, such as the
    // caption bar height, stay in force.
    record->options &= ~(QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_REGIONDIB | QNBDLG_OPT_REGIONCORNERS);
    record->dialogFlags &= ~(QNBDLG_FLG_NO_NONCLIENT | QNBDLG_FLG_GENERICDRAWING | QNBDLG_FLG_NO_DLGFRAME);
    record->dialogFlags |= QNBDLG_FLG_CUSTOMBKGND;
}

// InitializeDialog adapts a copy, but this changes the shared record itself. A second call changes
// nothing more, as the same bits are cleared and set.
void CQN_BeautyDialogDesigner::AdaptDialogTemplateForVistaGlassFrame()
{
    const char* name = m_stDialog.templateName.c_str();
    const TemplateEntryPtr entry = GetActualControlTemplateCacheEntry(name);
    if (!entry)
        return;
    // The entry made the record and owns it; every later user of the template is to see the change.
    if (const auto* record = entry->GetTemplateRecord<tagsQNBDLGInitProperties>(name))
        AdaptDialogPropsForVistaGlassFrame(const_cast<tagsQNBDLGInitProperties*>(record));
}
