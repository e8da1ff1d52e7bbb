// A link of a markup caption: shows its own text in its format, with a navigation target and
// colours for the normal, mouse-over and mouse-down look. A mouse event over it changes its
// colour and tells its listeners (and those of its containers): moves as mouse events, a button
// press as an action carrying the navigation target.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"
#include "SimpleString.h"

class QNGUI_API HyperLink : public SimpleString
{
  public:
    HyperLink();
    HyperLink(const HyperLink& other);

    // Overrides
    bool OnMouseEvent(const GraphicalEntityMouseEvent& event) override;
    // The format's colour also becomes the link's normal colour.
    void SetFormat(const EntityFormat& format) override;

    // Operations
    virtual void SetNavigateURL(const std::string& url);
    virtual std::string GetNavigateURL() const;
    void SetStateColors(COLORREF mouseOver, COLORREF mouseDown);

    // Attributes
    COLORREF GetNormalColor() const;
    COLORREF GetMouseOverColor() const;
    COLORREF GetMouseDownColor() const;

  private:
    struct Link
    {
        std::string target;
        COLORREF normal = RGB(0, 0, 255);
        COLORREF mouseOver = RGB(80, 120, 255);
        COLORREF mouseDown = RGB(10, 0, 130);
    };
    SmartPointer<Link> m_link;
};
