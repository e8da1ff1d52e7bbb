// CDialogTemplate: an editable copy of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) in global
// memory, mainly to give a dialog another font before it is created.
//
// Ownership: the object owns m_hTemplate (fixed global memory, so the handle is also the
// template's address) until Detach hands it to the caller, who frees it with GlobalFree. Templates
// whose size is known (Load, SetTemplate) are checked to lie within it; a template that does not
// parse leaves the object without one and the call answers FALSE.
#pragma once

#include <afx.h>

class AFX_CORE_API CDialogTemplate
{
  public:
    // Construction
    explicit CDialogTemplate(const DLGTEMPLATE* pTemplate = NULL);
    explicit CDialogTemplate(HGLOBAL hGlobal);
    ~CDialogTemplate();
    CDialogTemplate(const CDialogTemplate&) = delete;
    CDialogTemplate& operator=(const CDialogTemplate&) = delete;

    // Attributes
    HGLOBAL m_hTemplate;
    DWORD m_dwTemplateSize;
    BOOL m_bSystemFont; // the template names no font of its own

    BOOL HasFont() const;
    static BOOL AFX_CDECL GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize);
    void GetSizeInDialogUnits(SIZE* pSize) const;

    // Operations
    // Copies cb bytes of the template.
    BOOL SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb);
    // Gives the template DS_SETFONT and the face and point size; the controls stay as they were.
    BOOL SetFont(LPCTSTR lpFaceName, WORD nFontSize);
    // Copies the RT_DIALOG resource of that id or name, found along the module chain.
    BOOL Load(LPCTSTR lpDialogTemplateID);
    HGLOBAL Detach();

    // Implementation
    // The template's size in bytes; 0 when it does not parse within cbLimit bytes.
    static UINT AFX_CDECL GetTemplateSize(const DLGTEMPLATE* pTemplate, size_t cbLimit);
};
