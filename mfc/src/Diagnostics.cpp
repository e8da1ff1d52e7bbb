/*
 * Formats diagnostic text and sends it to the debugger; a failed assertion also writes it to
 * stderr, flushes that stream so nothing is lost, and aborts the process.
 */
#include <windows.h>

#include <afx.h>

#include <stdio.h>
#include <stdlib.h>

void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    CString message;
    message.Format("Assertion failed: %s(%d)\n", lpszFileName != NULL ? lpszFileName : "?", nLine);
    OutputDebugStringA(message);
    fputs(message, stderr);
    fflush(stderr);
    abort();
}

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    CString message;
    message.FormatV(lpszFormat, argList);
    va_end(argList);
    OutputDebugStringA(message);
}
