// Installs the test face "Quenor Corpid" of the fixtures for this process while the object lives.
#pragma once
#include <windows.h>

#include <string>

#include "QnTestPaths.h"

class PrivateHouseFont
{
  public:
    PrivateHouseFont() : m_path(qntest::FixturePath("QuenorCorpidTest.ttf"))
    {
        m_added = AddFontResourceExA(m_path.c_str(), FR_PRIVATE, nullptr) > 0;
    }
    ~PrivateHouseFont()
    {
        if (m_added)
            RemoveFontResourceExA(m_path.c_str(), FR_PRIVATE, nullptr);
    }
    PrivateHouseFont(const PrivateHouseFont&) = delete;
    PrivateHouseFont& operator=(const PrivateHouseFont&) = delete;
    bool added() const { return m_added; }

  private:
    std::string m_path;
    bool m_added = false;
};
