// The JPEG codec DLL, loaded on first use and reached by ordinal; released at library unload.
#pragma once
#include <windows.h>

#include "QnJpegLib.h"

namespace qnlibs::graphics::detail
{
struct JpegEntries
{
    QNJPEG_PFNINIT init = nullptr;
    QNJPEG_PFNFREE release = nullptr;
    QNJPEG_PFNREAD read = nullptr;
    QNJPEG_PFNWRITE write = nullptr;
};

// The codec's file name; it stands beside the library (the build makes it with the library).
constexpr char kJpegLibraryName[] = "ijl20x64.dll";

// The four entries, or null when the DLL or one of its ordinals is missing. JPEG files then fail,
// and each refusal says why: on the debug display (with `path`, the file refused) and as the thread's
// last error, ERROR_MOD_NOT_FOUND, which the JPEG loads and writes leave for their caller.
const JpegEntries* GetJpegLibrary(const char* path);
// ReleaseJpegLibrary (QNGUIGraphicsUtils.h) drops the DLL at unload.
} // namespace qnlibs::graphics::detail
