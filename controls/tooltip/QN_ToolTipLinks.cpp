// Links and static pictures of a tool, and the default link pictures they are cut from.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>

#include "QNIniFileReader.h"
#include "QN_ToolTip.h"
#include "QnPath.h"

namespace
{
// Opening the file shows both that it exists and that it may be read; the handle is closed at
// once.
bool CanRead(const char* path)
{
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool HasImage(const CQN_DIB* picture)
{
    return picture && !picture->IsEmpty();
}
} // namespace

// Fills only the slots that are still null, so a picture already set is kept. AppendGraphLnk and
// AppendStaticDIB call it before they fall back on these members.
void CQN_ToolTip::VerifyDefaultLnkBitmaps()
{
    if (m_pDIBPlain && m_pDIBPress && m_pDIBMover)
        return;
    const QnOSAL::QnPath application(static_cast<const char*>(GetApplicationFilePath()));
    const QnOSAL::QnString root = application.GetRoot();
    const QnOSAL::QnString dir = application.GetDir() + "bitmaps\\";
    const struct
    {
        // A reference to the member itself, so storing through the row sets m_pDIBPlain,
        // m_pDIBMover or m_pDIBPress.
        CQN_DIB*& slot;
        const char* name;
        TTooltipBitmap kind;
    } kPictures[] = {
        {m_pDIBPlain, "LnkU", eBitmapPlain}, {m_pDIBMover, "LnkH", eBitmapMover}, {m_pDIBPress, "LnkD", eBitmapPress}};
    for (const auto& row : kPictures)
    {
        if (row.slot)
            continue;
        const char* extension = ".png";
        QnOSAL::QnString path = root + dir + row.name + extension;
        // The .png is preferred. When it cannot be opened the .bmp path is used without a test,
        // and LoadGraphics has to deal with a missing file.
        if (!CanRead(path))
        {
            extension = ".bmp";
            path = root + dir + row.name + extension;
        }
        // The hook below may write another path into this buffer, so it has at least 256 bytes
        // even for a short path. A path of 300 characters gets 301, which leaves room for the
        // terminator.
        std::vector<char> buffer(std::max<size_t>(256, size_t(path.GetLength()) + 1), '\0');
        std::copy_n(static_cast<const char*>(path), path.GetLength(), buffer.begin());
        VerifyDefaultLnkBitmapPath(buffer.data(), int(buffer.size()), root, dir, row.name, extension, row.kind);
        auto picture = std::make_unique<CQN_DIB>();
        // A path the hook left without its end in the buffer is not loaded.
        if (std::find(buffer.begin(), buffer.end(), '\0') != buffer.end())
            picture->LoadGraphics(buffer.data(), qnlibs::graphics::ePixelFormat32Premultiplied);
        // The slot is set even if nothing was loaded, so the file is not tried again on the next
        // call. Users of the pictures therefore test them with HasImage and not just for null.
        row.slot = picture.release();
    }
}

namespace
{
// A link in its plain state with the base font; the action data stays only with an action.
CQN_ToolTip::LinkRecord NewLink(UINT actionFlag, void* actionData, std::unique_ptr<char[]> ownedAction)
{
    CQN_ToolTip::LinkRecord link;
    // A placeholder until the link is measured or painted.
    link.rect = {-1, -1, -1, -1};
    link.bGraphic = false;
    link.crPlain = link.crPress = link.crMover = 0;
    link.nLeftSlice = link.nRightSlice = -1;
    link.nActionFlag = actionFlag;
    // Without an action flag the data pointer is dropped, and the text in ownedAction is freed
    // when this function returns.
    link.pActionData = actionFlag ? actionData : nullptr;
    if (actionFlag)
        link.pOwnedAction = std::move(ownedAction);
    link.nFont = 0;
    // DrawLink reads 1 as plain, 2 as mover and 3 as press.
    link.nState = 1;
    return link;
}
} // namespace

// Links are found by position: the first marker in the text belongs to links[0], the second to
// links[1]. A new link therefore goes to the end of the list, and the caller appends its marker to
// the end of the text.
int CQN_ToolTip::AddLinkToTT(const char* text, COLORREF plain, COLORREF pressed, COLORREF mover, UINT actionFlag,
                             void* actionData, std::unique_ptr<char[]> ownedAction, UINT id)
{
    ToolEntry* tool = GetEntry(id);
    if (!tool)
        return 0;
    LinkRecord link = NewLink(actionFlag, actionData, std::move(ownedAction));
    link.pszText = AllocStringBuffer(text);
    link.crPlain = plain;
    link.crPress = pressed;
    link.crMover = mover;
    tool->links.push_back(std::move(link));
    // The tool that received the link becomes the active one, which is the entry OnSetText and the
    // painting look up.
    m_nActiveId = id;
    return 1;
}

// Nothing is added to the tool until all three pieces exist, so a failure on the way returns 0 and
// leaves the list as it was. The link gets picture objects of its own, separate from the ones
// passed in.
int CQN_ToolTip::AddLinkToTT(RECT* part, CQN_DIB* plain, CQN_DIB* pressed, CQN_DIB* mover, UINT actionFlag,
                             void* actionData, std::unique_ptr<char[]> ownedAction, UINT id)
{
    ToolEntry* tool = GetEntry(id);
    if (!tool || !HasImage(plain) || !HasImage(pressed) || !HasImage(mover))
        return 0;
    CRect cut = part ? CRect(*part) : CRect(0, 0, plain->GetWidth(), plain->GetHeight());
    // One rectangle passes through all three pictures in turn, so that plain, pressed and mover
    // are cut from the same part and the link keeps its size when its state changes.
    plain->ReduceRectToDIB(cut);
    pressed->ReduceRectToDIB(cut);
    mover->ReduceRectToDIB(cut);
    LinkRecord link = NewLink(actionFlag, actionData, std::move(ownedAction));
    link.pPlain = std::make_unique<CQN_DIB>();
    link.pPress = std::make_unique<CQN_DIB>();
    link.pMover = std::make_unique<CQN_DIB>();
    if (cut.IsRectEmpty() || !link.pPlain->Create(plain, &cut) || !link.pPress->Create(pressed, &cut) ||
        !link.pMover->Create(mover, &cut))
        return 0;
    link.rect = cut;
    link.bGraphic = true;
    tool->links.push_back(std::move(link));
    m_nActiveId = id;
    return 1;
}

// To be called only after the link was added, since a marker without a link behind it would shift
// the pairing of markers and links. The blank before the marker gives WrapText a place to break in
// front of the link.
void CQN_ToolTip::AppendMarker(UINT id, char marker)
{
    ToolEntry* tool = GetEntry(id);
    if (!tool)
        return;
    std::string text = tool->pszText ? tool->pszText.get() : "";
    text += ' ';
    text += marker;
    // The old buffer is freed here, so a pointer taken from pszText earlier is no longer valid.
    tool->pszText = AllocStringBuffer(text.c_str());
}

int CQN_ToolTip::AppendTextLnk(UINT id, const char* text, UINT actionFlag, void* actionData, COLORREF* plain,
                               COLORREF* pressed, COLORREF* mover)
{
    // The action text of flags above 3 is the tip's own copy of what the host gave.
    std::unique_ptr<char[]> owned = actionFlag > 3 ? AllocStringBuffer(static_cast<const char*>(actionData)) : nullptr;
    // The raw pointer is taken before owned is moved in the call below. Moving a unique_ptr leaves
    // the buffer where it is, so the pointer stays good for as long as the link lives.
    void* data = actionFlag > 3 ? owned.get() : actionData;
    // A null colour pointer selects the tip's default colour for that state.
    if (!AddLinkToTT(text, plain ? *plain : m_crDef[eLnkPlain], pressed ? *pressed : m_crDef[eLnkPress],
                     mover ? *mover : m_crDef[eLnkMover], actionFlag, data, std::move(owned), id))
        return 0;
    AppendMarker(id, QNTT_MARKER_TEXTLINK);
    return 1;
}

int CQN_ToolTip::AppendGraphLnk(UINT id, RECT* part, UINT actionFlag, void* actionData, CQN_DIB* plain,
                                CQN_DIB* pressed, CQN_DIB* mover)
{
    if (!part)
        return 0;
    // Must come before the call below, which uses the default pictures for those the host left
    // null. If a default is empty too, AddLinkToTT returns 0 and no marker is written.
    VerifyDefaultLnkBitmaps();
    // The action text of flags above 3 is the tip's own copy of what the host gave.
    std::unique_ptr<char[]> owned = actionFlag > 3 ? AllocStringBuffer(static_cast<const char*>(actionData)) : nullptr;
    void* data = actionFlag > 3 ? owned.get() : actionData;
    if (!AddLinkToTT(part, plain ? plain : m_pDIBPlain, pressed ? pressed : m_pDIBPress, mover ? mover : m_pDIBMover,
                     actionFlag, data, std::move(owned), id))
        return 0;
    AppendMarker(id, QNTT_MARKER_GRAPHLINK);
    return 1;
}

int CQN_ToolTip::AppendTextLnkFromINI(UINT id, const char* section, const char* file, const char* text)
{
    if (!section)
        return 0;
    const int result = AddTextLinkFromINI(section, text, int(id), file);
    // The marker follows only a link that was really added, so that markers and links stay equal
    // in number.
    if (result)
        AppendMarker(id, QNTT_MARKER_TEXTLINK);
    return result;
}

int CQN_ToolTip::AppendGraphLnkFromINI(UINT id, const char* section, const char* file)
{
    if (!section)
        return 0;
    const int result = AddGrafLinkFromINI(section, nullptr, int(id), file);
    if (result)
        AppendMarker(id, QNTT_MARKER_GRAPHLINK);
    return result;
}

// A static picture lies behind the text: it gets no marker and does not change the active tool.
bool CQN_ToolTip::AppendStaticDIB(UINT id, UINT area, RECT* part, CQN_DIB* source, CPoint start, bool flag,
                                  UINT alignment, CPoint hStretch, CPoint vStretch)
{
    if (!GetEntry(id) || !part)
        return false;
    VerifyDefaultLnkBitmaps();
    if (!source)
        source = m_pDIBPlain;
    if (!HasImage(source))
        return false;
    CRect cut(*part);
    source->ReduceRectToDIB(cut);
    StaticDIBRecord record;
    record.pDIB = std::make_unique<CQN_DIB>();
    if (!record.pDIB->Create(source, &cut))
        return false;
    record.nArea = area;
    record.ptStart = start;
    record.bFlag = flag;
    record.nAlignment = alignment;
    record.ptHStretch = hStretch;
    record.ptVStretch = vStretch;
    // The order of the list matters, because PaintStaticPictures hands the position of one picture
    // to the placing of the next.
    GetEntry(id)->statics.push_back(std::move(record));
    return true;
}

// Returns false if the tip is gone after the host's hook has run; the caller must then leave the
// object alone.
CQNGoesOn CQN_ToolTip::PostLinkMessage(const LinkRecord& link)
{
    LPARAM lParam = reinterpret_cast<LPARAM>(link.pActionData);
    // An action text is sent as a number: "42" posts 42, and a text that does not start with a
    // number posts 0. Flags up to 3 post the data pointer as it was given.
    if (link.nActionFlag > 3)
        lParam = link.pOwnedAction ? atol(link.pOwnedAction.get()) : 0;
    const WPARAM flag = link.nActionFlag;
    // Owner, flag and lParam are copied to locals before the hook runs, because the hook may
    // destroy the tip and the link with it.
    const HWND owner = m_hParent;
    const Watch watch(*this);
    const UINT message = External_GetWindowsMessage(QNTT_MSG_LINKCLICKED);
    if (!watch.GoesOn())
        return false; // a tip the host took away posts nothing
    ::PostMessageA(owner, message, flag, lParam);
    return true;
}
