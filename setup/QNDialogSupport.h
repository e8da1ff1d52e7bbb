// CQNDialogSupport: static functions that dialogs, the library's controls and its skinned dialogs
// use around plain windows:
// - guarded window calls: each first checks that the pointer is set and the window exists and
//   answers false, 0 or -1 instead of acting, so callers may pass controls that were never created;
// - shaped-window regions built from skin pictures, DCs and skin drawing by a colour key;
// - fonts: the dialog-template font on Chinese, Japanese and Korean systems, undoing large-font
//   growth, whether a face of the house font family may be used, stock-object and clean-DC tests;
// - alignment of a control's rectangle to a reference by edge codes, percentages and centring;
//   moves of a parent that leave its children in place on the screen; placement queries;
// - guarded filling of combo boxes and set-up of the library's edit, knob and fader in a dialog.
// Skinned controls are recognised through the interfaces of QNDialogSupportControls.h.
//
// Owns nothing; regions handed in are filled or replaced, never deleted.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNDialogSupportControls.h"
#include "QNGUIExport.h"

class CDC;
class CDialog;
class CQN_DIB;
class CRgn;
class CWnd;
struct tagsQNGUIGenericOptions;

// The font put into dialog templates on systems whose font scaling asks for it.
struct QNGUI_API tagsQNDSAsianDialogTemplateFontSettings
{
    CString m_strFace;
    WORD m_wSize;
    // The font-scaling values (GetFontsScaling) for which mode 0 replaces the font.
    int m_nMask;
    // -1 never replace, 0 replace when the font scaling matches the mask, else always replace.
    int m_nMode;
};

// Alignment flags of AlignRects and AlignControls.
enum : long
{
    QNDS_ALIGN_REPAINT = 0x40,
    QNDS_ALIGN_STRETCH_HORZ = 0x80,
    QNDS_ALIGN_STRETCH_VERT = 0x100,
    QNDS_ALIGN_CENTER_HORZ = 0x200,
    QNDS_ALIGN_CENTER_VERT = 0x400
};

// Edge codes, one per edge of a codes rectangle (left, top, right, bottom); other values leave the
// edge alone. With the percentage codes the offset is the percentage of the reference's width or height.
enum : long
{
    QNDS_EDGE_REF_LEFT = 1,
    QNDS_EDGE_REF_RIGHT = 2,
    QNDS_EDGE_REF_TOP = 4,
    QNDS_EDGE_REF_BOTTOM = 8,
    QNDS_EDGE_PERCENT_WIDTH = 16,
    QNDS_EDGE_PERCENT_HEIGHT = 32
};

// Edge masks of the older AlignControls form.
enum : WORD
{
    QNDS_MASK_LEFT = 1,
    QNDS_MASK_RIGHT = 2,
    QNDS_MASK_TOP = 4,
    QNDS_MASK_BOTTOM = 8,
    QNDS_MASK_REPAINT = 0x40
};

class QNGUI_API CQNDialogSupport
{
  public:
    virtual ~CQNDialogSupport();

    // Attributes
    // When true the house font family counts as unavailable.
    static bool m_bDisableQUENORFont;
    // Face "Tahoma", size 8, mask 2, mode 0 after load; defined with the library's other process-wide
    // objects, so that library load can order it.
    static tagsQNDSAsianDialogTemplateFontSettings m_stAsianDialogTemplateFont;

    // Operations: guarded window calls. "Valid" is a set pointer whose window exists; the ID forms
    // act on the parent's child with that id.
    static bool SafeEnableWindow(CWnd* window, BOOL enable);
    static bool SafeEnableWindowID(CWnd* parent, UINT id, BOOL enable);
    // The ids end with 0.
    static void SafeEnableWindowIDs(CWnd* parent, BOOL enable, UINT id, ...);
    static bool SafeIsWindowEnabled(CWnd* window);
    static bool SafeIsWindowEnabledID(CWnd* parent, UINT id);
    // A skinned combo box shows or hides through its own call.
    static bool SafeShowWindow(CWnd* window, int command);
    static bool SafeShowWindowID(CWnd* parent, UINT id, int command);
    static void SafeShowWindowIDs(CWnd* parent, int command, UINT id, ...);
    static bool SafeIsWindowVisible(CWnd* window);
    static bool SafeIsWindowVisibleID(CWnd* parent, UINT id);
    // false, without a focus change, when flag is false.
    static bool SafeSetFocus(CWnd* window, bool flag);
    // true whenever the parent is valid; the focus moves only with flag true and a valid child.
    static bool SafeSetFocusID(CWnd* parent, UINT id, bool flag);
    // The child's window rectangle in the parent's client coordinates.
    static bool SafeGetDlgItemRect(CWnd* parent, UINT id, CRect& out);
    static bool SafeSetDlgItemPos(CWnd* parent, UINT id, const CWnd* insertAfter, CRect& rect, UINT flags);
    static bool SafeSetWindowText(CWnd* parent, UINT id, const char* text);
    static bool SafeSetWindowText(CWnd* window, const char* text);
    // The text length; -1 for an invalid window or a null out.
    static int SafeGetWindowText(CWnd* window, CString* out);
    // Screen to the parent's client coordinates; false for a window that is no child or has no parent.
    static bool SafeScreenToParent(CWnd* window, CRect& rect);
    static bool SafeGetWindowPosRect(CWnd* window, CRect* out);
    static bool SafeGetWindowRect(CWnd* window, CRect* out);
    static bool SafeAdjustWindowRect(CWnd* window, CRect* rect);
    static void SafeModifyStyleOfAllChildWindows(CWnd* parent, DWORD remove, DWORD add, UINT flags, DWORD removeEx,
                                                 DWORD addEx, UINT flagsEx);
    static bool SafeSetWindowRgn(CWnd* window, CRgn* region, BOOL redraw);
    static bool SafeClientToScreen(CWnd* window, POINT* point);
    static bool SafeClientToScreen(CWnd* window, RECT* rect);
    static bool SafeSetCheckID(CWnd* parent, UINT id, UINT state);
    static bool SafeSetCheck(CWnd* window, int state);
    static UINT SafeGetCheckID(CWnd* parent, UINT id);
    static int SafeGetCheck(CWnd* window);
    static void SafeInvalidateChildWindows(CWnd* parent);
    // Registers the window on every skinned child whose listener interface it implements.
    static void SafeRegisterQNGUIListener(CWnd* window);

