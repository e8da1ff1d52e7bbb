// Hosts of the skinned dialog, the drop-down container and the factory's combo box that take them away
// from inside the calls the library makes into them on its way (the dialog's default handling, its
// drawing and saving, a popup's showing, a walk over the nested dialog, a face's enabling): what the
// library does after the call must not touch what went, nor tell the host anything more.
#include <windows.h>

#include <afxwin.h>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Faults.h"
#include "HeldFrees.h"
#include "QNBDLGInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_ComboBox.h"
#include "QN_CreateCtrl.h"
#include "QN_DropDownContainer.h"
#include "QN_DropDownContainerListener.h"
#include "QN_DropDownDialog.h"
#include "QN_UniButton.h"
#include "QNPropertyChangedListener.h"
#include "QnDefaultStylePictures.h"
#include "QnLayerPump.h"
#include "QnTestPaths.h"
#include "ReentryRows.h"

namespace skinnedhost
{
using reentry::EmptyDialogTemplate;
using reentry::FaultCount;
using reentry::HeldFrees;

namespace
{
// A host's skinned dialog: `kill` runs when the host's handler meets `killOn` (a message the dialog
// receives, or "DrawBackground" and "SaveUnknownControlCharacteristics" for its overrides), and the
// host counts what it hears after that.
constexpr UINT kAnyMessage = UINT(-1);

class HostDialog : public CQN_BeautyDialog, public CQN_BeautyDialogDesignerListener
{
  public:
    UINT killOnMessage = 0;
    std::string killOnCall;
    std::function<void(HostDialog*)> kill;
    bool killed = false;
    int heardAfter = 0; // calls of the host's after the kill
    std::string firstAfter;

    bool Open(DWORD style, unsigned long flags)
    {
        s_destroying = false; // a case that failed inside its kill left it
        if (!CreateIndirect(EmptyDialogTemplate(style), nullptr))
            return false;
        SetWindowPos(nullptr, 520, 60, 300, 240, SWP_NOZORDER | SWP_NOACTIVATE);
        Init(flags, RGB(40, 40, 60), nullptr, nullptr);
        CQN_BeautyDialogDesignerListenerAccu::registerListener(static_cast<CQN_BeautyDialogDesignerListener*>(this), 0);
        return true;
    }

    // Answers whether the host's handler went on (false: it took the dialog away, or came late). What
    // the dialog says while the host takes it away is part of that.
    bool Heard(const std::string& what, bool chosen)
    {
        if (s_destroying)
            return false;
        if (killed)
        {
            if (heardAfter++ == 0)
                firstAfter = what;
            return false;
        }
        if (!armed || !chosen || !kill)
            return true;
        killed = true;
        s_destroying = true;
        const auto running = kill; // the dialog, and the handler with it, may go
        running(this);
        s_destroying = false;
        return false;
    }
    static inline bool s_destroying = false;

    void DrawBackground(CDC* dc, const CRect& rect, const CRect* source, const CPoint* destination,
                        bool drawCaption) override
    {
        if (Heard("DrawBackground", killOnCall == "DrawBackground"))
            CQN_BeautyDialog::DrawBackground(dc, rect, source, destination, drawCaption);
    }
    void DrawCaptionFontMapper(CDC* dc) override
    {
        if (Heard("DrawCaptionFontMapper", false))
            CQN_BeautyDialog::DrawCaptionFontMapper(dc);
    }
    bool SaveUnknownControlCharacteristics(QN_CONTROL_CHARACTERISTICS& record) override
    {
        return Heard("SaveUnknownControlCharacteristics", killOnCall == "SaveUnknownControlCharacteristics") &&
               CQN_BeautyDialog::SaveUnknownControlCharacteristics(record);
    }
    void qnbddWindowPosChanging(CQN_Sender*, WINDOWPOS*) override
    {
        static_cast<void>(Heard("qnbddWindowPosChanging", false));
    }
    void qnbddSetText(CQN_Sender*, CWnd*) override { static_cast<void>(Heard("qnbddSetText", false)); }
    void OnOK() override {}
    void OnCancel() override {}

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool chosen = message == killOnMessage || killOnMessage == kAnyMessage;
        if (armed && !killed && !s_destroying && chosen && (!killOnlyNested || depth > 0))
        {
            static_cast<void>(Heard(std::to_string(message), true));
            return 0;
        }
        ++depth;
        const CQNLifeToken::Watch watch(*this);
        const LRESULT result = CQN_BeautyDialog::WindowProc(message, wParam, lParam);
        if (watch.ObjectLives())
            --depth;
        return result;
    }

