#include <windows.h>

#include <afxwin.h>

#include "QN_DropDownContainer.h"

#include <algorithm>
#include <memory>

#include "QN_BeautyDialog.h"
#include "QN_DropDownDialog.h"

namespace
{
bool SameWindow(const CWnd* a, const CWnd* b)
{
    return a && b && a->GetSafeHwnd() && a->GetSafeHwnd() == b->GetSafeHwnd();
}
} // namespace

CQN_DropDownContainer::CQN_DropDownContainer() = default;

CQN_DropDownContainer::~CQN_DropDownContainer()
{
    DetachClickHeader();
    if (m_pParentContainer)
        m_pParentContainer->RemoveChildContainer(this);
    delete m_pPopup;
    m_pPopup = nullptr;
    ClearAllCommands();
    // The list is taken first: each child's destructor would otherwise leave it while it is walked.
    std::vector<CQN_DropDownContainer*> children;
    children.swap(m_vecChildren);
    for (CQN_DropDownContainer* child : children)
    {
        child->m_pParentContainer = nullptr;
        delete child;
    }
}

// ---------------------------------------------------------------------------------------------
// Creation

void CQN_DropDownContainer::MakePopup()
{
    if (!m_pPopup)
    {
        m_pPopup = new CQN_DropDownDialog(m_pParentWindow, this);
        m_pPopup->SetDropOptions(m_nDropOptions);
    }
}

bool CQN_DropDownContainer::CreateEmptyContainer(CWnd* parent, UINT id, bool withPopup)
{
    if (!parent)
        return false;
    m_pParentWindow = parent;
    m_nID = id;
    if (withPopup)
        MakePopup();
    return true;
}

CQNGoesOn CQN_DropDownContainer::CreateDefaultContainer(const tagsQNDDCDefaultProperties& props)
{
    const bool withPopup = (props.dropOptions & QNDDC_OPT_NO_POPUP) == 0;
    if (props.parentWindow)
        CreateEmptyContainer(props.parentWindow, UINT(props.containerId), withPopup);
    if (props.listener)
        registerListener(props.listener, 0);
    AttachClickHeader(props.clickHeader);
    if (withPopup)
    {
        if (props.dialog)
            AttachDropDownDialog(props.dialog);
        else if (!InitializeDropDownDialog(props.iniFolder.c_str(), props.iniFile.c_str(), props.dialogTemplateId))
            return false;
    }
    SetDropOptions(props.dropOptions);
    SetDropAlignment(props.dropAlignment, props.dropOffset);
    if (m_pPopup)
        m_pPopup->SetFadeDuration(props.fadeDuration);
    return true;
}

CQN_DropDownContainer* CQN_DropDownContainer::CreateContainer(const tagsQNDDCDefaultProperties& props)
{
    auto container = std::make_unique<CQN_DropDownContainer>();
    // The listeners of the nested dialog's load are told the new container and may take it away.
    if (!container->CreateDefaultContainer(props))
    {
        static_cast<void>(container.release()); // deleted already
        return nullptr;
    }
    return container.release();
}

bool CQN_DropDownContainer::CreateChildContainer(const tagsQNDDCDefaultProperties& props)
{
    // The new container's load listeners may take this container away too: the child then has no
    // parent to adopt it, and goes.
    const CQNLifeToken::Watch watch(*this);
    CQN_DropDownContainer* child = CreateContainer(props);
    if (!watch.GoesOn())
    {
        delete child;
        return false;
    }
    return child && AddChildContainer(child);
}

// ---------------------------------------------------------------------------------------------
// Header and dialog

bool CQN_DropDownContainer::AttachClickHeader(CQN_ListenerAccu* header)
{
    DetachClickHeader();
    if (!header)
        return false;
    m_pHeaderAccu = dynamic_cast<CQN_DropDownContainerOpenerListenerAccu*>(header);
    if (!m_pHeaderAccu)
        return true;
    m_pHeaderAccu->registerListener(AsHeaderListener(), 0);
    m_headerLife.emplace(m_pHeaderAccu->WatchLife());
    m_pClickHeader = dynamic_cast<CQN_DropDownContainerOpener*>(header);
    return true;
}

CQN_DropDownContainerOpener* CQN_DropDownContainer::DetachClickHeader()
{
    CQN_DropDownContainerOpener* header = GetClickHeader();
    // Left registered, the header would call a deleted container on its next press or move.
    if (header || (m_pHeaderAccu && m_headerLife->GoesOn()))
        m_pHeaderAccu->unregisterListener(AsHeaderListener());
    m_pHeaderAccu = nullptr;
    m_headerLife.reset();
    m_pClickHeader = nullptr;
    return header;
}

