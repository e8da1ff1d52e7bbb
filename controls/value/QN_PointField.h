// CQN_PointField: a field of points drawn as small pictures that the user drags with the mouse (or
// a joystick) inside two axis ranges of doubles: the nodes of an envelope, an XY controller. Owns its
// points, its pictures (point type n is drawn with picture n - 1), a background picture, a clip
// region and the GDI objects of its memory drawing; the host hook interface and the user data stay
// the host's.
//
// User data: the constructor's first argument is handed to the background-draw callback and the
// host hooks as it is, and is also read as the handle of the host window that receives the right-
// press message (QNWM_POINTFIELD_RBUTTON), which goes there only while that handle names a window.
// Hosts that want the message pass their window handle there.
//
// Messages handled besides the window base's: WM_PAINT and WM_PRINTCLIENT (one path), WM_SIZE and
// WM_TIMER (nothing), WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK (with
// QNPF_ENABLE_LEFTDBCLICK), WM_RBUTTONDOWN (with QNPF_ENABLE_RIGHTCLICK), WM_CAPTURECHANGED,
// WM_DESTROY, QNWM_MOUSEWHEEL_REFLECT (answers 1), MM_JOY1MOVE, MM_JOY1BUTTONDOWN and
// MM_JOY1BUTTONUP (answer 1; the host captures the joystick for the field's window, the field opens
// none).
// Notifications: the host hooks first, then the CQN_PointFieldListeners (see CQN_PointFieldListenerAccu);
// QNWM_POINTFIELD_POINT to the field's first ancestor that is not a child window (sent during drag
// steps, posted otherwise) and QNWM_POINTFIELD_RBUTTON (posted); QNPF_DISABLE_MESSAGES keeps both
// back. Hooks, listeners and the sent message may delete the field or destroy its window; the
// handlers then neither touch it nor tell anyone more, and the posted messages go out only after the
// hooks and listeners kept the field.
// Hit test: FindPoint moves the mouse cursor onto the point it hits, unless a joystick action runs.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <mmsystem.h>
#include <vector>

#include "IQN_PointFieldInterface.h"
#include "QNDCLayer.h"
#include "QNGUIExport.h"
#include "QNPointFieldTypes.h"
#include "QN_DIB.h"
#include "QN_PointFieldListenerAccu.h"
#include "QN_SimpleControl.h"
#include "detail/PointFieldGeometry.h"

class QNGUI_API CQN_PointField : public CQN_SimpleControl, public CQN_PointFieldListenerAccu
{
    DECLARE_DYNAMIC(CQN_PointField)

  public:
    using BackgroundDrawFn = void (*)(void* userData, CDC* dc);

    CQN_PointField();
    CQN_PointField(void* userData, BackgroundDrawFn backgroundDraw, CIQN_PointFieldInterface* hooks);
    ~CQN_PointField() override;

    // Operations: creation and set-up
    // Subclasses or creates the window and applies the record's bits in order: move, Init, background
    // picture, clip region, pictures, draggable region. 0 when parent or record is missing or the
    // window cannot be subclassed or created. The field is not told that it is initialised.
    int CreateDefaultPointField(CWnd* parent, UINT id, tagsQNPFInitProperties* record);
    // drawRect in screen coordinates becomes the draw rectangle (and the blending rectangle and
    // draggable region); the axis maxima become its width and height. alpha -1 stands for 255.
    void Init(CRect drawRect, long reserved, long flags, long alpha);
    // With the placement window's screen rectangle; nothing for null.
    void Init(CWnd* placement, long reserved, long flags, long alpha);
    // The y type must be 1 for values to map to pixels; the x type and the flags have no effect.
    void SetAxesX(double minimum, double maximum, long type, bool flag);
    void SetAxesY(double minimum, double maximum, long type, bool flag);
    // A new draw rectangle in screen coordinates; the window takes its size without moving.
    void Resize(RECT* screenRect);
    // The background becomes a copy of part of image (the whole image without a part). False for a
    // null image or a part outside it, which leaves the field without a background picture.
    bool setBackgroundImage(CQN_DIB* image, RECT* part);
    void setClippingRegion(int left, int top, int right, int bottom);
    void setDraggableRegion(RECT* region);
    RECT* getDraggableRegion();
    RECT getDrawRect() const;
    void setInverseDraw(bool inverse);
    // The colour behind everything; the control's BackgroundColor property is the same colour.
    void setBackgroundColor(UINT color);
    UINT getBackgroundColor() const;
    RGBAColor<short> getBackgroundColor() override;
    void setBackgroundColor(RGBAColor<short> color) override;
    bool isJoystickAction() const;
    void activate(UINT state, CWnd* other, int minimized);

