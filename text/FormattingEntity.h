// The container entity of a markup caption: holds child entities in order and a formatter that
// arranges a source container's entities into it (the parsed caption, a block of lines, a line).
// Copies share one state. Draws by drawing its children; adds no offset of its own.
#pragma once
#include <windows.h>

#include <vector>

#include "IFormatter.h"
#include "IGraphicalEntity.h"
#include "QNGUIExport.h"

class QNGUI_API FormattingEntity : public IGraphicalEntity
{
  public:
    // With a new default formatter (left-aligned).
    FormattingEntity();
    // With the given formatter; this entity becomes its owner.
    explicit FormattingEntity(const SmartPointer<IFormatter>& formatter);
    FormattingEntity(const FormattingEntity& other);
    FormattingEntity& operator=(const FormattingEntity&) = delete;
    ~FormattingEntity() override;

    // Overrides
    void Draw(IRenderTarget& target, const POINT& offset) override;
    RECT Measure(IRenderTarget& target) override;
    RECT GetBounds() override;
    bool HitTest(const POINT& point) override;
    bool OnMouseEvent(const GraphicalEntityMouseEvent& event) override;
    void SetPosition(const POINT& position) override;
    void SetPosition(const int& x, const int& y) override;
    POINT GetPosition() override;
    int GetDescent() override { return 0; }
    bool IsContainer() override { return true; }
    bool IsLineBreak() override { return false; }
    void AddChild(const GraphicalEntityPtr& child) override;
    bool ReplaceChild(const GraphicalEntityPtr& child, unsigned index) override;
    void RemoveAllChildren() override;
    GraphicalEntityPtr GetChild(unsigned index) override;
    unsigned GetChildCount() override;
    IGraphicalEntity* GetParent() override;
    void SetParent(IGraphicalEntity* parent) override;

    // Attributes
    SmartPointer<IFormatter> GetFormatter() const;

  private:
    struct State
    {
        IGraphicalEntity* parent = nullptr;
        SmartPointer<IFormatter> formatter;
        std::vector<GraphicalEntityPtr> children;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    void ReleaseChild(const GraphicalEntityPtr& child);

    SmartPointer<State> m_state;
};
