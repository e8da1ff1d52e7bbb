// CDateTimeCtrl: a date and time picker ("SysDateTimePick32"); CMonthCalCtrl: the month calendar
// ("SysMonthCal32") a picker drops down. Hold no data of their own, so CWnd temporaries of these
// controls may be cast to them.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CMonthCalCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMonthCalCtrl)

  public:
    // Construction
    CMonthCalCtrl();
    ~CMonthCalCtrl() override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};

class AFX_CORE_API CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)

  public:
    // Construction
    CDateTimeCtrl();
    ~CDateTimeCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    // Answers GDT_VALID, GDT_NONE (DTS_SHOWNONE and no date) or GDT_ERROR.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // Null: no date (DTS_SHOWNONE).
    BOOL SetTime(LPSYSTEMTIME pTimeNew = NULL);
    // The calendar while it is dropped down, else null.
    CMonthCalCtrl* GetMonthCalCtrl() const;
};
