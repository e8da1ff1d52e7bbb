// Version numbers, the running system's version, and every row of the release and edition tables.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>

#include "QnOSVersionInfo.h"
#include "QnOSVersionInfoWindows.h"
#include "QnVersion.h"

using QnOSAL::QnOSVersionInfo;
using QnOSAL::QnOSVersionInfoWindows;
using QnOSAL::QnString;
using QnOSAL::QnVersion;
using Win = QnOSAL::QnOSVersionInfoWindows;

namespace
{
// The record is zeroed first, so every field a row does not name (build, service pack, platform)
// is 0 and the answer can depend only on these four arguments. Most rows leave the suite mask at
// 0; the 5.x edition checks are the ones that pass it.
OSVERSIONINFOEXA Record(DWORD major, DWORD minor, BYTE productType, WORD suiteMask = 0)
{
    OSVERSIONINFOEXA record;
    std::memset(&record, 0, sizeof(record));
    record.dwOSVersionInfoSize = sizeof(record);
    record.dwMajorVersion = major;
    record.dwMinorVersion = minor;
    record.wProductType = productType;
    record.wSuiteMask = suiteMask;
    return record;
}
} // namespace

TEST(QnVersion, ParsesAndDisplays)
{
    struct Case
    {
        const char* text;
        const char* shown;
    } cases[] = {{"1.2.3.4", "1.2.3.4"},   {"7", "7.0.0.0"}, {"1..3", "1.0.3.0"}, {".5", "5.0.0.0"},
                 {"1.2.3.4.5", "1.2.3.4"}, {"", "0.0.0.0"},  {"a.b", "0.0.0.0"},  {"4294967295.1", "4294967295.1.0.0"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(QnVersion(QnString(c.text)).GetDisplayName(), c.shown) << c.text;
        QnVersion assigned(9, 9, 9, 9);
        assigned = QnString(c.text);
        EXPECT_STREQ(assigned.GetDisplayName(), c.shown) << c.text;
    }
    QnVersion v(1, 2, 3, 4);
    EXPECT_EQ(v.GetVersion(QnVersion::eThird), 3u);
    v.SetVersion(QnVersion::eFirst, 10);
    EXPECT_STREQ(v.GetDisplayName(), "10.2.3.4");
    // The cast makes an index that names none of the four parts. The 99 written there must not
    // come back: reading it answers 0, and so does reading index -1.
    v.SetVersion(static_cast<QnVersion::EVersion>(4), 99);
    EXPECT_EQ(v.GetVersion(static_cast<QnVersion::EVersion>(4)), 0u);
    EXPECT_EQ(v.GetVersion(static_cast<QnVersion::EVersion>(-1)), 0u);
    v.Init();
    EXPECT_TRUE(v == QnVersion());
}

TEST(QnVersion, ComparesPartsAsNumbers)
{
    // As text "1.10" sorts before "1.9", because '1' is less than '9'; as numbers 10 is above 9.
    EXPECT_TRUE(QnVersion(QnString("1.10.0.0")) > QnVersion(QnString("1.9.0.0")));
    // The first part that differs decides, so the three 99s cannot outweigh 2 against 1.
    EXPECT_TRUE(QnVersion(2, 0, 0, 0) > QnVersion(1, 99, 99, 99));
    EXPECT_TRUE(QnVersion(1, 2, 3, 4) == QnVersion(QnString("1.2.3.4")));
    EXPECT_TRUE(QnVersion(1, 2, 3, 4) <= QnVersion(1, 2, 3, 4));
    EXPECT_TRUE(QnVersion(1, 2, 3, 4) >= QnVersion(1, 2, 3, 4));
    EXPECT_TRUE(QnVersion(1, 2, 3, 4) < QnVersion(1, 2, 3, 5));
    // The pair of the line above with its sides swapped: a "less than" that only tested for a
    // difference would pass there and fail here.
    EXPECT_FALSE(QnVersion(1, 2, 3, 5) < QnVersion(1, 2, 3, 4));
    // 0x80000000 is negative when taken as a signed 32-bit number and would then sort below 1, so
    // the parts must be compared unsigned.
    EXPECT_TRUE(QnVersion(0x80000000u, 0, 0, 0) > QnVersion(1, 0, 0, 0));
}

// The first table goes from a record to a release, the second from a release to its text and
// number. A number between the known releases, such as 5.3 or 4.1, is unknown, while anything
// above 6.1 is "newer": 6.2 and 10.0 both land there.
TEST(QnOSVersionInfoWindows, ReleaseTableRows)
{
    struct Case
    {
        DWORD major, minor;
        // The record's wProductType, where Windows uses 1 for a workstation and 3 for a server. It
        // separates releases that share a number: 6.1 is Windows 7 with 1 and Server 2008 R2 with
        // 3.
        BYTE productType;
        Win::EWindowsVersion version;
    } cases[] = {
        {3, 51, 1, Win::eWindowsNT351},       {3, 51, 3, Win::eWindowsNT351},     {3, 50, 1, Win::eWindowsUnknown},
        {4, 0, 1, Win::eWindowsNT4},          {4, 0, 0, Win::eWindows95},         {4, 0, 3, Win::eWindows95},
        {4, 10, 0, Win::eWindows98},          {4, 10, 1, Win::eWindowsUnknown},   {4, 90, 0, Win::eWindowsME},
        {4, 90, 1, Win::eWindowsUnknown},     {4, 1, 0, Win::eWindowsUnknown},    {5, 0, 1, Win::eWindows2000},
        {5, 1, 1, Win::eWindowsXP},           {5, 2, 3, Win::eWindowsServer2003}, {5, 3, 1, Win::eWindowsUnknown},
        {6, 0, 1, Win::eWindowsVista},        {6, 0, 3, Win::eWindowsServer2008}, {6, 1, 1, Win::eWindows7},
        {6, 1, 3, Win::eWindowsServer2008R2}, {6, 2, 1, Win::eWindowsNewer},      {6, 3, 3, Win::eWindowsNewer},
        {7, 0, 1, Win::eWindowsNewer},        {10, 0, 1, Win::eWindowsNewer},     {2, 0, 1, Win::eWindowsUnknown},
        {0, 0, 0, Win::eWindowsUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win::WindowsVersionFromRecord(Record(c.major, c.minor, c.productType)), c.version)
            << c.major << "." << c.minor << " type " << int(c.productType);
    EXPECT_EQ(Win::m_eWindowsNew, 999);

    // Unknown and newer releases have no text and the number 0.0, and the cast value 13 must get
    // that same answer.
    struct Text
    {
        Win::EWindowsVersion version;
        const char* text;
        unsigned long major, minor;
    } texts[] = {
        {Win::eWindowsUnknown, "", 0, 0},
        {Win::eWindows95, "Windows 95", 4, 0},
        {Win::eWindows98, "Windows 98", 4, 10},
        {Win::eWindowsME, "Windows ME", 4, 90},
        {Win::eWindowsNT351, "Windows NT 3.51", 3, 51},
        {Win::eWindowsNT4, "Windows NT 4", 4, 0},
        {Win::eWindows2000, "Windows 2000", 5, 0},
        {Win::eWindowsXP, "Windows XP", 5, 1},
        {Win::eWindowsServer2003, "Windows Server 2003", 5, 2},
        {Win::eWindowsVista, "Windows Vista", 6, 0},
        {Win::eWindowsServer2008, "Windows Server 2008", 6, 0},
        {Win::eWindows7, "Windows 7", 6, 1},
        {Win::eWindowsServer2008R2, "Windows Server 2008 R2", 6, 1},
        {Win::eWindowsNewer, "", 0, 0},
        {static_cast<Win::EWindowsVersion>(13), "", 0, 0},
    };
    for (const Text& t : texts)
    {
        EXPECT_STREQ(Win::GetVersionText(t.version), t.text) << t.version;
        // An object made from a release takes its number from the table. The release must be kept
        // as well, since 6.0 alone cannot tell Vista from Server 2008, and the edition stays
        // "none" because a release does not imply one.
        const Win described(t.version);
        EXPECT_EQ(described.GetOSVersion(), QnVersion(t.major, t.minor, 0, 0)) << t.version;
        EXPECT_EQ(described.GetWindowsVersion(), t.version);
        EXPECT_EQ(described.GetWindowsEdition(), Win::eEditionNone);
    }
}

TEST(QnOSVersionInfoWindows, EditionTableRows)
{
    struct Case
    {
        // A product code handed over apart from the record, not the wProductType byte of the
        // release table: the records below keep that byte at 1 while this code changes. Several
        // codes share one edition, and codes without an edition, such as 0, 34 and 43, give "none"
        // with an empty text.
        DWORD productType;
        Win::EWindowsEdition edition;
        const char* text;
    } cases[] = {
        {1, Win::eEditionUltimate, "Ultimate"},
        {28, Win::eEditionUltimate, "Ultimate"},
        {2, Win::eEditionHomeBasic, "Home Basic"},
        {5, Win::eEditionHomeBasic, "Home Basic"},
        {3, Win::eEditionHomePremium, "Home Premium"},
        {26, Win::eEditionHomePremium, "Home Premium"},
        {4, Win::eEditionServerEnterprise, "Server Enterprise"},
        {10, Win::eEditionServerEnterprise, "Server Enterprise"},
        {14, Win::eEditionServerEnterprise, "Server Enterprise"},
        {15, Win::eEditionServerEnterprise, "Server Enterprise"},
        {27, Win::eEditionServerEnterprise, "Server Enterprise"},
        {38, Win::eEditionServerEnterprise, "Server Enterprise"},
        {41, Win::eEditionServerEnterprise, "Server Enterprise"},
        {6, Win::eEditionBusiness, "Business"},
        {16, Win::eEditionBusiness, "Business"},
        {7, Win::eEditionServerStandard, "Server Standard"},
        {13, Win::eEditionServerStandard, "Server Standard"},
        {36, Win::eEditionServerStandard, "Server Standard"},
        {40, Win::eEditionServerStandard, "Server Standard"},
        {8, Win::eEditionServerDatacenterFull, "Server Datacenter Full"},
        {9, Win::eEditionServerSmallBusiness, "Server Small Business"},
        {24, Win::eEditionServerSmallBusiness, "Server Small Business"},
        {25, Win::eEditionServerSmallBusiness, "Server Small Business"},
        {33, Win::eEditionServerSmallBusiness, "Server Small Business"},
        {35, Win::eEditionServerSmallBusiness, "Server Small Business"},
        {11, Win::eEditionStarter, "Starter"},
        {12, Win::eEditionServerDatacenterCore, "Server Datacenter Core"},
        {17, Win::eEditionServerWebserver, "Server Webserver"},
        {29, Win::eEditionServerWebserver, "Server Webserver"},
        {18, Win::eEditionHPC, "HPC Edition"},
        {19, Win::eEditionHomeServer, "Home Server"},
        {20, Win::eEditionServerStorage, "Server Storage"},
        {21, Win::eEditionServerStorage, "Server Storage"},
        {22, Win::eEditionServerStorage, "Server Storage"},
        {23, Win::eEditionServerStorage, "Server Storage"},
        {30, Win::eEditionServerMediumBusiness, "Server Medium Business"},
        {31, Win::eEditionServerMediumBusiness, "Server Medium Business"},
        {32, Win::eEditionServerMediumBusiness, "Server Medium Business"},
        {37, Win::eEditionServerDatacenterFullWithoutHyperV, "Server Datacenter Full without HyperV"},
        {39, Win::eEditionServerDatacenterCoreWithoutHyperV, "Server Datacenter Core without HyperV"},
        {42, Win::eEditionHyperVServer, "HYPERV Server"},
        {0xABCDABCD, Win::eEditionUnlicensed, "Unlicensed"},
        {0, Win::eEditionNone, ""},
        {34, Win::eEditionNone, ""},
        {43, Win::eEditionNone, ""},
        {0x30, Win::eEditionNone, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Win::WindowsEditionFromProductType(c.productType), c.edition) << c.productType;
        EXPECT_STREQ(Win::GetEditionText(c.edition), c.text) << c.productType;
        // Only Windows 6.x asks for the product type.
        EXPECT_EQ(Win::WindowsEditionFromRecord(Record(6, 1, 1), &c.productType), c.edition);
        // The same code must be ignored for a 10.0 record: code 1 is Ultimate with 6.1 and "none"
        // here.
        EXPECT_EQ(Win::WindowsEditionFromRecord(Record(10, 0, 1), &c.productType), Win::eEditionNone);
    }
    // A null pointer means that no product code is known; even a 6.x record then has no edition.
    EXPECT_EQ(Win::WindowsEditionFromRecord(Record(6, 0, 1), nullptr), Win::eEditionNone);
    // For 5.1 the edition comes from the record's suite mask, so no product code is needed: 0x200
    // gives Home and 0x100 gives Professional.
    EXPECT_EQ(Win::WindowsEditionFromRecord(Record(5, 1, 1, 0x200), nullptr), Win::eEditionHome);
    EXPECT_EQ(Win::WindowsEditionFromRecord(Record(5, 1, 1, 0x100), nullptr), Win::eEditionProfessional);
    // The mask that means Home with 5.1 means nothing with 5.2, so the minor version counts too.
    EXPECT_EQ(Win::WindowsEditionFromRecord(Record(5, 2, 1, 0x200), nullptr), Win::eEditionNone);
    // No product code in the table leads to these two editions, so their texts are checked here.
    EXPECT_STREQ(Win::GetEditionText(Win::eEditionHome), "Home");
    EXPECT_STREQ(Win::GetEditionText(Win::eEditionProfessional), "Professional");
    EXPECT_STREQ(Win::GetEditionText(static_cast<Win::EWindowsEdition>(22)), "");
}

TEST(QnOSVersionInfo, RunningSystemAgreesWithThePlatform)
{
    OSVERSIONINFOEXA record;
    std::memset(&record, 0, sizeof(record));
    // GetVersionExA reads this size to learn which structure it was given, so it must be set
    // before the call; the service-pack fields compared below exist only in the larger one.
    record.dwOSVersionInfoSize = sizeof(record);
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)));

    const QnOSVersionInfo info;
    // Only major and minor are compared with the record; the last two parts must be 0, so the
    // build number does not appear in the version. The expected numbers are read at run time
    // because Windows may report a different version depending on the program's manifest.
    EXPECT_EQ(info.GetOSVersion(), QnVersion(record.dwMajorVersion, record.dwMinorVersion, 0, 0));
    EXPECT_EQ(info.GetServicePackVersion(), QnVersion(record.wServicePackMajor, record.wServicePackMinor, 0, 0));

    // The release and edition mappings themselves are checked row by row above, on records made there.
    const Win running;
    // Only 6.x and 5.1 can have an edition, and which one depends on the installed system, so
    // there the check is skipped. On 10.0 the condition holds and the edition must be "none".
    if (record.dwMajorVersion != 6 && !(record.dwMajorVersion == 5 && record.dwMinorVersion == 1))
    {
        EXPECT_EQ(running.GetWindowsEdition(), Win::eEditionNone);
    }

    EXPECT_STREQ(info.GetDisplayName(QnOSVersionInfo::eDisplayFamily), "Windows");
    EXPECT_STREQ(info.GetDisplayName(QnOSVersionInfo::eDisplayRelease), Win::GetOSVersionString());
    // When the edition text is empty the joined string ends in the separating space, which the
    // trim removes before the comparison.
    QnString both = Win::GetOSVersionString() + " " + Win::GetOSEditionString();
    both.TrimRight();
    EXPECT_STREQ(info.GetDisplayName(QnOSVersionInfo::eDisplayReleaseAndEdition), both);
    EXPECT_STREQ(info.GetDisplayName(static_cast<QnOSVersionInfo::EDisplay>(3)), "unknown");
    // The display names describe the running system even for an object describing another one.
    EXPECT_STREQ(Win(Win::eWindows95).GetDisplayName(QnOSVersionInfo::eDisplayRelease), Win::GetOSVersionString());

    SYSTEM_INFO system;
    // The native call reports the real processor even to a 32-bit program on 64-bit Windows, where
    // GetSystemInfo would report the emulated one.
    GetNativeSystemInfo(&system);
    EXPECT_EQ(info.GetOSBits(), system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL
                                    ? QnOSVersionInfo::eOSBits32
                                    : QnOSVersionInfo::eOSBits64);
    // The mapping is also called directly, so both answers are checked whatever machine runs the
    // test.
    EXPECT_EQ(QnOSVersionInfo::OSBitsFromArchitecture(PROCESSOR_ARCHITECTURE_INTEL), QnOSVersionInfo::eOSBits32);
    EXPECT_EQ(QnOSVersionInfo::OSBitsFromArchitecture(PROCESSOR_ARCHITECTURE_AMD64), QnOSVersionInfo::eOSBits64);
}