    // Operations: pictures (point type n is drawn with picture n - 1)
    // Bitmap resources of the module chain, in order; 0 is skipped; the first that cannot be loaded
    // ends the list.
    void InitPictures(long* resourceIds, long count);
    // Copies of the array's pictures, each cut to the first one's size (and to its own); false for a
    // null array.
    bool InitPictures(CQN_DIB* pictures, long count);
    // The same over picture pointers; null pointers are skipped.
    bool InitPictures(CQN_DIB** pictures, long count);
    // A copy of image replaces the picture at index; the hit size stays.
    bool changePictureForType(UINT index, CQN_DIB* image);

    // Operations: points (an index outside 0 .. count - 1 changes nothing and reads 0). The point
    // flags share their names with the control's Flags accessors, which take no index.
    using CQN_ControlBase::getFlags;
    using CQN_ControlBase::setFlags;
    int AddPoint(long type, QNPF_VALUE_POINT* value, long flags, float z);
    void SetPoint(long index, QNPF_VALUE_POINT* value);
    QNPF_VALUE_POINT GetPoint(long index);
    QNPF_VALUE_POINT operator[](long index);
    void SetDefaultPosition(long index, QNPF_VALUE_POINT* value);
    float getValue(UINT index, UINT which);
    void setValue(float value, UINT index, UINT which);
    void HiddenPoint(long index, bool hidden);
    bool Hidden(long index);
    void setFlags(long index, long bits);
    void addFlags(long index, long bits);
    void removeFlags(long index, long bits);
    long getFlags(long index);
    void setBallDraggable(UINT index, bool draggable);
    void setBallDraggableByJoystick(UINT index, bool draggable);
    void setPriority(UINT index, UINT priority);
    UINT getPriority(UINT index);
    void changeZValue(UINT index, float z);
    void changeType(UINT index, UINT type);
    void SetMouseWheel(long index, long sum);
    long GetMouseWheel_zDeltaAdd(long index);
    // Texts are cut to 63 characters; null is empty.
    void SetInfoText(long index, const char* text1, const char* text2, const char* text3, DWORD backgroundColor,
                     DWORD textColor);
    void SetInfoValues(long index, double first, double second);
    void SetInfoValues(long index, const char* first, const char* second);
    bool SetPointToActualPoint(long index, long mask, bool enable);

    // Operations: mapping and hit test
    POINT ValueToPixel(QNPF_VALUE_POINT* value);
    QNPF_VALUE_POINT PixelToValue(POINT* pixel);
    // The point under pt (client coordinates), which becomes the current point; -1 for none. On a hit
    // the cursor moves onto the point and pt receives its screen position, unless a joystick action
    // runs.
    long FindPoint(POINT* pt);
    // Asks the listeners, the host hooks and InspectorFunction; true only when all three agree and the
    // field is still there.
    bool inspect(long point, QNPF_VALUE_POINT* proposed);

    // Operations: painting and layers
    // Answers whether the caller may go on: the hooks and listeners hear of every point drawn.
    CQNGoesOn PaintAll(CDC* dc);
    // The base layer of type 1, 2, 4, 8 or 16 with the multi-layer model; null otherwise.
    CQNDCLayer* getLayer(long type);
    void setCustomLayer(long type, CQNDCLayer& layer);
    void deleteCustomLayer(long type);
    void setAlphaForLayer(long type, BYTE alpha);
    // The first argument has no effect: the background layer always comes first.
    void setLayerOrder(long first, long second, long third, long fourth, long fifth);
    RECT getBlendingRect() const;
    void setBlendingRect(RECT& rect);
    // Composes the layers onto dc, or the window's own DC for null; only with the multi-layer model.
    void silentRefresh(CDC* dc);

    // Overrides (hooks for derived classes)
    virtual bool foregroundLayerPaint(CDC* dc);
    virtual bool BackGroundLayerPaint(CDC* dc);
    virtual bool FunctionLayerPaint(CDC* dc);
    virtual bool InspectorFunction(long point, QNPF_VALUE_POINT* proposed);
    // -1 when the left button goes down, -2 when it goes up or the capture is lost, the point index
    // after each accepted drag step, joystick step and double-click reset.
    virtual bool DistributorFunction(long point);

  protected:
    virtual bool PaintInfo(CDC* dc);

