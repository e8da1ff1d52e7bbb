// CQN_QNTLCViewItem: one row object of a tree-list view (CQN_QNTLCView). A host creates items (or
// objects of classes derived from them), hands them to the view and gets them back from every view
// operation that finds, walks or selects rows. While an item is in the control it is bound to exactly
// one tree element: the item holds the element (SetViewAnchor), and the element's user value holds
// the item's address.
//
// The virtual operations let a derived class supply names, comments, column texts, thumbnails, check
// boxes and colours per row; the view's drawing asks them. Their order is fixed: hosts built against
// this header call through the same table, so new operations go at the end only.
//
// Ownership: the item owns its name and comment copies. Items handed to the view's deleting operations
// are deleted by the view through the virtual destructor, so allocate them one by one with new.
// Messages: SendParentMsg and PostParentMsg send m_nViewItemMsgID to the parent window (SetParent),
// and nothing while either is unset.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afx.h>
#include <afxwin.h>

#include "QNGUIExport.h"
#include "Source/QNTreeElement.h"

class QNGUI_API CQN_QNTLCViewItem
{
  public:
    CQN_QNTLCViewItem();
    explicit CQN_QNTLCViewItem(const char* name, const char* comment = nullptr);
    // The copy gets its own copies of the texts and the same element: hosts copying a bound item
    // must bind only one of the two.
    CQN_QNTLCViewItem(const CQN_QNTLCViewItem& other);
    CQN_QNTLCViewItem& operator=(const CQN_QNTLCViewItem& other);

    // Attributes (class-wide)
    // The message of SendParentMsg and PostParentMsg; 0 sends nothing. A view sets it when it is made.
    static UINT m_nViewItemMsgID;
    // Pixels kept free on both sides of a column text (DrawColumn).
    static int m_ColumnInterspace;

    // Overrides: the row's look and behaviour, in their fixed order
    virtual ~CQN_QNTLCViewItem();
    virtual CString GetItemName();
    virtual void SetItemName(const char* name);
    // DrawText flags of the name; 0 makes the view use its own name format.
    virtual UINT GetNameFormat();
    // Empty when there is none.
    virtual CString GetItemComment();
    // Non-zero: the item drew its icon inside the box and reports where in iconRect.
    virtual int DrawThumbnail(CDC* dc, int left, int top, int right, int bottom, int reserved, RECT* iconRect);
    // Non-zero: the item drew the name itself.
    virtual int DrawTextA(CDC* dc, const char* text, RECT* rect, UINT format);
    // After the view drew the row or cell.
    virtual int DrawFinished(CDC* dc, const RECT* rect, int viewMode);
    // Zero keeps keyboard selection in full-screen mode away from the row.
    virtual int SelectWhileFullscreen();
    virtual SIZE GetPreferredThumbnailSize();
    // Copies GetColumnString(column), cut to size - 1 characters and terminated; 0 when there is no
    // text or no buffer.
    virtual int GetColumnString(int column, char* buffer, int size);
    virtual const char* GetColumnString(int column);
    virtual UINT GetColumnFormatFlag(int column);
    virtual int CanExpand();
    // The form the view asks; a derived class may also change the checked value it is given.
    virtual int HasCheckbox(int& checked);
    virtual int HasCheckbox();
    // 1 when it drew the column's text into the rectangle.
    virtual int DrawColumn(CDC* dc, const RECT* rect, int column);
    // Non-zero: the row's text colour is in color.
    virtual int GetTextColor(COLORREF* color);
    // Non-zero: the item chose the background colour of its row (selected or not).
    virtual int ColumnBGColor(COLORREF& color, int selected);
    virtual LRESULT SendParentMsg(WPARAM wParam, LPARAM lParam);
    virtual BOOL PostParentMsg(WPARAM wParam, LPARAM lParam);
    virtual bool CanEditText();

    // Operations
    // The element the item is bound to; null while it is not in a control. Only the view binds.
    void SetViewAnchor(QNTreeElement* element) { m_pElement = element; }
    QNTreeElement* GetViewAnchor() const { return m_pElement; }
    // A copy of the text; null clears the comment.
    void SetItemComment(const char* comment);
    void SetParent(HWND parent) { m_hParent = parent; }
    HWND GetParent() const { return m_hParent; }
    // Where the view last drew the icon and the name of the row.
    int GetIconOffset() const { return m_nIconOffset; }
    void SetIconOffset(int x) { m_nIconOffset = static_cast<short>(x); }
    int GetTextOffset() const { return m_nTextOffset; }
    void SetTextOffset(int x) { m_nTextOffset = static_cast<short>(x); }
    // Where the name (or, on tall rows, the comment line) was last drawn.
    RECT GetTextRect() const { return m_rcText; }
    void SetTextRect(const RECT& rect) { m_rcText = rect; }

  private:
    QNTreeElement* m_pElement;
    CString m_strComment;
    short m_nIconOffset;
    short m_nTextOffset;
    CString m_strName;
    RECT m_rcText;
    HWND m_hParent;
};
