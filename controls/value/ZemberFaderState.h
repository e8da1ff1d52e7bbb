// zemberFaderState: the state of a fader's spring mode (QNF_ZEMBER_FADER), reached through the
// fader's read-only ZemberFaderState property. The fader holds none yet, so the property answers an
// empty pointer and the flag has no effect.
#pragma once
#include <windows.h>

struct zemberFaderState
{
};
