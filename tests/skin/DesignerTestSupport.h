// What the designer's tests share: a skinned dialog with a folder of files written by the test, a
// skin with a dialog template and a few control templates, and a listener that records the load.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QN_BeautyDialog.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "SkinTestFiles.h"
#include "SkinTestSupport.h"

namespace skintest
{
// Template "Dlg" (caption bar 19, background 10, 20, 30), "Btn", "Lbl", "List", "Grid", "Fdr".
std::string DesignerSkin(const std::string& more = std::string());

// Records the load's notifications by name (and the unknown controls' arguments); may refuse a type
// and supplies an object and a window for controls of type "unknown" when asked to.
class RecordingDesignerListener : public CQN_BeautyDialogDesignerListener
{
  public:
    std::vector<std::string> events;
    std::string refusedType;
    bool supplyUnknown = false;
    CWnd* supplied = nullptr; // made on the dialog when asked
    CWnd* dialog = nullptr;

    ~RecordingDesignerListener() override;
    void qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*, CQNIniFileReader*) override;
    void qnbddControlTemplatesLoaded(CQN_Sender*, CQNIniFileReader*, const TemplateEntryPtr&,
                                     const TemplateEntryPtr&) override;
    void qnbddDialogInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*) override;
    void qnbddInstantiateUnknownControl(CQN_Sender*, std::string name, CRect, bool create, void** control) override;
    void qnbddInitializeUnknownControl(CQN_Sender*, std::string name, std::string templateName, CRect position,
                                       bool create, HWND* window, UINT* id, const TemplateEntryPtr&) override;
    void qnbddUnknownControlDeleted(CQN_Sender*, std::string name, CRect, bool) override;
    bool qnbddMayAddControl(CQN_Sender*, std::string type) override;
    void qnbddControlRecordAdded(CQN_Sender*, QN_CONTROL_CHARACTERISTICS* control, CQNIniFileReader*) override;
    void qnbddBeforeCreateDefaultButton(CQN_Sender*, tagsQNBInitProperties*, UINT*, const std::string& name) override;
    void qnbddLoadFinished(CQN_Sender*, CQNIniFileReader*) override;
};

class DesignerFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the dialog INI file (and the skin, when not yet written) and loads it into the dialog.
    bool Load(const std::string& dialogFile, const std::string& name = "dlg.ini");
    // The child's rectangle in the dialog's client coordinates.
    CRect Place(HWND child) const;
    void ResizeClient(int cx, int cy);
    QN_CONTROL_CHARACTERISTICS Record(const char* name) const;

    SkinFolder m_folder;
    TestDialog m_dialog;
    RecordingDesignerListener m_listener;
    bool m_skinWritten = false;
};
} // namespace skintest
