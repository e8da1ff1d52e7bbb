// What the window-layer tests share: dialog templates built in memory, a pump that runs messages
// through the layer's pre-translation, and a plain window that no layer object owns.
#pragma once

#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QnLayerPump.h"

namespace mfctest
{
// Atoms of the predefined control classes in dialog templates.
enum : WORD
{
    kButton = 0x0080,
    kEdit = 0x0081,
    kStatic = 0x0082,
    kListBox = 0x0083,
    kScrollBar = 0x0084,
    kComboBox = 0x0085
};

// A dialog template (DLGTEMPLATE, or DLGTEMPLATEEX when extended) built item by item.
class DialogTemplate
{
  public:
    DialogTemplate(const char* title, short cx, short cy, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   bool extended = false, const char* font = "MS Shell Dlg", WORD pointSize = 8)
        : m_extended(extended)
    {
        if (font != nullptr)
            style |= DS_SETFONT;
        if (m_extended)
        {
            Word(1);
            Word(0xFFFF);
            Dword(0); // help id
            Dword(0); // extended style
            Dword(style);
        }
        else
        {
            Dword(style);
            Dword(0);
        }
        m_countOffset = m_data.size();
        Word(0);
        Word(10); // x
        Word(10); // y
        Word(WORD(cx));
        Word(WORD(cy));
        Word(0); // no menu
        Word(0); // the dialog class
        String(title);
        if (font != nullptr)
        {
            Word(pointSize);
            if (m_extended)
            {
                Word(FW_NORMAL);
                m_data.push_back(0); // italic
                m_data.push_back(DEFAULT_CHARSET);
            }
            String(font);
        }
    }

    DialogTemplate& Item(WORD classAtom, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        ItemHead(id, style, x, y, cx, cy);
        Word(0xFFFF);
        Word(classAtom);
        return ItemTail(text);
    }

    // An item of a window class given by name (the common controls).
    DialogTemplate& Item(const char* className, const char* text, WORD id, DWORD style, short x, short y, short cx,
                         short cy)
    {
        ItemHead(id, style, x, y, cx, cy);
        String(className);
        return ItemTail(text);
    }

    // The template in aligned storage that lives as long as this object (and stays put while no
    // item is added).
    const DLGTEMPLATE* Get() const
    {
        m_words.assign((m_data.size() + 3) / 4, 0);
        std::memcpy(m_words.data(), m_data.data(), m_data.size());
        return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
    }
    UINT Size() const { return UINT(m_data.size()); }

  private:
    void ItemHead(WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        Align();
        if (m_extended)
        {
            Dword(0); // help id
            Dword(0); // extended style
            Dword(style | WS_CHILD | WS_VISIBLE);
        }
        else
        {
            Dword(style | WS_CHILD | WS_VISIBLE);
            Dword(0);
        }
        Word(WORD(x));
        Word(WORD(y));
        Word(WORD(cx));
        Word(WORD(cy));
        if (m_extended)
            Dword(id);
        else
            Word(id);
    }
    DialogTemplate& ItemTail(const char* text)
    {
        String(text);
        Word(0); // no creation data
        WORD count;
        std::memcpy(&count, &m_data[m_countOffset], sizeof(count));
        ++count;
        std::memcpy(&m_data[m_countOffset], &count, sizeof(count));
        return *this;
    }
    void Word(WORD w)
    {
        m_data.push_back(BYTE(w & 0xFF));
        m_data.push_back(BYTE(w >> 8));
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
    void Align()
    {
        while (m_data.size() % 4 != 0)
            m_data.push_back(0);
    }

    bool m_extended;
    size_t m_countOffset = 0;
    std::vector<BYTE> m_data;
    mutable std::vector<DWORD> m_words;
};

using qntest::PumpLayerUntil;

// A popup window of a class the layer knows nothing of; no object owns it.
class ForeignWindow
{
  public:
    explicit ForeignWindow(HWND hParent = NULL, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MfcTestForeign";
        RegisterClassA(&wc);
        m_hWnd =
            CreateWindowExA(0, wc.lpszClassName, "foreign", style, 0, 0, 60, 40, hParent, NULL, wc.hInstance, nullptr);
    }
    ~ForeignWindow()
    {
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }

  private:
    HWND m_hWnd;
};

// A top-level popup of the layer's default class with the given object.
inline BOOL CreatePopup(CWnd& wnd, int cx = 200, int cy = 120, DWORD style = WS_POPUP | WS_VISIBLE)
{
    return wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(NULL, IDC_ARROW)), "test", style, 20, 20, cx, cy,
                        NULL, NULL);
}
} // namespace mfctest
