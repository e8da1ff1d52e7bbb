// The named collections: pointer, object, string and number arrays, lists and maps.
#pragma once

#include <afx.h>
#include <afx/NamedArrays.h>
#include <afx/NamedLists.h>
#include <afx/NamedMaps.h>
