// CQN_PeakMeterCtrl: the level meter. A child window showing up to 14 bars, each with a level and a
// held peak, on a linear, decibel (QNP_LOGARITHMIC) or three-zone (QNP_QOXPEAK) scale. The host feeds
// levels with SetLevel, often 25 to 100 times a second; bars fall back and peaks drop on a timer
// (QNP_TIMED_RECOIL), a moving progress picture can run instead of levels, and only what changed is
// repainted: a level change invalidates the span between the old and the new length of its bar, and a
// call or a timer tick that changes no pixel length and no peak invalidates nothing.
//
// Ownership: the meter owns its drawer (CQN_PeakMeterCtrlGUIBase), made in the constructor, which
// keeps the appearance and answers every question of geometry and scale; the meter keeps the levels,
// peaks, range, dB bounds, zone levels, timers and flags. Hosts and the designer create it with
// CreateDefaultPeakmeter and a tagsQNPMInitProperties record, older hosts with CreateNormalPeakmeter
// and a settings file, others with Create and Init.
//
// Messages handled: WM_PAINT and WM_PRINTCLIENT (one path: the drawer paints into the meter's render
// context, which is copied out in one blit; on a dialog that composes its controls the meter's part
// of the composite is copied instead), WM_TIMER, WM_SIZE, WM_NCCALCSIZE (no frame with
// QNP_NO_PROGRESS_FRAME), WM_DESTROY, and those of the memory-drawing window base. The meter ignores
// the mouse, has no disabled look and sends nothing: no parent messages, no listeners.
// Timers: 71478 recoil (80 ms, from Init with QNP_TIMED_RECOIL), 71479 progress (40 ms, between
// StartProgressIndication and StopProgressIndication). "Now" is ControlClockNow, which tests set.
//
// Without its drawer (its allocation failed, as FailControlDataAllocationForTesting makes it) the
// operations that need it do nothing and answer 0, null, 255 or -1 as each says.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNMemoryRCDrawer.h"
#include "QNPMInitProperties.h"
#include "QNPeakMeterTypes.h"
#include "QN_PeakMeterCtrlGUIBase.h"
#include "QN_SimpleControl.h"

class CIniFile;
class CQN_DIB;

class QNGUI_API CQN_PeakMeterCtrl : public CQNMemoryRCDrawer<CQN_SimpleControl>
{
    DECLARE_DYNAMIC(CQN_PeakMeterCtrl)

  public:
    enum : UINT_PTR
    {
        TimerIdRecoil = 71478,
        TimerIdProgress = 71479,
    };
    enum : UINT
    {
        RecoilInterval = 80,   // ms
        ProgressInterval = 40, // ms
    };

    CQN_PeakMeterCtrl();
    ~CQN_PeakMeterCtrl() override;

    // Attributes
    // The property setters store without checks and repaint nothing; SetRange, SetDBRange, SetBars and
    // SetHighLowPos check and repaint.
    conceptual::Property<CQN_PeakMeterCtrl, float> MinimumDBValue; // -50 dB
    conceptual::Property<CQN_PeakMeterCtrl, float> MaximumDBValue; // 0 dB
    conceptual::Property<CQN_PeakMeterCtrl, int, conceptual::PropertyReadOnly> LowLevel;  // -70
    conceptual::Property<CQN_PeakMeterCtrl, int, conceptual::PropertyReadOnly> HighLevel; // -10
    conceptual::Property<CQN_PeakMeterCtrl, float> Range; // full scale, 1.0
    conceptual::Property<CQN_PeakMeterCtrl, const tagsQNPMBAR*> Bars; // setting it does nothing
    // 1 to 14; other counts are refused and the old count stays.
    conceptual::Property<CQN_PeakMeterCtrl, int> NumberOfBars;

    CQN_PeakMeterCtrlGUIBase* GetDrawer() const { return m_pDrawer.get(); }

    // Operations: creation
    // The record's steps in this order: subclass or create, move, PREGENERIC, PREGENERICSTRUCT, INIT,
    // MAXCOLOR, MAXCOLORS, MAXGAPS, SETBARS, HIGHLOWPOS, RECOILPARAMETERS, PROGRESSINDICATION, then
    // OnControlInitialized. 0 without parent or record, or when subclassing or creation failed.
    int CreateDefaultPeakmeter(CWnd* parent, UINT id, tagsQNPMInitProperties* record);
    // The meter's rectangle is key in section of the settings file, relative to the parent's outer
    // window; key + "_PMTYPE" 1 or 3 makes it horizontal. Both pictures are cut at that rectangle.
    // 0 when the window cannot be created.
    int CreateNormalPeakmeter(const char* section, const char* key, UINT id, DWORD flags, long range, CIniFile& file,
                              CQN_DIB* picture, CQN_DIB* barPicture, CWnd* parent);
    // Flags, pictures 0 and 1 cut at placement, |range|, the scale's length and the first bar across
    // the meter, the recoil timer; finish ends with OnControlInitialized. id and second are not read.
    void Init(int id, float range, CQN_DIB* picture, CQN_DIB* barPicture, DWORD flags, CRect placement, CRect second,
              int finish);

