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

// The four entries, or null when the DLL or one of its ordinals is missing (JPEG files then fail).
const JpegEntries* GetJpegLibrary();
// ReleaseJpegLibrary (QNGUIGraphicsUtils.h) drops the DLL at unload.
} // namespace qnlibs::graphics::detail
