// Copies and joins of NUL-terminated texts into fixed buffers that never write past the buffer:
// the settings readers keep the fixed text fields and key buffers their callers rely on, and the
// texts that reach them come from files and callers of any length.
#pragma once
#include <windows.h>

#include <cstring>

namespace qnlibs::settings
{
// Copies at most size - 1 characters and terminates; answers false when the text was cut. Nothing
// is written into a null buffer or one of size 0; a null text copies as empty.
inline bool CopyBounded(char* out, size_t size, const char* text)
{
    if (out == nullptr || size == 0)
        return false;
    if (text == nullptr)
        text = "";
    const size_t length = strnlen(text, size);
    const size_t copied = length < size ? length : size - 1;
    memmove(out, text, copied);
    out[copied] = '\0';
    return copied == length;
}

// first followed by second, cut like CopyBounded; answers false when the whole did not fit.
inline bool JoinBounded(char* out, size_t size, const char* first, const char* second)
{
    if (!CopyBounded(out, size, first))
        return false;
    const size_t used = strlen(out);
    return CopyBounded(out + used, size - used, second);
}
} // namespace qnlibs::settings
