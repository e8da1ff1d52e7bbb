// Seams through which tests reach what the designer's writer otherwise takes from the system: the
// local time that names a backup, and the creation of the temporary file (tests run with rights that
// no folder setting takes away). Not part of the documented interface; hosts leave them alone.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

namespace qngui::skin::detail
{
using LocalTimeFn = void (*)(SYSTEMTIME*);

// A null clock restores GetLocalTime.
QNGUI_API void SetDialogIniClockForTesting(LocalTimeFn clock);
// While set, the writer's temporary file cannot be created.
QNGUI_API void FailDialogIniTemporaryFileForTesting(bool fail);

// The name of the backup of a file saved at a moment: the file name, "_" and the time as the C
// run-time's asctime writes it with every blank and colon made "_", then the file's extension, in the
// file's folder (dlg.ini at 21:46:10 on Sunday 13 December 2026: dlg_Sun_Dec_13_21_46_10_2026.ini).
std::string DialogIniBackupPath(const char* path, const SYSTEMTIME& time);
} // namespace qngui::skin::detail
