// CSelectObject: selects a pen, brush, font or bitmap into a DC for the life of the object and
// selects the previous one back when it ends, so a caller's object never stays selected in a DC
// past the scope that selected it. Regions are clip regions, not selections: they are not taken.
#pragma once

#include <afx/CDC.h>

class CSelectObject
{
  public:
    CSelectObject(CDC& dc, CGdiObject* pObject) : CSelectObject(dc.GetSafeHdc(), pObject->GetSafeHandle()) {}
    CSelectObject(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC)
    {
        if (hDC != NULL && hObject != NULL && ::GetObjectType(hObject) != OBJ_REGION)
        {
            m_hPrevious = ::SelectObject(hDC, hObject);
            if (m_hPrevious == HGDI_ERROR)
                m_hPrevious = NULL;
        }
    }
    ~CSelectObject()
    {
        if (m_hPrevious != NULL)
            ::SelectObject(m_hDC, m_hPrevious);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    // Whether the object went in.
    bool IsSelected() const { return m_hPrevious != NULL; }

  private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious = NULL;
};
