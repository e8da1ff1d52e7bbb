// CQN_ControlBase: the observable state every skinned control shares, window or not (the controls on
// CQN_SimpleControl, the input controls, the skinned dialog). Twenty properties, each bound to a
// virtual getter and (but for two) a virtual setter; the base keeps their values in a small control
// data block it owns, and derived controls override accessors to answer from their window or their
// drawer instead.
//
// Notification: stored changes are announced to the CQNPropertyChangedListeners of the first base
// (normally the control's drawer) with a property id (QNPROPERTY_*). Of the base's own setters only
// setState announces anything (id 6, only when the value differs, after the store; the sender is the
// control base object with id 0); the window base adds ids 7, 8, 10, 13 and 19, the value controls
// 20 to 23. The base setters of alpha, colours, text, text offset, text format and rotation store
// nothing.
//
// Notify id: the id a control reports under to its parent (tool-tip requests). It starts at -1 and
// follows the control id the first time that is set or the control is initialised, unless it was set
// explicitly (composites make inner controls report under their own id).
//
// Without a data block (its allocation failed) a control still works: the block's getters answer
// their "no block" values (-1 ids, enabled and initialised 1, zeros and empty texts otherwise) and
// its setters do nothing.
//
// The drawing manager of a memory-drawn dialog reads a control through IQNMemoryRCDrawerControl,
// which answers from the Visibility, IsEnabled, Position, Size and Alpha properties.
//
// Copying is refused: every control is also a window object, and a copy would share the data block.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afx.h>

#include "IQNMemoryRCDrawerControl.h"
#include "Property.h"
#include "QNGUIExport.h"
#include "QNLegacyIniFileSupport.h"
#include "QNPoint.h"
#include "QNPropertyChangedListenerAccu.h"
#include "QNRect.h"
#include "QNSize.h"
#include "RGBAColor.h"

// Whether a control shows; the window base answers from its window.
enum EVisibility : int
{
    eVisible = 0,
    eHidden = 1,
};

// Property ids of property-changed notifications; no others are sent.
constexpr int QNPROPERTY_STATE = 6;
constexpr int QNPROPERTY_POSITION = 7;  // the window moved
constexpr int QNPROPERTY_SIZE = 8;      // the window was resized
constexpr int QNPROPERTY_VISIBILITY = 10; // shown or hidden
constexpr int QNPROPERTY_TEXT = 13;
constexpr int QNPROPERTY_ENABLED = 19;
constexpr int QNPROPERTY_VALUE = 20;
constexpr int QNPROPERTY_DEFAULTVALUE = 21;
constexpr int QNPROPERTY_MINIMUM = 22;
constexpr int QNPROPERTY_MAXIMUM = 23;

// Bits of the State property that the controls share; each control says which it sets.
constexpr unsigned int QNSTATE_ENABLED = 0x01; // the state of a fresh control
constexpr unsigned int QNSTATE_PRESSED = 0x02;
constexpr unsigned int QNSTATE_MOUSEOVER = 0x04;
constexpr unsigned int QNSTATE_LBUTTONHELD = 0x08; // the control holds the mouse after a left press
constexpr unsigned int QNSTATE_RBUTTONHELD = 0x10; // ... after a right press
constexpr unsigned int QNSTATE_CHECKED = 0x40;
constexpr unsigned int QNSTATE_TEXTCHANGED = 0x80;
constexpr unsigned int QNSTATE_ACTIVE = 0x200; // labels
constexpr unsigned int QNSTATE_FROZEN = 0x400; // no tool-tip requests, no invalidation

// The control data block: where the base accessors keep their values.
struct tagsQNControlData
{
    int initialized = 0;
    int enabled = 1;            // for controls without a window
    unsigned int ctrlId = 0xFFFFFFFFu;
    int notifyId = -1;          // follows ctrlId while -1
    CString tooltipText;
    unsigned int flags = 0;     // the control's QN*_ behaviour flags
    unsigned int extendedFlags = 0; // its QN*_XFLG_ flags
    unsigned int style = 0;
    unsigned int state = QNSTATE_ENABLED;
    CQNPoint<int> position;
    CQNSize<int> size;
    CQNRect<int> margin;
    EVisibility visibility = eVisible;
};