CQN_DropDownContainerOpener* CQN_DropDownContainer::GetClickHeader() const
{
    return m_pClickHeader && m_headerLife && m_headerLife->GoesOn() ? m_pClickHeader : nullptr;
}

bool CQN_DropDownContainer::GetClickHeaderRect(CRect* rect) const
{
    RECT r;
    CQN_DropDownContainerOpener* header = GetClickHeader();
    if (!rect || !header || !header->GetClickHeaderWindowRect(&r))
        return false;
    *rect = r;
    return true;
}

bool CQN_DropDownContainer::AttachDropDownDialog(CQN_BeautyDialog* dialog)
{
    if (!dialog)
        return false;
    MakePopup();
    m_pPopup->SetNestedDialog(dialog);
    dialog->CQN_BeautyDialogDesignerListenerAccu::registerListener(AsDesignerListener(), 0);
    dialog->SetBeautyDialogFlag(QNBDLG_FLG_NOTIFY_WINDOW_PROC, false);
    m_pPopup->FitToNestedDialog();
    m_pPopup->ShowWindow(SW_HIDE);
    return true;
}

CQNGoesOn CQN_DropDownContainer::InitializeDropDownDialog(const char* folder, const char* file, int templateId)
{
    MakePopup();
    CQN_BeautyDialog* dialog = m_pPopup->GetNestedDialog();
    if (!dialog)
    {
        dialog = new CQN_BeautyDialog();
        m_pPopup->SetNestedDialog(dialog);
    }
    dialog->CQN_BeautyDialogDesignerListenerAccu::registerListener(AsDesignerListener(), 0);
    // The dialog's creation and load reach the host (its messages, the load's listeners through this
    // container), which may delete the container and the dialog with it.
    const CQNLifeToken::Watch watch(*this);
    if (!dialog->GetSafeHwnd() && m_pPopup->GetSafeHwnd())
    {
        const bool made = dialog->Create(UINT(templateId), m_pPopup);
        if (!watch.GoesOn())
            return false;
        if (made)
            m_pPopup->SetNestedDialog(dialog);
    }
    // A dialog the host attached with its window already made is loaded as well.
    if (dialog->GetSafeHwnd() && file && *file)
    {
        const bool loaded = dialog->BDD_Load(folder ? folder : "", file, dialog);
        if (!watch.GoesOn())
            return false;
        if (loaded)
        {
            m_pPopup->FitToNestedDialog();
            m_pPopup->ShowWindow(SW_HIDE);
        }
    }
    dialog->SetBeautyDialogFlag(QNBDLG_FLG_NOTIFY_WINDOW_PROC, false);
    return IterateDropDownDlgControls(dialog);
}

