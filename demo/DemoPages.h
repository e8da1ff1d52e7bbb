// The demo host's pages: each page opens one top-level window that shows a part of the library.
// The host shows every page in turn and saves a screenshot of it as <name>.png.
#pragma once
#include <windows.h>

#include <vector>

struct DemoPage
{
    const char* name;
    // Creates the page's window (visible or not); the host destroys it after the screenshot.
    HWND (*create)(HINSTANCE instance);
};

// Pages register themselves from their own source files through a static DemoPageRegistration.
std::vector<DemoPage>& DemoPages();

struct DemoPageRegistration
{
    DemoPageRegistration(const char* name, HWND (*create)(HINSTANCE)) { DemoPages().push_back({name, create}); }
};
