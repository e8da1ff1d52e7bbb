// Debug checks and trace output: ASSERT, VERIFY, ASSERT_VALID, ASSERT_KINDOF, TRACE and DEBUG_NEW.
// With _DEBUG a failed ASSERT reports file and line and stops the process (a test run fails loudly);
// without it the checks compile to nothing but still type-check their arguments, so variables used
// only in checks raise no unused-variable warnings. VERIFY always evaluates its expression.
#pragma once

#include <afxver_.h>

AFX_CORE_API void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
AFX_CORE_API void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) AFX_PRINTF_FORMAT(1, 2);

// Accepts TRACE's arguments in unevaluated context only.
inline int AFX_CDECL AfxTraceDiscard(LPCSTR, ...)
{
    return 0;
}

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#else
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)sizeof(AfxTraceDiscard(__VA_ARGS__)))
#endif

#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)

#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)sizeof(p))
#define ASSERT_VALID(pOb) ASSERT((pOb) != NULL)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define DEBUG_ONLY(f) ((void)0)

// The layer keeps no allocation records, so DEBUG_NEW is the ordinary new.
#define DEBUG_NEW new