    // Implementation
    // The rank of the point in ascending (x, y) order among all points.
    long SortbyValue(long index);
    // The nearest visible point after (forward) or before the point in (x, y) order; -1 for none.
    long NextPoint(long index, bool forward);
    // The point count for 0 with points, else -1.
    long GetNumber(long n);
    void drawJoyCross(CDC* dc);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* newCapture);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnJoyButton1Down(WPARAM buttons, LPARAM position);
    afx_msg LRESULT OnJoyButton1Up(WPARAM buttons, LPARAM position);
    afx_msg LRESULT OnJoy1Move(WPARAM buttons, LPARAM position);
    afx_msg LRESULT OnMouseWheelReflect(WPARAM delta, LPARAM flags);
    DECLARE_MESSAGE_MAP()

    enum : int
    {
        LayerCount = 5,
    };

    bool IsValid(long index) const { return index >= 0 && index < m_nPointCount; }
    QNPF_DialogPointStructure* At(long index);
    // The picture of a point's type; null when the type names none.
    CQN_DIB* PictureOf(const QNPF_DialogPointStructure& point) const;
    void AppendPicture(std::unique_ptr<CQN_DIB> picture, bool setsHitSize);
    BYTE FieldAlpha() const;
    bool IsMultiLayer() const { return (m_lFlags & QNPF_USE_MULTI_LAYER_MODEL) != 0; }
    CQN_Sender MakeSender();
    void ClearInfoRequests();
    void InvalidateField();
    // The window the point messages go to; null without one.
    HWND ParentOwner() const;
    // QNWM_POINTFIELD_POINT, sent or posted; answers whether the caller may go on.
    CQNGoesOn TellParentOwner(long point, bool send);
    // Host hooks, then listeners; answers whether the caller may go on.
    CQNGoesOn NotifyPointChanged(CPoint position, long point);
    bool NotifyDistributor(long point);
    // A drag or joystick step of the current point toward value; answers whether the caller may go on.
    CQNGoesOn MoveCurrentPoint(QNPF_VALUE_POINT value, bool ownDistributorFirst);
    bool ReadJoystickRange();
    QNPF_VALUE_POINT JoystickValue() const;
    bool initializeJoystick();
    void shutdownJoystick();
    void sortByZ(std::vector<QNPF_DialogPointStructure*>& points);

    // The field's state; derived classes read it.

    // Painting (QN_PointFieldPainting.cpp)
    void PaintTo(CDC* target);
    // Makes the memory DC and a bitmap for the part of the field target can show; false when there
    // is none (nothing of the field shows).
    bool EnsureMemoryDrawing(CDC* target);
    void TakeLayer(long type);
    void ClearWorkingSurface();
    int LayerIndex(long type) const;
    void PutLayer(CQNDCLayer& composite, CQNDCLayer& layer);

    // Hooks
    void* m_pUserData;
    BackgroundDrawFn m_pBackgroundDraw;
    CIQN_PointFieldInterface* m_pHooks;

    // Points
    std::vector<QNPF_DialogPointStructure> m_points;
    int m_nPointCount;
    long m_nCurrentPoint;
    qngui::value::detail::SPointFieldAxis m_axisX;
    qngui::value::detail::SPointFieldAxis m_axisY;

    // Rectangles
    CRect m_rcDraw;      // client coordinates: what the axes map to
    CRect m_rcWindow;    // screen coordinates at Init: the size of the memory bitmap
    CRect m_rcBlending;  // where composed results go
    CRect m_rcDraggable; // drags stay inside

    long m_lFlags;
    bool m_bShowInfo;
    bool m_bRightClick;
    long m_lAlpha; // -1 until Init
    int m_nHitSize;

    std::vector<std::unique_ptr<CQN_DIB>> m_pictures;
    std::vector<SIZE> m_halfSizes;

    COLORREF m_crBackground;
    CQN_DIB m_background;
    std::unique_ptr<CRgn> m_pClipRegion;
    bool m_bInverseDraw;
    COLORREF m_crInfoBackground;
    COLORREF m_crInfoText;

    // Multi-layer model
    CQNDCLayer m_baseLayers[LayerCount];
    CQNDCLayer m_customLayers[LayerCount];
    long m_lCustomLayerBits;
    BYTE m_layerAlpha[LayerCount];
    long m_layerOrder[LayerCount];

    // Joystick
    JOYCAPSA m_joyCaps;
    bool m_bJoyRangeRead;
    POINT m_ptJoyRaw;
    float m_fJoyX;
    float m_fJoyY;
    bool m_bJoystickInitialized;
    bool m_bJoystickAction;

    bool m_bWin9x;
    bool m_bReleasingCapture; // our own release at the end of a drag

    // Memory drawing, made at the first paint. The bitmap holds the part m_memBitmapArea (client
    // coordinates) of the field's area: what the last paint's DC could show of it.
    CDC m_memDC;
    CBitmap m_memBitmap;
    CSize m_memBitmapSize;
    CRect m_memBitmapArea;
    CFont m_font;
    CBrush m_brush;
    CPen m_pen;
    bool m_bMemoryDrawingCreated;
};