    // Operations: regions. Pixels within the tolerance of the key (per channel) are transparent;
    // the opaque runs are added to the region (rows true: scanned row by row, else column by column).
    static bool CreateTransparencyRegion(CRgn* region, CQN_DIB* image, const CRect& rect, DWORD key, DWORD tolerance,
                                         bool rows);
    static bool CreateTransparencyRegion(CRgn* region, CDC* dc, const CRect& rect, DWORD key, DWORD tolerance,
                                         bool rows);
    // The region of a skin-drawn control; replaces the region. With borders, only the border strips
    // are scanned and the inner rectangle counts as opaque.
    static bool CreateTransparencyRegion(CRgn* region, const CRect& rect, const CRect& borders, CQN_DIB* image,
                                         const tagsQNGUIGenericOptions& options, DWORD key, DWORD tolerance);

    // Operations: fonts and device contexts.
    // 2 on a Chinese, Japanese or Korean system, else 1.
    static int GetFontsScaling();
    // Undoes the growth of a dialog whose font is larger than the standard one.
    static bool AntiBigFontsScaling(CDialog* dialog);
    // Replaces the font of a dialog's template before the dialog is created; true when replaced
    // (the caller then owns the new template handle).
    static bool SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate,
                                           const DLGTEMPLATE*& templateData, void*& initData, HGLOBAL& initDataHandle);
    // Answers the previous mode.
    static int InitAsianDialogTemplateFontSettings(int mode);
    static void InitAsianDialogTemplateFontSettings(const char* face, int size);
    static bool IsFontAvailable(const char* face);
    // Answers the previous value of the switch.
    static bool DisableQUENORFont(bool disable);
    static bool IsStockObject(HGDIOBJ object);
    // Whether the DC holds only default objects (stock pen, brush and font, the default bitmap).
    static bool IsCleanDC(HDC dc, CWnd* window);

    // Operations: alignment.
    // edge = refEdge - offset; the opposite edge follows unless stretch.
    static void AlignEdge(long& edge, const long& refEdge, long& opposite, bool stretch, const long& offset);
    static void AlignEdge(const long& code, long& edge, const CRect& ref, long& opposite, long flags,
                          const long& offset);
    static void CenterRects(CRect& rect, const CRect& ref, long flags, const CSize* offset);
    static void AlignRects(CRect& rect, const CRect& ref, const CRect& codes, long flags, const CRect& offsets,
                           const CSize* centreOffset);
    static void AlignControls(CWnd* control, CWnd* reference, const CRect& codes, long flags, const CRect& offsets,
                              long swpFlags, const CSize* centreOffset);
    static void AlignControls(CWnd* control, CDialog* dialog, const CRect& codes, long flags, const CRect& offsets,
                              long swpFlags, const CSize* centreOffset);
    static void AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch,
                              const CSize* offset, long swpFlags);

    // Operations: placement.
    // Moves and resizes a window while its children keep their places on the screen.
    static bool SafeRelocateParentWindowPos(CWnd* window, const CRect& newRect);
    static bool SafeDeflateWindowRect(CWnd* window, const CRect& margins, bool deflate);
    // The first child id from 101 that no child uses (0xE000 at most); 0 for no window.
    static UINT GetFreeRessourceID(HWND parent);
    // The work area of the monitor showing most of the window (or rect); true on the primary monitor.
    static bool GetWorkArea(CRect& rect, CWnd* window);
    static bool ClipSiblingsFromDC(HDC dc, HWND window);

    // Operations: combo boxes and control set-up in a dialog.
    static int SafeGetCurSel(CWnd* combo);
    static int SafeSetCurSel(CWnd* combo, int index);
    static int SafeAddString(CWnd* combo, const char* text);
    static int SafeAddString(CWnd* combo, UINT stringId);
    static int SafeGetCurSelID(CWnd* parent, UINT id);
    static int SafeSetCurSelID(CWnd* parent, UINT id, int index);
    static int SafeAddStringID(CWnd* parent, UINT id, UINT stringId);
    static bool SafeInitializeFloatEdit(IQNDlgSupportEdit* edit, float min, float max, float steps, const char* format,
                                        const char* text, short cursor1, short cursor2, short cursor3);
    static bool SafeInitializeFloatEditID(CWnd* parent, UINT id, float min, float max, float steps, const char* format,
                                          const char* text, short cursor1, short cursor2, short cursor3);
    static bool SafeInitializeKnobID(CWnd* parent, int id, int range, long position, long defaultPosition);
    static bool SafeInitializeFaderID(CWnd* parent, int id, int minimum, int maximum, int defaultValue, int value,
                                      int pageSize);
    // The id a skinned simple control reports to its parent, when it differs from its own; else id.
    static UINT GetTooltipIdForControl(CWnd* parent, UINT id);
};

namespace qnlibs::dialogsupport
{
// The system locale GetFontsScaling judges; a non-zero override stands in for the system's (tests
// run one process on one locale). Answers the previous override.
QNGUI_API LCID OverrideSystemLocale(LCID locale);
} // namespace qnlibs::dialogsupport
