// Ids of the library's own tree-list resources (dll/qngui.rc), for CreateTreeListCtrl: the glyph
// bitmap (five 16 x 16 images on a magenta key: unused, collapsed button, expanded button, checked
// box, unchecked box) and the paste and no-drop cursors. Plain defines: the resource compiler reads
// this file too.
#pragma once

#define QNTLC_IDB_GLYPHS 7301
#define QNTLC_IDC_PASTE 7302
#define QNTLC_IDC_NODROP 7303
