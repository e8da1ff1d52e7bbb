// The font hook every font creator calls: it changes nothing and says so.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>

#include "QNLocaleSupport.h"

using qngui::locale::CQNLocaleSupport;

TEST(LocaleSupport, AdjustLogFontLeavesTheDescriptionAlone)
{
    LOGFONTA arial = {};
    arial.lfHeight = 10;
    arial.lfWeight = 400;
    strcpy(arial.lfFaceName, "Arial");
    LOGFONTA unnamed = {};
    // The second description has no face name and a Japanese character set.
    unnamed.lfCharSet = SHIFTJIS_CHARSET;

    for (const LOGFONTA& original : {arial, unnamed})
    {
        LOGFONTA font = original;
        EXPECT_FALSE(CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0));
        // LOGFONTA has no padding, so comparing bytes compares each field, the unused tail of the
        // face name included.
        EXPECT_EQ(std::memcmp(&font, &original, sizeof font), 0);
    }
    // A null description is accepted and gets the same answer.
    EXPECT_FALSE(CQNLocaleSupport::AdjustLogFont(nullptr, nullptr, 1, 0, 0));
}
