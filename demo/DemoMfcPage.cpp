// A dialog built on the MFC-compatible layer: made from a template in memory, with an owner-drawn
// list box whose rows the parent reflects to the list's DrawItem, a label that colours itself
// through the reflected WM_CTLCOLOR, and painting through CDC and the GDI wrappers.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "DemoPages.h"

namespace demo_mfc_page
{
// Shows a modeless dialog whose template is assembled in memory. CDemoDialog::Open lays out the
// items with TemplateBuilder and passes the bytes to CreateIndirect; OnInitDialog runs inside that
// call, attaches the label and list objects to the finished controls and fills the list. From then
// on reflected messages let those objects draw and colour themselves. Either button destroys the
// window, after which PostNcDestroy deletes the dialog.
constexpr WORD kIdList = 100;
constexpr WORD kIdLabel = 101;

// A dialog template in memory: a header and items, DWORD-aligned as the dialog manager wants them.
class TemplateBuilder
{
  public:
    TemplateBuilder(const char* title, short cx, short cy)
    {
        // The order is fixed by DLGTEMPLATE: style, extended style, item count, position, size,
        // menu, class and title. The point size and face name may follow only because DS_SETFONT
        // is set.
        Dword(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Dword(0);
        m_countOffset = m_bytes.size();
        Word(0);
        Word(0);
        Word(0);
        Word(WORD(cx));
        Word(WORD(cy));
        Word(0);
        Word(0);
        String(title);
        Word(8);
        String("MS Shell Dlg");
    }
    void Item(WORD classAtom, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        // Padding is counted from the start of the template: after 70 bytes, two zeros move the
        // item to offset 72.
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(WORD(x));
        Word(WORD(y));
        Word(WORD(cx));
        Word(WORD(cy));
        Word(id);
        // 0xFFFF says that a predefined class atom follows instead of a class name.
        Word(0xFFFF);
        Word(classAtom);
        String(text);
        Word(0);
        // Raises the low byte of the little-endian item count, which is enough for up to 255
        // items.
        ++m_bytes[m_countOffset];
    }
    const DLGTEMPLATE* Get()
    {
        // A byte vector promises no DWORD alignment, so the bytes are copied into DWORDs, rounded
        // up: 70 bytes need (70 + 3) / 4 = 18. The pointer holds until the next Get or the end of
        // the builder.
        m_aligned.assign((m_bytes.size() + 3) / 4, 0);
        std::memcpy(m_aligned.data(), m_bytes.data(), m_bytes.size());
        return reinterpret_cast<const DLGTEMPLATE*>(m_aligned.data());
    }

  private:
    void Word(WORD w)
    {
        m_bytes.push_back(BYTE(w & 0xFF));
        m_bytes.push_back(BYTE(w >> 8));
    }
    void Dword(DWORD dw)
    {
        Word(WORD(dw & 0xFFFF));
        Word(WORD(dw >> 16));
    }
    void String(const char* text)
    {
        for (const char* p = text; *p != '\0'; ++p)
            Word(WORD(BYTE(*p)));
        Word(0);
    }

    size_t m_countOffset = 0;
    std::vector<BYTE> m_bytes;
    std::vector<DWORD> m_aligned;
};

struct Swatch
{
    const char* name;
    COLORREF colour;
};
const Swatch kSwatches[] = {{"Signal red", RGB(204, 40, 40)},
                            {"Meadow green", RGB(60, 160, 70)},
                            {"Deep blue", RGB(40, 70, 180)},
                            {"Amber", RGB(240, 170, 30)},
                            {"Slate", RGB(90, 100, 115)}};

// Rows of colour swatches; the layer reflects the parent's owner-draw messages here.
class CSwatchList : public CListBox
{
  protected:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 22; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // An empty list box can ask for its focus to be drawn with itemID UINT(-1), which must not
        // reach the array.
        if (lpDrawItemStruct->itemID >= std::size(kSwatches))
            return;
        const Swatch& swatch = kSwatches[lpDrawItemStruct->itemID];
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        const CRect row(lpDrawItemStruct->rcItem);
        const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
        pDC->FillSolidRect(&row, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        CRect chip(row.left + 4, row.top + 3, row.left + 40, row.bottom - 3);
        CBrush brush(swatch.colour);
        CPen pen(PS_SOLID, 1, RGB(30, 30, 30));
        // The brush and pen are declared before their selections, so they are destroyed after them
        // and are no longer selected when they are deleted.
        CSelectObject selectBrush(*pDC, &brush);
        CSelectObject selectPen(*pDC, &pen);
        pDC->RoundRect(&chip, CPoint(6, 6));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text(chip.right + 8, row.top, row.right, row.bottom);
        pDC->DrawText(swatch.name, -1, &text, DT_SINGLELINE | DT_VCENTER);
    }
};

// A label that gives itself a tinted background.
class CTintedLabel : public CWnd
{
  public:
    CTintedLabel() { m_brush.CreateSolidBrush(RGB(255, 244, 214)); }

  protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        // The text background has the brush's colour, so no differently coloured box shows behind
        // the letters. The brush is a member because the control uses the handle after this call
        // has returned.
        pDC->SetBkColor(RGB(255, 244, 214));
        pDC->SetTextColor(RGB(120, 70, 0));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()

  private:
    CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CTintedLabel, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CDemoDialog : public CDialog
{
  public:
    BOOL Open()
    {
        TemplateBuilder tmpl("Dialog on the MFC-compatible layer", 200, 150);
        tmpl.Item(0x0082, "A modeless CDialog from a template in memory.", kIdLabel, SS_LEFT, 7, 7, 186, 20);
        tmpl.Item(0x0083, "", kIdList,
                  WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_TABSTOP, 7,
                  30, 186, 92);
        tmpl.Item(0x0080, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 86, 129, 50, 14);
        tmpl.Item(0x0080, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 129, 50, 14);
        return CreateIndirect(tmpl.Get());
    }

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The dialog manager has already made both controls. Until they are subclassed, their
        // reflected messages do not reach CtlColor or DrawItem.
        m_label.SubclassDlgItem(kIdLabel, this);
        m_list.SubclassDlgItem(kIdList, this);
        // The list measured its rows before it had an object: set their height now.
        m_list.SendMessage(LB_SETITEMHEIGHT, 0, 22);
        for (const Swatch& swatch : kSwatches)
            m_list.AddString(swatch.name);
        m_list.SendMessage(LB_SETCURSEL, 1);
        // While this is false, PostNcDestroy leaves the object alone and Create deletes it when
        // Open fails.
        m_bOwnsItself = true;
        return TRUE;
    }
    // The base OnOK calls EndDialog, which would only hide a modeless dialog, so it is not called
    // here.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    // Once the dialog is up it lives as long as its window.
    void PostNcDestroy() override
    {
        if (m_bOwnsItself)
            delete this;
    }

  private:
    bool m_bOwnsItself = false;
    CSwatchList m_list;
    CTintedLabel m_label;
};

HWND Create(HINSTANCE)
{
    auto* pDialog = new CDemoDialog;
    if (!pDialog->Open())
    {
        delete pDialog;
        return NULL;
    }
    pDialog->CenterWindow();
    return pDialog->m_hWnd;
}

DemoPageRegistration registration("mfc-dialog", Create);
} // namespace demo_mfc_page
