// What the point field's tests share: a field whose inner state the tests can read and whose own
// hooks record their calls, host hooks and a listener that record every call in one log, and a field
// of 200 x 100 on a host dialog with pictures of 21 x 15 in distinct colours.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IQN_PointFieldInterface.h"
#include "PickersTestSupport.h"
#include "QN_PointField.h"
#include "QN_PointFieldListener.h"

namespace pickertest
{
using Log = std::vector<std::string>;

std::string Describe(CPoint point);

class ProbeField : public CQN_PointField
{
  public:
    ProbeField(void* userData = nullptr, BackgroundDrawFn draw = nullptr, CIQN_PointFieldInterface* hooks = nullptr)
        : CQN_PointField(userData, draw, hooks)
    {
    }

    using CQN_PointField::GetNumber;
    using CQN_PointField::NextPoint;
    using CQN_PointField::PaintInfo;
    using CQN_PointField::SortbyValue;

    const QNPF_DialogPointStructure& Record(long index) const { return m_points.at(size_t(index)); }
    int Count() const { return m_nPointCount; }
    long Current() const { return m_nCurrentPoint; }
    int HitSize() const { return m_nHitSize; }
    size_t Pictures() const { return m_pictures.size(); }
    const CQN_DIB& Picture(size_t index) const { return *m_pictures.at(index); }
    SIZE HalfSize(size_t index) const { return m_halfSizes.at(index); }
    const CQN_DIB& Background() const { return m_background; }
    CSize PaintBuffer() const { return m_memBitmapSize; }

    bool DistributorFunction(long point) override
    {
        distributor.push_back(point);
        if (log)
            log->push_back("own distributor " + std::to_string(point));
        return true;
    }
    bool InspectorFunction(long point, QNPF_VALUE_POINT* proposed) override
    {
        if (log)
            log->push_back("own inspector " + std::to_string(point));
        return CQN_PointField::InspectorFunction(point, proposed) && ownAgrees;
    }
    bool BackGroundLayerPaint(CDC* dc) override { return Stage("own background", dc); }
    bool FunctionLayerPaint(CDC* dc) override { return Stage("own function", dc); }
    bool foregroundLayerPaint(CDC* dc) override { return Stage("own foreground", dc); }

    std::vector<long> distributor;
    Log* log = nullptr;
    bool ownAgrees = true;
    std::function<void(const char*, CDC*)> onStage;

  private:
    bool Stage(const char* name, CDC* dc)
    {
        if (log)
            log->push_back(name);
        if (onStage)
            onStage(name, dc);
        return false;
    }
};

// Records every hook call as a line ("changed 30,40 2"); answers the inspector as told.
class RecordingHooks : public CIQN_PointFieldInterface
{
  public:
    explicit RecordingHooks(Log& log) : m_log(log) {}

    void pointFieldForegroundDraw(CDC* dc) override;
    void pointFieldFunctionLayerDraw(void* userData, CDC* dc) override;
    void pointFieldBackgroundDraw(void* userData, CDC* dc) override;
    void pointFieldPointDrawn(long number, CPoint position, CDC* dc) override;
    bool pointFieldInspector(long point, A_POINT* proposed) override;
    bool pointFieldDistributorFunction(long point) override;
    void pointFieldLButtonDown(UINT flags, CPoint position, int point) override;
    void pointFieldRButtonDown(UINT flags, CPoint position, int point) override;
    void pointFieldLButtonUp(UINT flags, CPoint position) override;
    void pointFieldChanged(CPoint position, long point) override;

    bool agrees = true;
    bool recordDrawing = true;
    std::function<void(const char*, CDC*)> onStage;

  private:
    void Stage(const char* name, CDC* dc);
    Log& m_log;
};

// The same for the listener interface, with a prefix "listener ".
class RecordingListener : public CQN_PointFieldListener
{
  public:
    explicit RecordingListener(Log& log) : m_log(log) {}

    void qnpfLButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point) override;
    void qnpfRButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point) override;
    void qnpfLButtonUp(CQN_Sender* sender, UINT flags, CPoint position) override;
    void qnpfChanged(CQN_Sender* sender, CPoint position, long point) override;
    void qnpfPointDrawn(CQN_Sender* sender, long number, CPoint position, CDC* dc) override;
    void qnpfForegroundDraw(CQN_Sender* sender, CDC* dc) override;
    void qnpfBackgroundDraw(CQN_Sender* sender, CDC* dc) override;
    bool qnpfInspector(CQN_Sender* sender, long point, QNPF_VALUE_POINT* proposed) override;
    bool qnpfDistributorFunction(CQN_Sender* sender, long point) override;
    void qnpfFunctionLayerDraw(CQN_Sender* sender, CDC* dc) override;

    bool agrees = true;
    bool recordDrawing = true;
    void* lastSender = nullptr;
    int lastId = -1;
    std::function<void(const std::string&)> during; // runs inside every input callback
    std::function<void(const char*, CDC*)> onStage;
    std::function<void(QNPF_VALUE_POINT*)> changeProposal;

  private:
    void Record(CQN_Sender* sender, const std::string& line);
    void Stage(CQN_Sender* sender, const char* name, CDC* dc);
    Log& m_log;
};

// Point pictures: 21 x 15, one colour per type.
constexpr COLORREF kTypeColors[] = {RGB(220, 40, 40), RGB(40, 200, 60), RGB(50, 80, 230)};
constexpr COLORREF kFieldBackground = RGB(20, 30, 40);

// A field of 200 x 100 at (10, 10) of a host dialog, initialised over its own client area (axes
// 0..200 and 0..100, so a value is a pixel with y counted upwards), with the three pictures.
class FieldFixture : public ::testing::Test
{
  protected:
    FieldFixture() = default;

    // Creates the field; the user data is the host dialog's handle unless told otherwise.
    void MakeField(long flags = 0, long alpha = -1, bool withHooks = true, bool hostAsUserData = true);
    // Adds a point of the type at a pixel (its value is the pixel with y counted upwards).
    int AddAt(long type, int x, int y, long flags = 0, float z = 0.f);
    // The field's pixel of a point.
    CPoint PixelOf(long index);
    // Messages straight to the field (client coordinates).
    void Press(CPoint at, UINT flags = MK_LBUTTON);
    void MoveTo(CPoint at, UINT flags = MK_LBUTTON);
    void Release(CPoint at, UINT flags = 0);

    HostDialog host;
    Log log;
    RecordingHooks hooks{log};
    RecordingListener listener{log};
    std::unique_ptr<ProbeField> field;
    CQN_DIB pictures[3];
};
} // namespace pickertest
