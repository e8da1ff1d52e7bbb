/*
 * Defines the defaulted destructor out of line, in one translation unit.
 */
#include <windows.h>

#include "QN_DIB.h"

CQN_DIB::~CQN_DIB() = default;