class QNGUI_API CQN_ControlBase : public CQNPropertyChangedListenerAccu,
                                  public CQNLegacyIniFileSupport,
                                  public IQNMemoryRCDrawerControl
{
  public:
    CQN_ControlBase();
    CQN_ControlBase(const CQN_ControlBase&) = delete;
    CQN_ControlBase& operator=(const CQN_ControlBase&) = delete;
    ~CQN_ControlBase() override;

    // Attributes
    conceptual::Property<CQN_ControlBase, unsigned int> CtrlID;
    conceptual::Property<CQN_ControlBase, int, conceptual::PropertyReadOnly> IsInitialized;
    conceptual::Property<CQN_ControlBase, int> IsEnabled;
    conceptual::Property<CQN_ControlBase, CString> TooltipText;
    conceptual::Property<CQN_ControlBase, unsigned int> ExtendedFlags;
    conceptual::Property<CQN_ControlBase, unsigned int> Flags;
    conceptual::Property<CQN_ControlBase, unsigned int> Style;
    conceptual::Property<CQN_ControlBase, unsigned int> State;
    conceptual::Property<CQN_ControlBase, CQNPoint<int>> Position;
    conceptual::Property<CQN_ControlBase, CQNRect<int>> Margin;
    conceptual::Property<CQN_ControlBase, CQNSize<int>> Size;
    conceptual::Property<CQN_ControlBase, bool, conceptual::PropertyReadOnly> IsVisualRepresentationValid;
    conceptual::Property<CQN_ControlBase, EVisibility> Visibility;
    conceptual::Property<CQN_ControlBase, unsigned char> Alpha;
    conceptual::Property<CQN_ControlBase, RGBAColor<short>> BackgroundColor;
    conceptual::Property<CQN_ControlBase, CString> Text;
    conceptual::Property<CQN_ControlBase, RGBAColor<short>> TextColor;
    conceptual::Property<CQN_ControlBase, CQNRect<int>> TextOffset;
    conceptual::Property<CQN_ControlBase, unsigned int> TextFormat;
    conceptual::Property<CQN_ControlBase, int> TextRotation;

    // -1 without a data block.
    int GetNotifyCtrlID() const;
    void SetNotifyCtrlID(int id);

    // Operations
    // When the object is also a window with a handle: invalidate, erase and repaint it now. The
    // argument is not used.
    virtual void InvalidateCtrl(int reserved);

    virtual EVisibility getVisibility();
    virtual void setVisibility(EVisibility visibility);
    virtual int getIsEnabled();
    virtual void setIsEnabled(int enabled);
    // Marks the control initialised and gives the notify id the control id when it is still -1.
    // Creation calls it last; controls override it to finish their set-up and call it first.
    virtual void OnControlInitialized();
    virtual unsigned int getCtrlID();
    // Also sets the notify id when that is still -1.
    virtual void setCtrlID(unsigned int id);
    virtual int getIsInitialized();
    virtual CString getTooltipText();
    virtual void setTooltipText(CString text);
    virtual unsigned int getFlags();
    virtual void setFlags(unsigned int flags);
    virtual unsigned int getExtendedFlags();
    virtual void setExtendedFlags(unsigned int flags);
    virtual unsigned int getStyle();
    virtual void setStyle(unsigned int style);
    virtual unsigned int getState();
    // Stores, then announces QNPROPERTY_STATE; nothing when the state does not change.
    virtual void setState(unsigned int state);
    virtual CQNPoint<int> getPosition();
    virtual void setPosition(CQNPoint<int> position);
    virtual CQNSize<int> getSize();
    virtual void setSize(CQNSize<int> size);
    virtual CQNRect<int> getMargin();
    virtual void setMargin(CQNRect<int> margin);
    // True in the base; controls with a drawer answer from it.
    virtual bool getIsVisualRepresentationValid();
    // The appearance accessors answer constants in the base and their setters store nothing: the
    // controls with a drawer keep these values there.
    virtual unsigned char getAlpha();
    virtual void setAlpha(unsigned char alpha);
    virtual RGBAColor<short> getBackgroundColor();
    virtual void setBackgroundColor(RGBAColor<short> color);
    virtual CString getText();
    virtual void setText(CString text);
    virtual RGBAColor<short> getTextColor();
    virtual void setTextColor(RGBAColor<short> color);
    virtual CQNRect<int> getTextOffset();
    virtual void setTextOffset(CQNRect<int> offset);
    virtual unsigned int getTextFormat();
    virtual void setTextFormat(unsigned int format);
    virtual int getTextRotation();
    virtual void setTextRotation(int rotation);

    // Overrides
    // IQNMemoryRCDrawerControl, from the properties.
    int GetDrawerVisibility() override;
    int GetDrawerIsEnabled() override;
    CQNPoint<int> GetDrawerPosition() override;
    CQNSize<int> GetDrawerSize() override;
    unsigned char GetDrawerAlpha() override;

  protected:
    // Implementation
    // The data block; null when it could not be allocated.
    tagsQNControlData* GetControlData() const { return m_pControlData; }
    // Sets or clears bits of the state as setState does. The state's property listeners may be the
    // host's, which may take the control away: answers whether the caller may go on.
    CQNGoesOn SetStateBits(unsigned int bits, bool on);

  private:
    CQNGoesOn StoreState(unsigned int state);

    CQN_ControlBase* m_pOwner; // every property reaches its accessors through it
    tagsQNControlData* m_pControlData;
};
