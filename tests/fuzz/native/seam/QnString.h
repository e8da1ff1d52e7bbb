// The OS layer's string appears only as a pointer in the declarations the cores see (see windows.h
// here).
#pragma once

namespace QnOSAL
{
class QnString;
}