    // Operations: levels
    // Stores the bar's level (and raises its peak to it; resetPeak drops the peak first) and, when
    // redraw is set, invalidates the span that changed. With timed recoil a lower level leaves the bar
    // to the recoil timer. Answers the bar's peak as GetPeakMax does; 0 for a bar outside the count.
    float SetLevel(float level, int resetPeak, int bar, int redraw);
    // Level and peak as given to SetLevel (less Range with QNP_NEGATIVE); 0 outside the count.
    float GetPeakLevel(short bar);
    float GetPeakMax(short bar);
    // |r| becomes Range; a change invalidates the window.
    void SetRange(float range);
    void SetDBRange(float minimum, float maximum);
    // 1 to 14 bars, thickness and gap apart from start on, levels and peaks 0; other counts change
    // nothing.
    void SetBars(int count, int thickness, int gap, int start, DWORD separationColor);
    void SetBarThickness(int bar, float percent);
    // The drawer's full-scale, high and low positions, then the window's zone levels; no repaint.
    void SetHighLowPos(int fullScalePos, int highPos, int lowPos, int highLevel, int lowLevel);
    // The setters of colours, gaps and alpha answer the previous value and repaint nothing.
    // -1 (all bits) keeps the colour; -1 without drawer.
    DWORD SetSeparationColor(DWORD color);
    // -1 for a bar outside the count.
    DWORD SetBarColor(int bar, DWORD color);
    void SetPeakMaxColor(DWORD color, short width);
    void SetPeakMaxColors(tagsQNPMMaxColor* entries, int count);
    CRect SetPeakMaxGaps(CRect gaps);
    DWORD GetMaximumColorFromPixPos(int position);
    int GetPixPosFromLevel(float level);
    int GetBarOffset(int bar);
    unsigned char SetAlpha(unsigned char alpha);

    // Operations: pictures (0 background, 1 bar, 2 progress)
    // Answers the drawer's answer (0 for a refused placement or another index, 1 otherwise); with
    // QNP_BITMAP_SIZE picture 0 then sizes the meter.
    int SetDIB(int index, CQN_DIB* picture, CRect* placement);
    // The drawer's picture, not counted (the drawer keeps it); null for another index.
    CQN_DIB* GetDIB(int index, CRect* unused);
    void SetProgressIndicationParameters(CQN_DIB* picture, CRect* placement);
    void PreInitGenericOptions(tagsQNGUIGenericOptions* options);
    void PreInitGenericOptions(UINT type, CRect* border);

    // Operations: timers
    // Only with QNP_PROGRESS_INDICATION: level 0 on bar 0, then the sweep on timer 71479.
    void StartProgressIndication();
    void StopProgressIndication();
    void SetTimedRecoilParameters(DWORD levelHold, DWORD levelRecoil, DWORD peakHold, DWORD peakFall);
    // On the peaks' record when peak is set, else the bars'. Unfreezing restarts the hold from now.
    void FreezeRecoil(int freeze, int peak);
    int IsRecoilFrozen(int peak);
    int SetFadeFactor(int factor);

    // Operations: painting
    // The whole window (unless frozen, state 0x400) and the drawer's drawing; nothing before the
    // meter is initialised.
    void Invalidate(int erase);
    void InvalidateRect(const RECT* rect, int erase);
    // rect becomes the part a change of the bar between pixel lengths a and b repaints.
    void CalcUpdateRect(int bar, int a, int b, CRect* rect);
    // Paints the meter into its render context with dc as reference; the rectangle is not used.
    void DrawPeakMeterCtrl(CDC* dc, const RECT* unused);

    // Overrides
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;

    virtual float getMinimumDBValue();
    virtual void setMinimumDBValue(float value);
    virtual float getMaximumDBValue();
    virtual void setMaximumDBValue(float value);
    virtual int getLowLevel();
    virtual int getHighLevel();
    virtual float getRange();
    virtual void setRange(float range);
    virtual const tagsQNPMBAR* getBars();
    virtual void setBars(const tagsQNPMBAR* bars);
    virtual int getNumberOfBars();
    virtual void setNumberOfBars(int count);

  protected:
    void FreezeRecoil(int freeze, tagsQNPMRecoilInfo& info);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Implementation
  private:
    static constexpr UINT kNoTimer = 0xFFFFFFFFu;

    void CreateDrawer();
    void ReleaseDrawer();
    void PaintTo(CDC& dc);
    bool IsMemoryDrawingActive();
    bool IsValidBar(int bar) const { return bar >= 0 && bar < m_nBars; }
    // Invalidates rect of the window, has the drawer draw anew and tells the composing dialog.
    void Repaint(const CRect& rect);
    void OnRecoilTimer();
    void OnProgressTimer();
    void SetBarPeak(int bar, float peak);

    CQN_PeakMeterCtrl* m_pMeterOwner = nullptr; // the meter's properties reach their accessors through it
    float m_fRange = 1.0f;
    int m_nHighLevel = -10;
    int m_nLowLevel = -70;
    float m_fMinimumDB = -50.0f;
    float m_fMaximumDB = 0.0f;
    short m_nBars = 1;
    UINT m_nRecoilTimer = kNoTimer;
    UINT m_nProgressTimer = kNoTimer;
    tagsQNPMRecoilInfo m_levelRecoil = {0, 80, 1000, 0};
    tagsQNPMRecoilInfo m_peakRecoil = {0, 0, 0, 0};
    int m_nFadeFactor = 27;
    tagsQNPMBAR m_bars[QNP_MAX_BARS];
    std::unique_ptr<CQN_PeakMeterCtrlGUIBase> m_pDrawer;
};
