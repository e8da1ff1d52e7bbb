// Copies a dialog template (plain or extended form) with another font: the face and point size
// replace the template's own, or are added with DS_SETFONT when it has none. Everything else,
// the items included, is copied unchanged. Used to give dialogs a font that suits the system's
// script before they are created.
#pragma once
#include <windows.h>

namespace qnlibs::dialogsupport
{
// A new movable global block with the copy; the caller owns it. `size` bounds the reading of the
// source (0 when the caller's template has no known size). Null when the template is malformed or
// memory runs out.
HGLOBAL CopyDialogTemplateWithFont(const DLGTEMPLATE* source, size_t size, const char* face, WORD pointSize);
} // namespace qnlibs::dialogsupport
