// The common steps of every create-default function (CreateDefaultButton, CreateDefaultStatic,
// CreateDefaultFader, ...): subclass an existing dialog item or create the window, add the extended
// style, move and size. Each record names these steps with its own option bits (the swapped CREATE and
// SUBCLASS bits of the colour wheel, colour table and date-time records included); the step tables
// below hold them, and QNGUI_ApplyCreationSteps applies a record's head by its table.
//
// A create-default function checks its parent and record, calls QNGUI_ApplyCreationSteps, then
// applies its own bits in the order its control prescribes, and (the controls that do) ends with
// OnControlInitialized:
//
//     int CQN_Static::CreateDefaultStatic(CWnd* parent, UINT id, tagsQNSInitProperties* record)
//     {
//         if (!parent || !record)
//             return 0;
//         if (!QNGUI_ApplyCreationSteps(this, parent, id, record->options, record->style, record->rect,
//                                       record->exStyle, qngui::creation::Static, "STATIC"))
//             return 0;
//         ... the label's own bits ...
//         OnControlInitialized();
//         return 1;
//     }
//
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"
#include "QNLifeToken.h"

// How a record's options word names the common steps; a bit of 0 means the record has no such step.
struct SQNCreationSteps
{
    enum EMoveBy : int
    {
        // Position, then Size, of the window base: no repaint, property ids 7 and 8.
        MoveByProperties = 0,
        // SetWindowPos(left, top, width, height) with SWP_NOACTIVATE | SWP_NOZORDER.
        MoveBySetWindowPos = 1,
    };
    enum : DWORD
    {
        // Subclassing and creating are skipped when the object already has a window.
        FlagKeepWindow = 0x1,
        // Subclassing does not look the item up first.
        FlagSubclassUnchecked = 0x2,
        // Creation passes the extended style (CreateEx) instead of adding it afterwards.
        FlagExStyleAtCreation = 0x4,
    };

    DWORD subclass;
    DWORD create;
    DWORD styleEx;
    DWORD moveWindow;
    EMoveBy moveBy;
    DWORD flags;
};

namespace qngui::creation
{
// The bits of the common steps, record by record (each equals the vocabulary row of the record's
// prefix followed by _OPT_SUBCLASS, _OPT_CREATE, _OPT_STYLEEX and _OPT_MOVEWINDOW).
using M = SQNCreationSteps;
inline constexpr SQNCreationSteps Button = {0x1, 0x2, 0x4, 0x8, M::MoveByProperties, 0};    // tagsQNBInitProperties
inline constexpr SQNCreationSteps Static = {0x1, 0x2, 0x4, 0x8, M::MoveByProperties, 0};    // tagsQNSInitProperties
inline constexpr SQNCreationSteps Fader = {0x1, 0x2, 0x4, 0x8, M::MoveByProperties, 0};     // tagsQNFInitProperties
inline constexpr SQNCreationSteps Knob = {0x1, 0x2, 0, 0x4, M::MoveByProperties, 0};        // tagsQNKInitProperties
inline constexpr SQNCreationSteps PeakMeter = {0x1, 0x2, 0, 0x4, M::MoveByProperties, 0};   // tagsQNPMInitProperties
inline constexpr SQNCreationSteps PointField = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0}; // tagsQNPFInitProperties
inline constexpr SQNCreationSteps ScrollBar = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0}; // tagsQNSBInitProperties
inline constexpr SQNCreationSteps ColorWheel = {0x2, 0x1, 0, 0x8, M::MoveByProperties, 0};  // tagsQNCWInitProperties
inline constexpr SQNCreationSteps ColorTable = {0x2, 0x1, 0, 0x4, M::MoveBySetWindowPos,    // tagsQNFTCInfoCreate
                                                M::FlagKeepWindow | M::FlagSubclassUnchecked | M::FlagExStyleAtCreation};
inline constexpr SQNCreationSteps Edit = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0};       // tagsQNEInitProperties
inline constexpr SQNCreationSteps ComboBox = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0};   // tagsQNCBInitProperties
inline constexpr SQNCreationSteps ColorFrame = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0}; // tagsQNCOLFInitProperties
inline constexpr SQNCreationSteps SpinButton = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0}; // tagsQNSPInitProperties
inline constexpr SQNCreationSteps DateTime = {0x2, 0x1, 0, 0x4, M::MoveBySetWindowPos,      // tagsQNDTCInfoCreate
                                              M::FlagKeepWindow | M::FlagSubclassUnchecked | M::FlagExStyleAtCreation};
inline constexpr SQNCreationSteps ListBox = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0};    // tagsQNLInitProperties
inline constexpr SQNCreationSteps RichEdit = {0x1, 0x2, 0, 0x4, M::MoveBySetWindowPos, 0};   // tagsQNREInitProperties
} // namespace qngui::creation

// Applies the common steps of a record's head to control, in order: SUBCLASS (the parent's child id,
// which must exist, is subclassed), or CREATE (a child window of windowClass with style and rect, an
// empty text and id, on parent), the extended style (added to the window's), MOVEWINDOW (to rect, as
// steps.moveBy says). Answers 1, or 0 when control or parent is missing or subclassing or creation
// failed (nothing is changed then), or when the move's property listeners took the control or its
// window away (the caller touches nothing of the control then). The other steps do not fail.
QNGUI_API int QNGUI_ApplyCreationSteps(CWnd* control, CWnd* parent, UINT id, DWORD options, DWORD style,
                                       const RECT& rect, DWORD exStyle, const SQNCreationSteps& steps,
                                       LPCTSTR windowClass);
// The same steps for the library's create-default functions: answers whether the caller may go on with
// the control's own steps, false where QNGUI_ApplyCreationSteps answers 0 (also where the extended
// style's listeners took the control or its window away).
QNGUI_API CQNGoesOn QNGUI_CreationSteps(CWnd* control, CWnd* parent, UINT id, DWORD options, DWORD style,
                                        const RECT& rect, DWORD exStyle, const SQNCreationSteps& steps,
                                        LPCTSTR windowClass);