// Ordering and equality go by version number, while the IsWin... questions go by release. Server
// 2008 therefore equals Vista, both being 6.0, yet Server 2008 R2 is not Windows 7 although both
// are 6.1.
TEST(QnOSVersionInfoWindows, DescribedReleasesCompareByVersion)
{
    const Win vista(Win::eWindowsVista);
    const Win xp(Win::eWindowsXP);
    EXPECT_STREQ(vista.GetOSVersion().GetDisplayName(), "6.0.0.0");
    EXPECT_TRUE(vista >= xp);
    EXPECT_TRUE(vista > xp);
    EXPECT_TRUE(xp < vista);
    EXPECT_TRUE(xp <= xp);
    EXPECT_TRUE(Win(Win::eWindowsServer2008) == vista);
    EXPECT_TRUE(vista.IsWinVista());
    EXPECT_TRUE(xp.IsWinXP());
    // Windows 98 is 4.10 and NT 4 is 4.0, so the major number alone cannot answer this question.
    EXPECT_TRUE(Win(Win::eWindows98).IsWin9x());
    EXPECT_FALSE(Win(Win::eWindowsNT4).IsWin9x());
    EXPECT_TRUE(Win(Win::eWindows2000).IsWin2000());
    EXPECT_TRUE(Win(Win::eWindows7).IsWin7());
    EXPECT_FALSE(Win(Win::eWindowsServer2008R2).IsWin7());

    // The copy starts as XP, so the later assignment must replace both the release and the number,
    // 5.1 by 6.0.
    Win copy(xp);
    EXPECT_EQ(copy.GetWindowsVersion(), Win::eWindowsXP);
    copy = vista;
    EXPECT_EQ(copy.GetWindowsVersion(), Win::eWindowsVista);
    EXPECT_EQ(copy.GetOSVersion(), vista.GetOSVersion());
    // The service-pack version stays the running system's.
    EXPECT_EQ(vista.GetServicePackVersion(), QnOSVersionInfo().GetServicePackVersion());
}
