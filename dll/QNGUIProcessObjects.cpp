// The library's process-wide objects, in the order in which library load builds them. Objects of one
// translation unit are built in the order of their definitions and destroyed in the reverse order,
// so this file is the load order, read downwards, and the unload order, read upwards. Every object
// here is built right after the string block pools (the only objects of a higher priority, in osal/)
// and before any other static object of the library, and goes after those and before the pools;
// every string an object here holds is thus freed while its pool still exists.
//
// Objects that are made on first use elsewhere appear as release actions at the place where their
// release belongs.
#include <windows.h>

#include <afx.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "QNGUIProcessObjects.h"

#include <map>
#include <string>

#include "AnimationHelper.h"
#include "QNDialogSupport.h"
#include "QNGUIGenericDrawing.h"
#include "QNGUIGraphicsUtils.h"
#include "QNGUIUtils.h"
#include "QNGenericBltOperationAlphaBlend.h"
#include "QNGenericBltOperationBitBlt.h"
#include "QNGenericBltOperationTransparentBlt.h"
#include "QNIniFileContentCache.h"
#include "QNTreeListCtrl.h"
#include "QN_DIBBase.h"
#include "QN_DIBCache.h"
#include "QN_Edit.h"
#include "QN_Knob.h"
#include "QN_Menu.h"
#include "QN_ToolTip.h"
#include "QN_UniButton.h"
#include "QnPath.h"
#include "RichEditCtrlEx.h"
#include "SmartPointer.h"
#include "Source/QNTreeListManager.h"
#include "SparkleAnimation.h"
#include "detail/MarkupKeywords.h"
#include "detail/ScratchLayer.h"
#include "detail/ToolTipClassBrushes.h"

// Built after the string block pools (priority 101) and before everything else.
#define QN_PROCESS_OBJECT __attribute__((init_priority(102)))

namespace
{
bool g_processTerminating = false;

// An action at load and one at unload, where the object a row stands for is made or released by
// its owner; either may be null.
class CProcessAction
{
  public:
    CProcessAction(void (*load)(), void (*unload)()) : m_unload(unload)
    {
        if (load)
            load();
    }
    ~CProcessAction()
    {
        if (m_unload)
            m_unload();
    }
    CProcessAction(const CProcessAction&) = delete;
    CProcessAction& operator=(const CProcessAction&) = delete;

  private:
    void (*m_unload)();
};

// Releases that destroy windows, free modules or shut GDI+ down run on FreeLibrary only.
template <void (*Release)()> void UnlessProcessEnds()
{
    if (!g_processTerminating)
        Release();
}

void FreeRichEditModule()
{
    if (g_afxRichEditStateEx.m_hInstRichEdit20)
    {
        FreeLibrary(g_afxRichEditStateEx.m_hInstRichEdit20);
        g_afxRichEditStateEx.m_hInstRichEdit20 = nullptr;
    }
}

using qnlibs::animation::AnimationHelper;
using namespace qnlibs::graphics::detail;
} // namespace

void qngui::load::SetProcessTerminating(bool terminating)
{
    g_processTerminating = terminating;
}

// The lock of the sparkle effect's shared palettes.
static QN_PROCESS_OBJECT CProcessAction g_sparklePaletteLock(&CSparkleAnimation::CreatePaletteLock,
                                                             &UnlessProcessEnds<&CSparkleAnimation::ClosePaletteLock>);

// The menus' default layout: constant data, its four fonts zero.
QNM_INFO_LAYOUT CQN_Menu::m_stDefaultLayout = QNM_BUILTIN_LAYOUT;

// The tool tips' class-wide state.
QN_PROCESS_OBJECT CString CQN_ToolTip::m_strClassName;
QN_PROCESS_OBJECT CFont CQN_ToolTip::m_fntFont;
QN_PROCESS_OBJECT QnOSAL::QnPath CQN_ToolTip::m_iniPath("Bitmaps\\Default\\surface.ini");
QN_PROCESS_OBJECT CList<CQN_ToolTip*, CQN_ToolTip*> CQN_ToolTip::m_TooltipList;
// The background brushes of their window classes, made by the first tip of each colour.
static QN_PROCESS_OBJECT CProcessAction g_toolTipClassBrushes(nullptr, &qnlibs::tooltip::detail::ReleaseClassBrushes);

// The drop messages of list-box drag and drop. (Plain values are set by actions: only objects of a
// class take a place in the order themselves.)
unsigned int CQN_UniButton::regDoDropMsgID = 0;
unsigned int CQN_UniButton::regQueryDropMsgID = 0;
static QN_PROCESS_OBJECT CProcessAction
    g_doDropMessage([] { CQN_UniButton::regDoDropMsgID = RegisterWindowMessageA("MyListBox.DoDrop"); }, nullptr);
static QN_PROCESS_OBJECT CProcessAction g_queryDropMessage(
    [] { CQN_UniButton::regQueryDropMsgID = RegisterWindowMessageA("MyListBox.QueryDrop"); }, nullptr);

