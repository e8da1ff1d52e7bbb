/*
 * Exercises CFile on real files in fresh output folders: one test writes, patches, reads back and
 * removes a file, the other drives opens that must fail. The first test is one chain of steps,
 * since the later reads expect exactly the bytes that the write block left behind. Failures are
 * checked in both forms, as a FALSE return with the cause in a CFileException and as a thrown
 * exception.
 */
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>
#include <string>

#include "MfcTestHelpers.h"
#include "QnTestPaths.h"

TEST(CFile, WritesReadsAndSeeks)
{
    const std::string folder = qntest::FreshOutputFolder("cfile");
    const CString path((folder + "\\data.bin").c_str());
    {
        // Lives in an inner scope because a handle still open for writing would clash with the
        // shareDenyWrite open further down.
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write("0123456789", 10);
        EXPECT_EQ(10u, file.GetLength());
        EXPECT_EQ(4u, file.Seek(4, CFile::begin));
        // Overwrites bytes 4 and 5 in place, so the length stays 10 and the position ends at 4 + 2
        // = 6.
        file.Write("ab", 2);
        EXPECT_EQ(6u, file.GetPosition());
        char full[MAX_PATH];
        ASSERT_NE(0u, GetFullPathNameA(path, MAX_PATH, full, NULL));
        EXPECT_STREQ(full, file.GetFilePath());
        EXPECT_STREQ("data.bin", file.GetFileName());
        EXPECT_STREQ("data", file.GetFileTitle());
    } // closed by the destructor

    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    // Zero-filled and longer than the file, so the 10 bytes read are followed by a terminator and
    // can be compared as a string.
    char buffer[32] = {};
    EXPECT_EQ(10u, file.Read(buffer, sizeof(buffer)));
    EXPECT_STREQ("0123ab6789", buffer);
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer))); // at the end
    EXPECT_EQ(8u, file.Seek(-2, CFile::end));
    EXPECT_EQ(2u, file.Read(buffer, 2));
    EXPECT_EQ(0, memcmp(buffer, "89", 2));

    // Write sharing is denied while it is open for reading so.
    CFile writer;
    CFileException error;
    EXPECT_FALSE(writer.Open(path, CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    // Writing to a file opened for reading fails with an exception.
    EXPECT_EQ(RUNTIME_CLASS(CFileException), CaughtExceptionClass([&] { file.Write("x", 1); }));
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    CFile::Remove(path);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path));
}

TEST(CFile, OpenFailuresAreReported)
{
    const std::string folder = qntest::FreshOutputFolder("cfile-missing");
    const CString missing((folder + "\\missing.bin").c_str());
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_FALSE(file.Open(NULL, CFile::modeRead));
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);

    // The constructor that opens raises the failure.
    try
    {
        CFile opened(missing, CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    }
    catch (CException* e)
    {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_EQ(CFileException::fileNotFound, static_cast<CFileException*>(e)->m_cause);
        // The exception is caught by pointer, so the handler has to release it.
        e->Delete();
    }
}
