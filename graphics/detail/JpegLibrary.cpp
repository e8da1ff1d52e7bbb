/*
 * Loads the JPEG codec once and hands out its four entry points, reporting a refusal on each
 * failed call. The first GetJpegLibrary call fills g_jpeg and later calls only read it.
 * ReleaseJpegLibrary empties it, so entries obtained earlier must not be called afterwards.
 */
#include <windows.h>

#include "detail/JpegLibrary.h"

#include "QNGUIGraphicsUtils.h"
#include "QNGUIUtils.h"
#include "QnGetProcAs.h"

namespace qnlibs::graphics::detail
{
namespace
{
// Loaded once; the answer is kept here rather than in function statics so that unload can drop it.
struct JpegLibraryState
{
    HMODULE module = nullptr;
    bool tried = false;
    JpegEntries entries;
};
JpegLibraryState g_jpeg;
} // namespace

const JpegEntries* GetJpegLibrary(const char* path)
{
    if (!g_jpeg.tried)
    {
        // Set before the load, so a DLL that fails to load is not tried again until
        // ReleaseJpegLibrary resets the state.
        g_jpeg.tried = true;
        g_jpeg.module = LoadLibraryA(kJpegLibraryName);
        if (g_jpeg.module)
        {
            g_jpeg.entries.init = QnOSAL::GetProcAs<QNJPEG_PFNINIT>(g_jpeg.module, QNJPEG_ORDINAL_INIT);
            g_jpeg.entries.release = QnOSAL::GetProcAs<QNJPEG_PFNFREE>(g_jpeg.module, QNJPEG_ORDINAL_FREE);
            g_jpeg.entries.read = QnOSAL::GetProcAs<QNJPEG_PFNREAD>(g_jpeg.module, QNJPEG_ORDINAL_READ);
            g_jpeg.entries.write = QnOSAL::GetProcAs<QNJPEG_PFNWRITE>(g_jpeg.module, QNJPEG_ORDINAL_WRITE);
        }
    }
    const JpegEntries& e = g_jpeg.entries;
    if (e.init && e.release && e.read && e.write)
        return &e;
    CQNGUIUtils::Debug_DisplayErrorMessage(path, "the JPEG decoder could not be loaded", kJpegLibraryName);
    // Set last, since the message call above may change the thread's last error.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

void ReleaseJpegLibrary()
{
    if (g_jpeg.module)
        FreeLibrary(g_jpeg.module);
    g_jpeg = JpegLibraryState();
}
} // namespace qnlibs::graphics::detail
