/*
 * Puts small skins on disk for the tests. A folder is made first, the text and picture writers
 * then place files below it and return full paths, and Load asks the shared cache for an entry by
 * file name within that folder. A failed write is reported through EXPECT_TRUE, so the test goes
 * on and still receives the path. ReaderOf needs no folder, since it parses text straight from
 * memory.
 */
#include <windows.h>

#include "SkinTestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#include "QNControlTemplateCacheEntry.h"
#include "QnTestPaths.h"

namespace skintest
{
// The folder name comes from the running test. Outside a test current_test_info() is null, so an
// object of this class has to be made while a test runs, for instance as a fixture member.
SkinFolder::SkinFolder()
    : m_folder(qntest::FreshOutputFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "\\")
{
}

std::string SkinFolder::Write(const std::string& name, const std::string& text) const
{
    const std::string path = m_folder + name;
    // Binary mode keeps each "\n" as one byte, so the file holds exactly the given text.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    EXPECT_TRUE(file.good()) << path;
    return path;
}

std::string SkinFolder::Picture(const std::string& name, int width, int height, COLORREF colour) const
{
    // BMP rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes and gets 32.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fileHeader = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(info);
    fileHeader.bfSize = fileHeader.bfOffBits + info.biSizeImage;
    std::vector<unsigned char> rows(info.biSizeImage, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The rows have one colour, so their bottom-up order needs no flipping here. Padding
            // bytes keep the zero they were created with.
            unsigned char* pixel = &rows[static_cast<size_t>(y * stride + x * 3)];
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    const std::string path = m_folder + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(&fileHeader), sizeof(fileHeader));
    file.write(reinterpret_cast<const char*>(&info), sizeof(info));
    file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
    EXPECT_TRUE(file.good()) << path;
    return path;
}

std::string SkinFolder::Folder(const std::string& name) const
{
    const std::string path = m_folder + name;
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

CQNControlTemplateCacheEntryPtr SkinFolder::Load(const std::string& file) const
{
    return CQNGUIUtils::GetControlTemplateCacheEntry(m_folder.c_str(), file.c_str(), true);
}

std::unique_ptr<CQNIniFileReader> ReaderOf(const std::string& text)
{
    auto reader = std::make_unique<CQNIniFileReader>();
    EXPECT_TRUE(reader->LoadFromText(text.c_str(), text.size()));
    return reader;
}

void DropUnusedEntries()
{
    CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
}
} // namespace skintest
