/*
 * Default bodies for the point field's drawing, input and change callbacks: they do nothing, and
 * the two that return a value answer true. None reads its arguments or keeps state, so null
 * pointers do no harm here.
 */
#include <windows.h>

#include <afxwin.h>

#include "IQN_PointFieldInterface.h"

CIQN_PointFieldInterface::CIQN_PointFieldInterface() = default;
CIQN_PointFieldInterface::CIQN_PointFieldInterface(const CIQN_PointFieldInterface&) = default;
CIQN_PointFieldInterface& CIQN_PointFieldInterface::operator=(const CIQN_PointFieldInterface&) = default;
CIQN_PointFieldInterface::~CIQN_PointFieldInterface() = default;

void CIQN_PointFieldInterface::pointFieldForegroundDraw(CDC*) {}
void CIQN_PointFieldInterface::pointFieldFunctionLayerDraw(void*, CDC*) {}
void CIQN_PointFieldInterface::pointFieldBackgroundDraw(void*, CDC*) {}
void CIQN_PointFieldInterface::pointFieldPointDrawn(long, CPoint, CDC*) {}

// The A_POINT is left unwritten, so true does not mean that it was filled in.
bool CIQN_PointFieldInterface::pointFieldInspector(long, A_POINT*)
{
    return true;
}

// Answers true for each value, negative ones included.
bool CIQN_PointFieldInterface::pointFieldDistributorFunction(long)
{
    return true;
}

void CIQN_PointFieldInterface::pointFieldLButtonDown(UINT, CPoint, int) {}
void CIQN_PointFieldInterface::pointFieldRButtonDown(UINT, CPoint, int) {}
void CIQN_PointFieldInterface::pointFieldLButtonUp(UINT, CPoint) {}
void CIQN_PointFieldInterface::pointFieldJoyButton1Down(CPoint, int) {}
void CIQN_PointFieldInterface::pointFieldChanged(CPoint, long) {}