CQNGoesOn CQN_DropDownContainer::IterateDropDownDlgControls(CQN_BeautyDialog* dialog)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return true;
    // The ids are gathered first: a listener may add or remove children meanwhile.
    std::vector<int> ids;
    for (HWND child = ::GetWindow(dialog->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ids.push_back(::GetDlgCtrlID(child));
    CQN_Sender sender(this, 0);
    // The walk ends with the dialog's window (the popup's, when the host destroyed that).
    const CQNLifeToken::Watch walked(*dialog);
    for (int id : ids)
    {
        if (!NotifyDialogControl(&sender, dialog, id))
            return false;
        if (!walked.GoesOn())
            return true;
    }
    return true;
}

CQN_BeautyDialog* CQN_DropDownContainer::GetNestedBeautyDialog() const
{
    return m_pPopup ? m_pPopup->GetNestedDialog() : nullptr;
}

bool CQN_DropDownContainer::GetDropDownRect(CRect* rect) const
{
    if (!rect || !m_pPopup || !m_pPopup->GetSafeHwnd())
        return false;
    m_pPopup->GetWindowRect(rect);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CQN_DropDownContainer::AddNameTableCtrlAndCommand(const char* name, int ctrlId, int notifyCode)
{
    CQN_BeautyDialog* dialog = GetNestedBeautyDialog();
    if (!dialog || !name || !*name || ctrlId == 0)
        return false;
    dialog->BDD_NameTable(name, ctrlId, nullptr, nullptr);
    if (notifyCode >= 0)
        AddCommand(tagsQNDDCinfoCommand{ctrlId, notifyCode}, ctrlId);
    return true;
}

bool CQN_DropDownContainer::AddCommand(const tagsQNDDCinfoCommand& command, int ctrlId)
{
    m_mapCommands[ctrlId] = command;
    return true;
}

bool CQN_DropDownContainer::RemoveCommand(int ctrlId)
{
    return m_mapCommands.erase(ctrlId) != 0;
}

void CQN_DropDownContainer::ClearAllCommands()
{
    m_mapCommands.clear();
}

// ---------------------------------------------------------------------------------------------
// Chains

bool CQN_DropDownContainer::AddChildContainer(CQN_DropDownContainer* child)
{
    if (!child)
        return false;
    m_vecChildren.push_back(child);
    child->m_pParentContainer = this;
    return true;
}

bool CQN_DropDownContainer::RemoveChildContainer(CQN_DropDownContainer* child)
{
    if (!child)
        return false;
    const auto found = std::find(m_vecChildren.begin(), m_vecChildren.end(), child);
    if (found == m_vecChildren.end())
        return false;
    m_vecChildren.erase(found);
    if (child->m_pParentContainer == this)
        child->m_pParentContainer = nullptr;
    return true;
}

bool CQN_DropDownContainer::DeleteAllChildContainer()
{
    for (CQN_DropDownContainer* child : m_vecChildren)
        if (child->m_pParentContainer == this)
            child->m_pParentContainer = nullptr;
    m_vecChildren.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Showing

void CQN_DropDownContainer::SetDropAlignment(int alignment, int offset)
{
    m_nDropAlignment = alignment;
    m_nDropOffset = offset;
}

void CQN_DropDownContainer::SetDropOptions(int options)
{
    m_nDropOptions = options;
    if (m_pPopup)
        m_pPopup->SetDropOptions(options);
}

void CQN_DropDownContainer::CalculateDlgPositionRect(RECT* rect) const
{
    if (!rect)
        return;
    CRect h(0, 0, 0, 0);
    GetClickHeaderRect(&h);
    CRect size(0, 0, 0, 0);
    const CQN_BeautyDialog* dialog = GetNestedBeautyDialog();
    if (dialog && dialog->GetSafeHwnd())
        dialog->GetWindowRect(&size);
    else
        GetDropDownRect(&size);
    const int w = size.Width(), ht = size.Height(), o = m_nDropOffset;
    switch (m_nDropAlignment)
    {
    case QNDDC_ALIGN_LEFT:
        ::SetRect(rect, h.left - o - w, h.top, h.left - o, h.top + ht);
        break;
    case QNDDC_ALIGN_RIGHT:
        ::SetRect(rect, h.right + o, h.top, h.right + o + w, h.top + ht);
        break;
    case QNDDC_ALIGN_ABOVE_LEFT:
        ::SetRect(rect, h.left, h.top - o - ht, h.left + w, h.top - o);
        break;
    case QNDDC_ALIGN_ABOVE_RIGHT:
        ::SetRect(rect, h.right - w, h.top - o - ht, h.right, h.top - o);
        break;
    case QNDDC_ALIGN_BELOW_RIGHT:
        ::SetRect(rect, h.right - w, h.bottom + o, h.right, h.bottom + o + ht);
        break;
    default:
        ::SetRect(rect, h.left, h.bottom + o, h.left + w, h.bottom + o + ht);
        break;
    }
}

void CQN_DropDownContainer::ShowDropDownDialog(int show)
{
    static_cast<void>(ShowPopup(show));
}

CQNGoesOn CQN_DropDownContainer::ShowPopup(int show)
{
    if (!m_pPopup || !m_pPopup->GetSafeHwnd())
        return true;
    // The popup's and the nested dialog's messages reach the host, which may delete the container or
    // destroy the popup.
    const CQNLifeToken::Watch watch(*this, m_pPopup->m_hWnd);
    if (!show)
    {
        m_pPopup->ShowWindow(SW_HIDE);
        return watch.GoesOn();
    }
    CRect r;
    CalculateDlgPositionRect(&r);
    m_pPopup->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    if (!watch.GoesOn())
        return false;
    m_pPopup->ShowWindow(SW_SHOWNA);
    return watch.GoesOn();
}

CQNGoesOn CQN_DropDownContainer::ClosePopup()
{
    if (!m_pPopup || !m_pPopup->GetSafeHwnd() || !m_pPopup->IsWindowVisible())
        return true;
    // Hiding an active popup moves the activation, and the header's state reaches its listeners:
    // both are host code, which may delete the container.
    const CQNLifeToken::Watch watch(*this);
    m_pPopup->ShowWindow(SW_HIDE);
    if (!watch.GoesOn())
        return false;
    if (CQN_DropDownContainerOpener* header = GetClickHeader())
        header->SendClickHeaderMessage(BM_SETSTATE, FALSE);
    return watch.GoesOn();
}

CQNGoesOn CQN_DropDownContainer::CheckParentVisibility(CWnd* activated)
{
    // The walk answers for this container; a container further up that went ends the walk there.
    const CQNLifeToken::Watch watch(*this);
    for (CQN_DropDownContainer* c = this; c; c = c->m_pParentContainer)
    {
        if (!c->m_pPopup || SameWindow(c->m_pPopup, activated))
            break;
        // Its header was shown pressed when the popup opened; a popup closed by the chain releases it
        // as one closed by its own deactivation does.
        if (!c->ClosePopup())
            break;
    }
    return watch.GoesOn();
}

CQNGoesOn CQN_DropDownContainer::CloseAllVisibleContainers()
{
    CQN_DropDownContainer* root = this;
    while (root->m_pParentContainer)
        root = root->m_pParentContainer;
    if (!root->m_pParentWindow || !root->m_pParentWindow->GetSafeHwnd())
        return true;
    // The activation reaches the host's window and closes the popups, whose headers tell their
    // listeners: any of them may delete this container.
    const CQNLifeToken::Watch watch(*this);
    root->m_pParentWindow->SetActiveWindow();
    return watch.GoesOn();
}

CQNGoesOn CQN_DropDownContainer::SetChildrenVisibility(int showCommand)
{
    const CQNLifeToken::Watch watch(*this);
    // Read again each time: a child the host deleted meanwhile has left the list.
    for (size_t i = 0; i < m_vecChildren.size(); ++i)
    {
        CQN_DropDownContainer* child = m_vecChildren[i];
        const CQNLifeToken::Watch childWatch(*child);
        if (child->m_pPopup && child->m_pPopup->GetSafeHwnd())
            child->m_pPopup->ShowWindow(showCommand);
        if (!watch.GoesOn())
            return false;
        if (childWatch.GoesOn() && !child->SetChildrenVisibility(showCommand) && !watch.GoesOn())
            return false;
        if (!childWatch.GoesOn())
            --i; // the next child took its place
    }
    return true;
}

bool CQN_DropDownContainer::HasActiveChild(CWnd* window) const
{
    if (!window)
        return false;
    for (const CQN_DropDownContainer* child : m_vecChildren)
        if (SameWindow(child->m_pPopup, window))
            return true;
    return false;
}

void CQN_DropDownContainer::ActivateParentPopup()
{
    if (m_pParentContainer && m_pParentContainer->m_pPopup && m_pParentContainer->m_pPopup->GetSafeHwnd())
        m_pParentContainer->m_pPopup->SetActiveWindow();
}

// ---------------------------------------------------------------------------------------------
// Header events

void CQN_DropDownContainer::qnddcolOnClickHeaderClicked(CQN_Sender*, UINT value)
{
    if ((m_nDropOptions & QNDDC_OPT_OPEN_ON_CLICK) == 0)
        return;
    if (m_pPopup && !ShowPopup(1))
        return;
    CQN_Sender sender(this, 0);
    static_cast<void>(NotifyClickHeaderClicked(&sender, value));
}

void CQN_DropDownContainer::qnddcolOnClickHeaderMouseOver(CQN_Sender* sender, UINT)
{
    if (!m_pPopup)
    {
        ActivateParentPopup();
        return;
    }
    const void* from = sender ? sender->m_pSender : nullptr;
    CQN_DropDownContainerOpener* header = GetClickHeader();
    if (!header || from != static_cast<void*>(header) || (m_nDropOptions & QNDDC_OPT_OPEN_ON_MOUSEOVER) == 0 ||
        !m_pPopup->GetSafeHwnd() || m_pPopup->IsWindowVisible())
        return;
    // The activation and the header's state reach the host, which may delete the header or this.
    const CQNLifeToken::Watch watch(*this);
    ActivateParentPopup();
    if (!watch.GoesOn())
        return;
    if ((header = GetClickHeader()) != nullptr)
        header->SendClickHeaderMessage(BM_SETSTATE, TRUE);
    if (!watch.GoesOn())
        return;
    ShowDropDownDialog(1);
}

// ---------------------------------------------------------------------------------------------
// Nested dialog events

void CQN_DropDownContainer::qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*,
                                                                  CQNIniFileReader* reader)
{
    CQN_Sender sender(this, 0);
    static_cast<void>(NotifyDialogCharacteristicsInitialized(&sender, GetNestedBeautyDialog(), reader));
}

bool CQN_DropDownContainer::qnbddWindowProc(CQN_Sender*, LRESULT*, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return false;
    const auto found = m_mapCommands.find(int(LOWORD(wParam)));
    if (found == m_mapCommands.end() || found->second.notifyCode != int(HIWORD(wParam)))
        return false;
    CQN_Sender sender(this, 0);
    bool close = true;
    // A listener that deleted the container deleted the nested dialog with it: the message is taken,
    // so that the dialog's window procedure returns without touching its freed object.
    if (!NotifyCommand(&sender, found->second.command, close))
        return true;
    if (close && !CloseAllVisibleContainers())
        return true;
    return false;
}
