// The collection templates: CArray, CList, CMap and the typed pointer wrappers.
#pragma once

#include <afx.h>
#include <afx/CArray.h>
#include <afx/CList.h>
#include <afx/CMap.h>
#include <afx/CTypedPtrArray.h>
#include <afx/CTypedPtrList.h>
#include <afx/CTypedPtrMap.h>
