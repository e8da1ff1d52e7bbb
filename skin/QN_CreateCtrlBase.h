// CQN_CreateCtrlBase: the control factory. A host builds skinned controls in code with it, without
// template or dialog files: each CreateDef<Kind> makes (or takes) a control, fills a zeroed
// init-property record from an optional record, the given words and the kind's style hook
// (Def<Kind>Type, virtual: a derived factory supplies numbered styles), can take the position from
// a legacy style INI file, and calls the control's create-default function.
//
// Ownership: the factory owns its eight images, its references to the shared pictures they show
// (given back to the picture list on the next Init and at destruction) and its own INI reader.
// A control the factory makes belongs to the skinned dialog it was registered with and is deleted
// with it, also when its creation failed; a control the caller gives stays the caller's. Records
// the style hooks fill may point at the factory's images and style, so the factory outlives the
// create-default calls that read them (controls keep copies of what they read).
//
// Factory flags: 0x1 switches creation off; 0x2 takes positions from the style file; 0x8 shows
// errors in a message box; 0x20 keeps loaded pictures in the picture list after their last user;
// 0x40 reads the style file through the platform's profile functions instead of an own reader;
// 0x80 is 0x2 and lets MoveWindowToIniPosition move windows.
// Messages: none handled; a missing picture may show a modal box (flag 0x8). Thread: the UI thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNLegacyIniFileSupport.h"
#include "QN_DIB.h"

class CQNIniFileReader;
class CQN_BeautyDialog;
class CQN_ColorFrame;
class CQN_ComboBox;
class CQN_Edit;
class CQN_Fader;
class CQN_PeakMeterCtrl;
class CQN_PointField;
class CQN_Static;
class CQN_UniButton;
struct tagsQNBDLGInitProperties;
struct tagsQNBInitProperties;
struct tagsQNCBInitProperties;
struct tagsQNCOLFInitProperties;
struct tagsQNEInitProperties;
struct tagsQNFInitProperties;
struct tagsQNPFInitProperties;
struct tagsQNPMInitProperties;
struct tagsQNSInitProperties;
struct tagsQNSPInitProperties;

// Factory flags.
constexpr unsigned long QNCC_FLG_NOCREATION = 0x1;
constexpr unsigned long QNCC_FLG_INIPOSITIONS = 0x2;
constexpr unsigned long QNCC_FLG_SHOWERRORS = 0x8;
constexpr unsigned long QNCC_FLG_KEEPPICTURES = 0x20;
constexpr unsigned long QNCC_FLG_PROFILEFUNCTIONS = 0x40;
constexpr unsigned long QNCC_FLG_MOVEWINDOWS = 0x80;

class QNGUI_API CQN_CreateCtrlBase : public CObject, public CQNLegacyIniFileSupport
{
    DECLARE_DYNAMIC(CQN_CreateCtrlBase)

  public:
    // The eight images, in the order Init loads them.
    enum EImage : int
    {
        ImageControlDefault,
        ImageControlPressed,
        ImageControlDisabled,
        ImageControlHighlighted,
        ImageDialogDefault,
        ImageDialogPressed,
        ImageDialogDisabled,
        ImageDialogHighlighted,
        ImageCount
    };
    // Bytes the dialog name, a section or a key may take, terminator included.
    static const size_t kNameSize = 512;

    CQN_CreateCtrlBase();
    ~CQN_CreateCtrlBase() override;
    CQN_CreateCtrlBase(const CQN_CreateCtrlBase&) = delete;
    CQN_CreateCtrlBase& operator=(const CQN_CreateCtrlBase&) = delete;

    // Operations: set-up
    // Stores parent and flags, opens the style file (folder + iniFile) with section dialogName and
    // loads the eight pictures by their keys, else the default names. 0 for a null parent or a
    // required picture (one with a default name) that does not load; later pictures are then not
    // loaded.
    int Init(const char* dialogName, CWnd* parent, unsigned long factoryFlags, const char* fallbackSection,
             const char* iniFile, const char* folder, const char* controlDefault, const char* controlPressed,
             const char* controlDisabled, const char* controlHighlighted, const char* dialogDefault,
             const char* dialogPressed, const char* dialogDisabled, const char* dialogHighlighted);
    // false for null.
    bool SetParentDialog(CWnd* parent);
    CWnd* GetParentDialog() const { return m_pParent; }
    unsigned long GetFactoryFlags() const { return m_dwFlags; }
    // With flag 0x8 an OK box with the four texts joined; otherwise nothing.
    void DisplayErrorMessage(const char* text1, const char* text2, const char* text3, const char* text4);
    // Gives the shared pictures back to the picture list; the images are emptied first.
    void DisposeDIBs();
    // A plain child of the parent (kind 1 a static, 2 an edit, 3 a combo box, else a plain window)
    // left without an object, for a control to subclass later. 1 on success.
    int CreateTempWnd(WORD kind, DWORD style, CRect rect, UINT id);
    // With flag 0x80: moves the window to the rectangle stored under the name's key in the dialog
    // section; false without the flag, window or key.
    bool MoveWindowToIniPosition(CWnd* window, const char* name, UINT swpFlags);

