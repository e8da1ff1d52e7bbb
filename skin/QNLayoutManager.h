// CQNLayoutManager: a dialog's control alignments, re-applied whenever the dialog is resized. Each
// alignment ties edges of a control to edges of a reference window (or of the dialog) with offsets,
// or places the control by percentages; the geometry of one alignment is
// CQNDialogSupport::AlignControls, the manager decides which entries exist, in which order, and
// against which window each is applied.
//
// Entries are kept in sets; the designer hands the n-th "ALIGNMENT" section of a dialog INI file to
// set n - 1, and only the current set (set 0) is applied. Every added alignment is followed by its
// mirror entry (control and reference swapped) unless the set holds it already; mirror entries are
// marked and never applied, they only name more windows to redraw.
//
// Ownership: entries keep window handles, not window objects: the objects a dialog hands out for its
// items are often temporaries that go when the message that made them has been handled. The window
// object is looked up at apply time, and an entry whose window has gone is skipped. The dialog is
// borrowed and must outlive the manager's use of it.
// Thread: the dialog's thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNGUIExport.h"

// Edge codes of an alignment: horizontal codes, vertical codes.
constexpr BYTE QNGUI_NONE = 0;
constexpr BYTE QNGUI_LEFT = 1;
constexpr BYTE QNGUI_RIGHT = 2;
constexpr BYTE QNGUI_TOP = 4;
constexpr BYTE QNGUI_BOTTOM = 8;
constexpr BYTE QNGUI_PERCENT_WIDTH = 16;
constexpr BYTE QNGUI_PERCENT_HEIGHT = 32;
// Flags of an alignment.
constexpr int QNGUI_SIZEX = 0x80;
constexpr int QNGUI_SIZEY = 0x100;
constexpr int QNGUI_CENTERX = 0x200;
constexpr int QNGUI_CENTERY = 0x400;
constexpr int QNGUI_CENTER = 0x600;

class QNGUI_API CQNLayoutManager
{
  public:
    // One alignment. The four codes are those of the control's left, top, right and bottom edges:
    // each names the reference edge (or the percentage) that edge goes to.
    struct SAlignmentEntry
    {
        HWND control = nullptr;   // the window that moves; null: the entry moves nothing
        HWND reference = nullptr; // null: the dialog (or the control's parent with OptionParentReference)
        BYTE controlH = 0, controlV = 0, referenceH = 0, referenceV = 0;
        int flags = 0;
        RECT offsets = {0, 0, 0, 0};
        bool mirror = false; // added as another entry's mirror; not compared, never applied
    };

    // Options.
    enum : unsigned int
    {
        OptionParentReference = 0x2, // entries without reference follow the control's parent window
    };

    CQNLayoutManager();
    CQNLayoutManager(const CQNLayoutManager&) = delete;
    CQNLayoutManager& operator=(const CQNLayoutManager&) = delete;
    virtual ~CQNLayoutManager();

    // Attributes
    CWnd* GetDialog() const { return m_pDialog; }
    int GetSetCount() const { return static_cast<int>(m_vecSets.size()); }
    // The entries of a set in their order; empty for a set that does not exist.
    const std::vector<SAlignmentEntry>& GetEntries(unsigned int set) const;

    // Operations
    // false for null; makes set 0 current.
    bool SetDialog(CWnd* dialog);
    // Adds an alignment (and its mirror) to a set; set == GetSetCount() appends a new set. false for a
    // vertical code in a horizontal place or the reverse, or a set beyond the next; otherwise whether
    // the set holds any entry.
    bool AddAlignment(unsigned int set, CWnd* reference, CWnd* control, BYTE controlH, BYTE controlV, BYTE referenceH,
                      BYTE referenceV, int flags, const RECT& offsets);
    // Aligns the current set's alignments in their order, then redraws every window its entries
    // name. The size is not used: the windows' own rectangles are read. Always true.
    virtual bool Apply(int width, int height);

    // The mirror of an entry: control and reference swapped, codes and offsets turned so that the
    // reference follows the control the same way.
    static SAlignmentEntry MirrorEntry(const SAlignmentEntry& entry);

  protected:
    // Implementation
    static bool SameAlignment(const SAlignmentEntry& a, const SAlignmentEntry& b);
    void ApplyEntry(const SAlignmentEntry& entry) const;
    static void Redraw(HWND window);

    CWnd* m_pDialog = nullptr;
    unsigned int m_nCurrentSet = 0;
    std::vector<std::vector<SAlignmentEntry>> m_vecSets;
    bool m_bRedrawAfterApply = true;
    unsigned int m_nOptions = 1;
    bool m_bMirrorEntries = true;
};