// The knobs' rotating switch (QNGUI_DoWeHaveRotatingKnobs): knobs follow the mouse round their dial
// until a host says otherwise.
int CQN_Knob::m_bRotatingKnobs = 1;

// The cut-out cache (caching off).
QN_PROCESS_OBJECT CQN_DIBCache CQN_DIBCache::m_processCache;

QN_PROCESS_OBJECT tagsQNDSAsianDialogTemplateFontSettings CQNDialogSupport::m_stAsianDialogTemplateFont = {"Tahoma", 8,
                                                                                                           2, 0};

// The edits' default colour, read once.
COLORREF CQN_Edit::m_crDefaultStaticBkColor = 0;
static QN_PROCESS_OBJECT CProcessAction
    g_editColor([] { CQN_Edit::m_crDefaultStaticBkColor = GetSysColor(COLOR_BTNFACE); }, nullptr);

// The INI content cache, made by the first reader. The utilities object saves its modified readers
// through it when it goes, so the cache goes after it.
static QN_PROCESS_OBJECT CProcessAction g_iniContentCache(nullptr, &CQNIniFileContentCache::Destroy);

// The utilities object and the shared objects it makes (picture list, vocabulary, reader and
// template caches, timer object).
QN_PROCESS_OBJECT CQNGUIUtils CQNGUIUtils::m_TheInstance{CQNGUIUtils::ProcessWide{}};

// The tree list's scratch text and its element pools by text length.
QN_PROCESS_OBJECT CString CQNTreeListCtrl::m_strScratchText;
QN_PROCESS_OBJECT std::map<int, SmartPointer<QNTreeListManager>> QNTreeListManager::m_mapManagers;

// Rich Edit 2.0, loaded by the first rich edit field.
_AFX_RICHEDITEX_STATE g_afxRichEditStateEx = {nullptr};
static QN_PROCESS_OBJECT CProcessAction g_richEditModule(nullptr, &UnlessProcessEnds<&FreeRichEditModule>);

// The animation driver, made by the first fade (its timer window goes with it), and the lock that
// guards its creation.
static QN_PROCESS_OBJECT CProcessAction g_animationHelper(nullptr,
                                                          &UnlessProcessEnds<&AnimationHelper::ReleaseInstance>);
static QN_PROCESS_OBJECT CProcessAction g_animationLock(&AnimationHelper::InitProcessState,
                                                        &AnimationHelper::ReleaseCreationLock);

// The pictures' run-time class, known to MFC by name until the extension module is terminated.
static QN_PROCESS_OBJECT const AFX_CLASSINIT g_dibBaseClass(RUNTIME_CLASS(CQN_DIBBase));

// The blit strategies of generic skin drawing: the current one (chosen by drawing calls) and one
// instance of each kind.
QN_PROCESS_OBJECT QNGenericBltOperationPtr qnlibs::graphics::detail::g_currentOperation;
QN_PROCESS_OBJECT QNGenericBltOperationPtr
    qnlibs::graphics::detail::g_bitBltOperation(new CQNGenericBltOperationBitBlt);
QN_PROCESS_OBJECT QNGenericBltOperationPtr
    qnlibs::graphics::detail::g_transparentBltOperation(new CQNGenericBltOperationTransparentBlt);
QN_PROCESS_OBJECT QNGenericBltOperationPtr
    qnlibs::graphics::detail::g_alphaBlendOperation(new CQNGenericBltOperationAlphaBlend);

// The surfaces that generic drawing lends itself, made while drawing; they hold DCs and bitmaps of
// the MFC layer, which outlives this library.
static QN_PROCESS_OBJECT CProcessAction g_scratchLayers(nullptr, &UnlessProcessEnds<&ReleaseScratchLayers>);

// Msimg32, loaded by QNGUI_InitAlphaBlending, and the JPEG codec, loaded by the first JPEG file.
static QN_PROCESS_OBJECT CProcessAction g_alphaBlendModule(nullptr, &UnlessProcessEnds<&ReleaseAlphaBlending>);
static QN_PROCESS_OBJECT CProcessAction g_jpegModule(nullptr, &UnlessProcessEnds<&ReleaseJpegLibrary>);

// GDI+, started by the first PNG file or rotated text.
static QN_PROCESS_OBJECT CProcessAction g_gdiPlus(nullptr, &UnlessProcessEnds<&ReleaseGDIPlus>);

// The keywords of the markup vocabulary.
QN_PROCESS_OBJECT const std::string qnlibs::markup::g_MarkupKeywords[kMarkupKeywordCount] = {
    "textblock",
    "linebreak",
    "hyperlink",
    "horizontalalignment",
    "verticalalignment",
    "fontweight",
    "fontfamily",
    "fontsize",
    "foreground",
    "background",
    "textalignment",
    "NavigateURL",
    "Content",
    "mouseover",
    "mousedown",
    "left",
    "center",
    "right",
    "top",
    "bottom",
    "justify",
    "bold",
    "italic",
    "red",
    "darkred",
    "green",
    "darkgreen",
    "blue",
    "lightblue",
    "darkblue",
};