    // Positions from the style file (flags 0x2 or 0x80): the rectangle under the name's key in the
    // dialog section and the record's MOVEWINDOW bit. Nothing for a null record or a missing key.
    void LoadDefDialogProps(const char* name, tagsQNBDLGInitProperties* record);
    void LoadDefButtonProps(const char* name, tagsQNBInitProperties* record);
    void LoadDefStaticProps(const char* name, tagsQNSInitProperties* record);
    void LoadDefComboProps(const char* name, tagsQNCBInitProperties* record);
    void LoadDefPointFieldProps(const char* name, tagsQNPFInitProperties* record);

    // Operations: creation. Each answers the control, or null when creation is off, there is no
    // parent, a new control is needed and the parent is not a skinned dialog, or the control's
    // create-default function fails.
    CQN_BeautyDialog* CreateDefDialog(const char* name, CQN_BeautyDialog* dialog, unsigned int style,
                                      unsigned long dialogFlags, unsigned long ignored, unsigned long options,
                                      const tagsQNBDLGInitProperties* record);
    CQN_ColorFrame* CreateDefFrame(const char* name, CQN_ColorFrame* control, UINT id, unsigned int style,
                                   unsigned long flags, unsigned long ignored, unsigned long options,
                                   const tagsQNCOLFInitProperties* record);
    CQN_Static* CreateDefStatic(const char* name, CQN_Static* control, UINT id, unsigned int style, unsigned long flags,
                                unsigned long ignored, unsigned long options, const tagsQNSInitProperties* record);
    CQN_Fader* CreateDefFader(const char* name, CQN_Fader* control, UINT id, unsigned int style, unsigned long flags,
                              unsigned long secondFlags, unsigned long options, const tagsQNFInitProperties* record);
    CQN_Edit* CreateDefEdit(const char* name, CQN_Edit* control, UINT id, unsigned int style, unsigned long flags,
                            unsigned long extendedFlags, unsigned long options, const tagsQNEInitProperties* record);
    CQN_PeakMeterCtrl* CreateDefPeak(const char* name, CQN_PeakMeterCtrl* control, UINT id, unsigned int style,
                                     unsigned long flags, unsigned long ignored, unsigned long options,
                                     const tagsQNPMInitProperties* record);
    // The value goes into the face button's id field of the record.
    CQN_ComboBox* CreateDefCombo(const char* name, CQN_ComboBox* control, UINT id, long value, unsigned int style,
                                 unsigned long flags, unsigned long ignored, unsigned long options,
                                 const tagsQNCBInitProperties* record);
    CQN_PointField* CreateDefPointField(const char* name, CQN_PointField* control, UINT id, unsigned int style,
                                        unsigned long flags, unsigned long ignored, unsigned long options,
                                        const tagsQNPFInitProperties* record);
    CQN_UniButton* CreateDefButton(const char* name, CQN_UniButton* control, UINT id, unsigned int style,
                                   unsigned long flags, unsigned long extendedFlags, unsigned long options,
                                   const tagsQNBInitProperties* record);

    // Overrides: the style hooks. Each fills a record by style number and answers 1; the base has
    // no styles and answers 0, changing nothing.
    virtual int DefDialogType(unsigned int style, tagsQNBDLGInitProperties* record);
    virtual int DefFrameType(unsigned int style, tagsQNCOLFInitProperties* record);
    virtual int DefStaticType(unsigned int style, tagsQNSInitProperties* record);
    virtual int DefButtonType(unsigned int style, tagsQNBInitProperties* record);
    virtual int DefFaderType(unsigned int style, tagsQNFInitProperties* record);
    virtual int DefEditType(unsigned int style, tagsQNEInitProperties* record);
    virtual int DefComboType(unsigned int style, tagsQNCBInitProperties* record);
    virtual int DefPeakType(unsigned int style, tagsQNPMInitProperties* record);
    virtual int DefPointFieldType(unsigned int style, tagsQNPFInitProperties* record);
    virtual int DefSpinButtonType(unsigned int style, tagsQNSPInitProperties* record);
    // The style file's section of a dialog (its name); writes at most kNameSize bytes.
    virtual void GetDialogSection(char* out, const char* name);
    // A control's key: its name followed by the suffix; writes at most kNameSize bytes.
    virtual void GetPropertyKey(char* out, const char* name, const char* suffix);

  protected:
    // Implementation
    CQN_DIB* GetImage(EImage image) { return &m_images[image]; }
    const char* GetDialogName() const { return m_szDialogName; }
    const char* GetFolder() const { return m_szFolder; }
    bool IsCreationOff() const { return !m_pParent || (m_dwFlags & QNCC_FLG_NOCREATION) != 0; }
    // The rectangle under the name's key in the dialog section, when positions come from the file.
    bool ReadIniPosition(const char* name, CRect* rect);
    // The new control's owner: the parent as a skinned dialog, or null.
    CQN_BeautyDialog* ParentAsSkinnedDialog() const;

  private:
    CQN_DIB m_images[ImageCount];
    CQN_DIB* m_pShared[ImageCount];
    CWnd* m_pParent;
    unsigned long m_dwFlags;
    char m_szDialogName[kNameSize];
    char m_szFolder[MAX_PATH];
    std::unique_ptr<CQNIniFileReader> m_pReader;
};
