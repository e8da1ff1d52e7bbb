// A piece of text of a markup caption (a word) with its own format. Measured once after each
// change of text or format; copies share one state. A string given its text only through the
// constructor is never measured and keeps the size 0 by 0, so the layout leaves it out.
#pragma once
#include <windows.h>

#include <string>

#include "EntityFormat.h"
#include "IGraphicalEntity.h"
#include "QNGUIExport.h"

class QNGUI_API SimpleString : public IGraphicalEntity
{
  public:
    SimpleString();
    explicit SimpleString(const std::string& text);
    SimpleString(const std::string& text, const EntityFormat& format);
    SimpleString(const SimpleString& other);
    SimpleString& operator=(const SimpleString&) = delete;
    ~SimpleString() override;

    // Overrides
    void Draw(IRenderTarget& target, const POINT& offset) override;
    RECT Measure(IRenderTarget& target) override;
    RECT GetBounds() override;
    bool HitTest(const POINT& point) override;
    bool OnMouseEvent(const GraphicalEntityMouseEvent& event) override;
    void SetPosition(const POINT& position) override;
    void SetPosition(const int& x, const int& y) override;
    POINT GetPosition() override;
    int GetDescent() override;
    IGraphicalEntity* GetParent() override;
    void SetParent(IGraphicalEntity* parent) override;

    // Operations
    virtual void SetFormat(const EntityFormat& format);
    virtual EntityFormat GetFormat() const;
    virtual void SetText(const std::string& text);
    std::string GetText() const;
    bool NeedsMeasuring() const;
    // Replaces every occurrence; inserted text is not searched again.
    void ReplaceAll(const std::string& from, const std::string& to);
    void RemoveTabs();
    void RemoveNewlines();

  protected:
    // Sets the text without marking the string for measuring.
    void InitText(const std::string& text);

  private:
    struct State
    {
        IGraphicalEntity* parent = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int descent = 0;
        EntityFormat format;
        std::string text;
        bool needsMeasuring = false;
    };
    SmartPointer<State> m_state;
};