  public:
    bool armed = false;
    bool killOnlyNested = false; // only a message that comes while the dialog handles another one
    int depth = 0;
};

void DeleteDialog(HostDialog* dialog)
{
    delete dialog;
}

void DestroyDialogWindow(HostDialog* dialog)
{
    dialog->DestroyWindow();
}

// What a case left: its faults and the freed blocks written.
struct Outcome
{
    LONG faults = 0;
    std::string firstFault;
};

// Runs the case with what it frees held, and its access violations counted.
template <class Case> Outcome Checked(Case&& run)
{
    Outcome outcome;
    {
        const HeldFrees held;
        const FaultCount faults;
        run();
        qntest::PumpLayer();
        outcome.faults = faults.Faults();
        if (outcome.faults != 0)
            outcome.firstFault = std::string(faults.FirstAt()) + "\n" + faults.FirstStack();
    }
    HeldFrees::Release();
    return outcome;
}

// The dialog file of two labels and an unknown control; answers the folder, with a separator at the end.
std::string WriteDialogFiles(const char* name)
{
    const std::string folder = qntest::FreshOutputFolder(name) + "\\";
    std::ofstream(folder + "skin.ini", std::ios::binary | std::ios::trunc)
        << "[general]\n[Dlg]\ncontrolClass=CQN_BeautyDialog\n[Lbl]\ncontrolClass=CQN_Static\n";
    std::string dialog = "[dialog]\ncontrolTemplateFile=skin.ini\n";
    for (const char* section : {"A", "B"})
        dialog += std::string("[") + section +
                  "]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD|WS_VISIBLE\nposition=5,6,45,26\n";
    dialog += "[C]\ntype=unknown\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=50,6,90,26\n";
    std::ofstream(folder + "dlg.ini", std::ios::binary | std::ios::trunc) << dialog;
    CQNGUIUtils::GetCachedIniFileReader((folder + "dlg.ini").c_str(), true);
    return folder;
}

// --- The skinned dialog ----------------------------------------------------------------------------

struct DialogCase
{
    const char* name;
    unsigned long flags;
    UINT killOnMessage;       // the host's handler of this message takes the dialog away
    const char* killOnCall;   // or its override of this name does
    bool nested;              // only the message that comes while the dialog handles another one
    void (*kill)(HostDialog*);
    std::function<void(HostDialog*)> act; // what the user or the host does
};

class SkinnedDialogHost : public ::testing::TestWithParam<DialogCase>
{
};

TEST_P(SkinnedDialogHost, WhatTheDialogDoesAfterTheHostTookItAwayTouchesNothingAndTellsNothing)
{
    const DialogCase& c = GetParam();
    auto* dialog = new HostDialog();
    ASSERT_TRUE(dialog->Open(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN, c.flags));
    qntest::PumpLayer();
    dialog->killOnMessage = c.killOnMessage;
    dialog->killOnCall = c.killOnCall;
    dialog->killOnlyNested = c.nested;
    bool killed = false;
    int heardAfter = 0;
    std::string firstAfter;
    const HWND window = dialog->m_hWnd;
    dialog->kill = [&](HostDialog* d) {
        killed = true;
        heardAfter = 0;
        c.kill(d);
    };
    const Outcome outcome = Checked([&] {
        dialog->armed = true;
        c.act(dialog);
        // Read while the object lives: a deleted dialog took its counts with it.
        if (!killed || c.kill == &DestroyDialogWindow)
        {
            heardAfter = dialog->heardAfter;
            firstAfter = dialog->firstAfter;
        }
    });
    EXPECT_TRUE(killed) << c.name << ": the host's handler was not reached";
    EXPECT_EQ(outcome.faults, 0) << c.name << ": " << outcome.firstFault;
    EXPECT_EQ(heardAfter, 0) << c.name << ": the host heard " << firstAfter << " after it took the dialog away";
    EXPECT_FALSE(::IsWindow(window)) << c.name;
    if (c.kill == &DestroyDialogWindow || !killed)
        delete dialog;
    qntest::PumpLayer();
}

void EraseInto(HostDialog* dialog)
{
    CClientDC dc(dialog);
    dialog->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}

// The composed picture made anew, as a control's change asks, then the erase.
void RecomposeInto(HostDialog* dialog)
{
    dialog->OnMemoryRCDrawingHandlerInvalidate();
    EraseInto(dialog);
}

void Resize(HostDialog* dialog)
{
    dialog->SetWindowPos(nullptr, 0, 0, 340, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Retitle(HostDialog* dialog)
{
    dialog->SetWindowText("retitled");
}

const DialogCase kDialogCases[] = {
    // The default erase asks the dialog for its colour; the host's answer deletes it, or destroys its
    // window: the erase draws no background after that.
    {"EraseColourDeletes", 0, WM_CTLCOLORDLG, "", false, &DeleteDialog, &EraseInto},
    {"EraseColourDestroys", QNBDLG_FLG_BACKBUFFERERASEBKGND, WM_CTLCOLORDLG, "", false, &DestroyDialogWindow,
     &EraseInto},
    // The host draws the background of the composed picture and deletes the dialog there.
    {"ComposedBackgroundDeletes", QNBDLG_FLG_USE_CONTROL_BLITTING, 0, "DrawBackground", false, &DeleteDialog,
     &RecomposeInto},
    // The default handling of a size change asks the dialog for its sizes; the host destroys the
    // dialog's window there, or deletes it: no position change is told after.
    {"SizesDestroy", 0, WM_GETMINMAXINFO, "", true, &DestroyDialogWindow, &Resize},
    {"SizesDelete", 0, WM_GETMINMAXINFO, "", true, &DeleteDialog, &Resize},
    // The default handling of a new title draws the frame anew; the host deletes the dialog in a
    // message of that: no caption is drawn and no text told after.
    {"TitleFrameDeletes", 0, kAnyMessage, "", true, &DeleteDialog, &Retitle},
    {"TitleFrameDestroys", 0, kAnyMessage, "", true, &DestroyDialogWindow, &Retitle},
};

INSTANTIATE_TEST_SUITE_P(Cases, SkinnedDialogHost, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& one) { return std::string(one.param.name); });

// --- The designer's reload and save ----------------------------------------------------------------

// A reload lets go of the labels of the first load; as the first label's window goes, the host's
// dialog hears it (its parent's notification) and deletes itself. The labels the dialog let go of
// are deleted once.
TEST(SkinnedDialogDesignerHost, AReloadDeletesNoLabelTheHostsDeletionOfTheDialogDeletedAlready)
{
    const std::string folder = WriteDialogFiles("reentry_reload");
    auto* dialog = new HostDialog();
    ASSERT_TRUE(dialog->Open(WS_POPUP | WS_VISIBLE, 0));
    ASSERT_TRUE(dialog->BDD_Load(folder.c_str(), "dlg.ini", dialog));
    dialog->killOnMessage = WM_PARENTNOTIFY;
    dialog->kill = &DeleteDialog;
    bool answer = true;
    const Outcome outcome = Checked([&] {
        dialog->armed = true;
        answer = dialog->BDD_Load(folder.c_str(), "dlg.ini", dialog);
    });
    EXPECT_EQ(outcome.faults, 0) << outcome.firstFault;
    EXPECT_FALSE(answer) << "the reload answered success for a dialog that went";
}

// The save lets the host's override change the unknown control's record; the override deletes the
// dialog. The save answers false and leaves the file as it was.
TEST(SkinnedDialogDesignerHost, ASaveWhoseOverrideDeletesTheDialogAnswersFalseAndWritesNothing)
{
    const std::string folder = WriteDialogFiles("reentry_save");
    std::string before;
    {
        std::ifstream in(folder + "dlg.ini", std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto* dialog = new HostDialog();
    ASSERT_TRUE(dialog->Open(WS_POPUP | WS_VISIBLE, 0));
    ASSERT_TRUE(dialog->BDD_Load(folder.c_str(), "dlg.ini", dialog));
    dialog->killOnCall = "SaveUnknownControlCharacteristics";
    dialog->kill = &DeleteDialog;
    bool answer = true;
    const Outcome outcome = Checked([&] {
        dialog->armed = true;
        char saved[MAX_PATH] = {}, backup[MAX_PATH] = {};
        answer = dialog->SaveCharacteristics(nullptr, saved, backup);
    });
    EXPECT_EQ(outcome.faults, 0) << outcome.firstFault;
    EXPECT_FALSE(answer) << "the save answered success for a dialog that went";
    std::ifstream in(folder + "dlg.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// --- The drop-down container -----------------------------------------------------------------------

// A header on a host's window drops a container whose nested dialog is the host's; the host's
// listeners take the container or its popup away.
struct DropDownScene
{
    HostDialog* owner = new HostDialog();
    CQN_UniButton* header = new CQN_UniButton();
    HostDialog* nested = new HostDialog();
    CQN_DropDownContainer* container = nullptr;

    DropDownScene()
    {
        owner->Open(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0);
        header->Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 44), owner, 701);
        nested->Open(WS_POPUP | WS_VISIBLE, 0);
        for (UINT id : {702u, 703u, 704u})
            ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 10, 10 + 20 * int(id - 702), 60, 18,
                              nested->m_hWnd, HMENU(UINT_PTR(id)), nullptr, nullptr);
        tagsQNDDCDefaultProperties props;
        props.parentWindow = owner;
        props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(header);
        props.dialog = nested;
        props.dropOptions = QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
        container = CQN_DropDownContainer::CreateContainer(props);
        qntest::PumpLayer();
    }
    ~DropDownScene()
    {
        delete container;
        delete header;
        delete owner;
        qntest::PumpLayer();
    }
    void DeleteContainer()
    {
        CQN_DropDownContainer* doomed = container;
        container = nullptr;
        delete doomed;
    }
    void DestroyPopup() { container->GetDropDownDialog()->DestroyWindow(); }
};

struct ContainerHost : CQN_DropDownContainerListener
{
    std::function<void()> kill;
    bool killed = false;
    int heardAfter = 0;
    void Heard()
    {
        if (killed)
        {
            ++heardAfter;
            return;
        }
        if (kill)
        {
            killed = true;
            kill();
        }
    }
    void qnddclOnClickHeaderClicked(CQN_Sender*, UINT) override { ++heardAfter; }
    void qnddclOnDialogControl(CQN_Sender*, CQN_BeautyDialog*, int) override { Heard(); }
};

// The click on the header shows the popup, whose showing the nested dialog hears; the host deletes the
// container there, or destroys the popup. The click is told no further.
TEST(DropDownHost, AHeaderClickWhosePopupsShowingTakesTheContainerAwayIsToldNoFurther)
{
    for (bool deleting : {true, false})
    {
        SCOPED_TRACE(deleting ? "the container deleted" : "the popup destroyed");
        DropDownScene scene;
        ASSERT_NE(scene.container, nullptr);
        ContainerHost listener;
        scene.container->registerListener(&listener, 0);
        // The nested dialog's first message while the popup shows.
        scene.nested->killOnMessage = kAnyMessage;
        scene.nested->killOnlyNested = false;
        bool killed = false;
        scene.nested->kill = [&](HostDialog*) {
            killed = true;
            if (deleting)
                scene.DeleteContainer();
            else
                scene.DestroyPopup();
            listener.heardAfter = 0;
        };
        const Outcome outcome = Checked([&] {
            scene.nested->armed = true;
            const HWND header = scene.header->m_hWnd;
            ::PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            ::PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            qntest::PumpLayer();
        });
        EXPECT_TRUE(killed) << "the nested dialog heard nothing of its showing";
        EXPECT_EQ(outcome.faults, 0) << outcome.firstFault;
        EXPECT_EQ(listener.heardAfter, 0) << "the header's click was told after the container or its popup went";
    }
}

// The walk over the nested dialog's controls tells the host each; the host destroys the popup at the
// first. The walk ends there.
TEST(DropDownHost, TheWalkOverTheNestedControlsEndsWithThePopupTheHostDestroyed)
{
    DropDownScene scene;
    ASSERT_NE(scene.container, nullptr);
    ContainerHost listener;
    listener.kill = [&] { scene.DestroyPopup(); };
    scene.container->registerListener(&listener, 0);
    int heardAfter = 0;
    const Outcome outcome = Checked([&] {
        static_cast<void>(scene.container->IterateDropDownDlgControls(scene.container->GetNestedBeautyDialog()));
        heardAfter = listener.heardAfter;
    });
    EXPECT_TRUE(listener.killed);
    EXPECT_EQ(outcome.faults, 0) << outcome.firstFault;
    EXPECT_EQ(heardAfter, 0);
}

// --- The factory's combo box -----------------------------------------------------------------------

struct FaceHost : CQNPropertyChangedListener
{
    std::function<void()> kill;
    void OnPropertyChanged(CQN_Sender*, int property) override
    {
        if (property == 6 && kill)
        {
            auto once = kill;
            kill = nullptr;
            once();
        }
    }
};

// The combo box's skinned face tells its listeners that it is disabled with the combo box; the host
// deletes the combo box there. The combo box's own handling ends.
TEST(FactoryComboHost, DisablingAComboBoxWhoseFacesListenerDeletesItEndsTheHandler)
{
    const std::string folder = qntest::FreshOutputFolder("reentry_combo") + "\\";
    ASSERT_TRUE(qnstyle::WriteDefaultStylePictures(folder));
    auto* dialog = new HostDialog();
    ASSERT_TRUE(dialog->Open(WS_POPUP | WS_VISIBLE, 0));
    CQN_CreateCtrl factory;
    ASSERT_EQ(factory.Init("Dialog", dialog, 0, "", folder.c_str(), "", "", "", ""), 1);
    auto* combo = factory.CreateDefCombo("combo", new CQN_ComboBox(), 705, 0, 1, 0, 0,
                                         QNCB_OPT_CREATE | WS_VISIBLE, nullptr);
    ASSERT_NE(combo, nullptr);
    CQN_UniButton* face = combo->getButtonWnd();
    ASSERT_TRUE(face && face->m_hWnd) << "the combo box has no skinned face";
    FaceHost listener;
    bool killed = false;
    listener.kill = [&] {
        killed = true;
        delete combo;
    };
    static_cast<CQN_ControlBase*>(face)->registerListener(&listener, 0);
    const HWND window = combo->m_hWnd;
    const Outcome outcome = Checked([&] { ::EnableWindow(window, FALSE); });
    EXPECT_TRUE(killed);
    EXPECT_EQ(outcome.faults, 0) << outcome.firstFault;
    delete dialog;
    qntest::PumpLayer();
}
} // namespace
} // namespace skinnedhost
