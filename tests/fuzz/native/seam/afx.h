// The cores name the MFC string only in declarations they do not use here (see windows.h here).
#pragma once

class CString;
