/*
 * Detects the running Windows release and edition and gives their display texts. The default
 * constructor reads the version record, maps major, minor and product type to an EWindowsVersion,
 * and for major version 6 also asks GetProductInfo for the number that selects the edition. The
 * text functions then look the enum values up in kReleases and kEditionTexts. The constructor
 * taking a version goes the other way, from an enum value to the version numbers in kReleases.
 */
#include <windows.h>

#include "QnOSVersionInfoWindows.h"

#include "QnGetProcAs.h"
#include "detail/QnSystemModule.h"

namespace QnOSAL
{
namespace
{
typedef BOOL(WINAPI* PFNGETPRODUCTINFO)(DWORD, DWORD, DWORD, DWORD, PDWORD);

constexpr BYTE kWorkstation = 1;
constexpr WORD kSuitePersonal = 0x200;

struct Release
{
    QnOSVersionInfoWindows::EWindowsVersion version;
    const char* text;
    unsigned long major;
    unsigned long minor;
};

// Searched by enum value and not by number, because numbers repeat: 6.1 belongs to both Windows 7
// and Windows Server 2008 R2. A release added to the enum needs a row here to get a text and a
// version.
const Release kReleases[] = {
    {QnOSVersionInfoWindows::eWindows95, "Windows 95", 4, 0},
    {QnOSVersionInfoWindows::eWindows98, "Windows 98", 4, 10},
    {QnOSVersionInfoWindows::eWindowsME, "Windows ME", 4, 90},
    {QnOSVersionInfoWindows::eWindowsNT351, "Windows NT 3.51", 3, 51},
    {QnOSVersionInfoWindows::eWindowsNT4, "Windows NT 4", 4, 0},
    {QnOSVersionInfoWindows::eWindows2000, "Windows 2000", 5, 0},
    {QnOSVersionInfoWindows::eWindowsXP, "Windows XP", 5, 1},
    {QnOSVersionInfoWindows::eWindowsServer2003, "Windows Server 2003", 5, 2},
    {QnOSVersionInfoWindows::eWindowsVista, "Windows Vista", 6, 0},
    {QnOSVersionInfoWindows::eWindowsServer2008, "Windows Server 2008", 6, 0},
    {QnOSVersionInfoWindows::eWindows7, "Windows 7", 6, 1},
    {QnOSVersionInfoWindows::eWindowsServer2008R2, "Windows Server 2008 R2", 6, 1},
};

const Release* FindRelease(QnOSVersionInfoWindows::EWindowsVersion version)
{
    for (const Release& release : kReleases)
    {
        if (release.version == version)
            return &release;
    }
    // No row exists for eWindowsUnknown or eWindowsNewer, so callers must handle null.
    return nullptr;
}

// Indexed directly by EWindowsEdition, so the order and number of texts must follow the enum.
// Inserting an edition in only one of the two shifts every later name.
const char* const kEditionTexts[] = {"",
                                     "Home",
                                     "Professional",
                                     "Business",
                                     "HPC Edition",
                                     "Server Datacenter Full",
                                     "Server Datacenter Full without HyperV",
                                     "Server Datacenter Core",
                                     "Server Datacenter Core without HyperV",
                                     "Server Enterprise",
                                     "Home Basic",
                                     "Home Premium",
                                     "HYPERV Server",
                                     "Home Server",
                                     "Server Medium Business",
                                     "Server Small Business",
                                     "Server Standard",
                                     "Starter",
                                     "Server Storage",
                                     "Ultimate",
                                     "Server Webserver",
                                     "Unlicensed"};

// The product type the platform reports for the running system, or false when it cannot tell.
bool QueryProductType(const OSVERSIONINFOEXA& record, DWORD& productType)
{
    // Looked up at run time, so a system without GetProductInfo simply yields false. The output is
    // zeroed first and is thus defined even then.
    auto getProductInfo = GetProcAs<PFNGETPRODUCTINFO>(detail::QnSystemModule("kernel32.dll"), "GetProductInfo");
    productType = 0;
    return getProductInfo && getProductInfo(record.dwMajorVersion, record.dwMinorVersion, record.wServicePackMajor,
                                            record.wServicePackMinor, &productType);
}
} // namespace

const QnOSVersionInfoWindows::EWindowsVersion QnOSVersionInfoWindows::m_eWindowsNew =
    QnOSVersionInfoWindows::eWindowsNewer;

QnOSVersionInfoWindows::QnOSVersionInfoWindows()
{
    OSVERSIONINFOEXA record;
    if (!QueryVersionRecord(record))
        return;
    m_eVersion = WindowsVersionFromRecord(record);
    DWORD productType = 0;
    // The product number is requested only for major version 6, the one case in which
    // WindowsEditionFromRecord uses it. A null pointer tells that function the number is not
    // known.
    const bool known = record.dwMajorVersion == 6 && QueryProductType(record, productType);
    m_eEdition = WindowsEditionFromRecord(record, known ? &productType : nullptr);
}

QnOSVersionInfoWindows::QnOSVersionInfoWindows(EWindowsVersion version) : m_eVersion(version)
{
    // The base constructor has already stored the running system's version; it is replaced here by
    // the described one. The service-pack version is not touched.
    m_osVersion = GetDescribedVersion(version);
}

QnOSVersionInfoWindows::QnOSVersionInfoWindows(const QnOSVersionInfoWindows& other)
    : QnOSVersionInfo(other), m_eEdition(other.m_eEdition), m_eVersion(other.m_eVersion)
{
}

QnOSVersionInfoWindows::~QnOSVersionInfoWindows() {}

QnOSVersionInfoWindows& QnOSVersionInfoWindows::operator=(const QnOSVersionInfoWindows& other)
{
    // The base part must be assigned explicitly, since a hand-written assignment operator does not
    // do it by itself.
    QnOSVersionInfo::operator=(other);
    m_eEdition = other.m_eEdition;
    m_eVersion = other.m_eVersion;
    return *this;
}

bool QnOSVersionInfoWindows::IsWin9x() const
{
    // Tests the detected release and not the version number, because 4.0 also stands for Windows
    // NT 4.
    return m_eVersion == eWindows95 || m_eVersion == eWindows98 || m_eVersion == eWindowsME;
}

bool QnOSVersionInfoWindows::IsWin2000() const
{
    return m_eVersion == eWindows2000;
}

bool QnOSVersionInfoWindows::IsWinXP() const
{
    return m_eVersion == eWindowsXP;
}

bool QnOSVersionInfoWindows::IsWinVista() const
{
    // Windows Server 2008 is also 6.0 but has its own enum value, so it answers false here.
    return m_eVersion == eWindowsVista;
}

bool QnOSVersionInfoWindows::IsWin7() const
{
    return m_eVersion == eWindows7;
}

QnString QnOSVersionInfoWindows::GetOSVersionString()
{
    // Detection runs in a temporary object, so nothing is cached between calls.
    return GetVersionText(QnOSVersionInfoWindows().GetWindowsVersion());
}

QnString QnOSVersionInfoWindows::GetOSEditionString()
{
    return GetEditionText(QnOSVersionInfoWindows().GetWindowsEdition());
}

QnOSVersionInfoWindows::EWindowsVersion QnOSVersionInfoWindows::WindowsVersionFromRecord(const OSVERSIONINFOEXA& record)
{
    // Domain controllers have a product type of their own, so for version 6 anything but
    // kWorkstation counts as a server.
    const bool workstation = record.wProductType == kWorkstation;
    const DWORD minor = record.dwMinorVersion;
    switch (record.dwMajorVersion)
    {
    case 3:
        return minor == 51 ? eWindowsNT351 : eWindowsUnknown;
    case 4:
        if (minor == 0)
            return workstation ? eWindowsNT4 : eWindows95;
        if (minor == 10 && !workstation)
            return eWindows98;
        if (minor == 90 && !workstation)
            return eWindowsME;
        return eWindowsUnknown;
    case 5:
        if (minor == 0)
            return eWindows2000;
        if (minor == 1)
            return eWindowsXP;
        if (minor == 2)
            return eWindowsServer2003;
        return eWindowsUnknown;
    case 6:
        if (minor == 0)
            return workstation ? eWindowsVista : eWindowsServer2008;
        if (minor == 1)
            return workstation ? eWindows7 : eWindowsServer2008R2;
        // A minor number of 2 or more, such as 6.2, is past the end of the table and counts as
        // newer, as do major versions from 7 up in the default case.
        return eWindowsNewer;
    default:
        return record.dwMajorVersion >= 7 ? eWindowsNewer : eWindowsUnknown;
    }
}

QnOSVersionInfoWindows::EWindowsEdition QnOSVersionInfoWindows::WindowsEditionFromRecord(const OSVERSIONINFOEXA& record,
                                                                                         const DWORD* productType)
{
    // Version 5.1 needs no product number, because a suite bit decides: a mask of 0x300 contains
    // 0x200 and gives Home, while 0x100 gives Professional.
    if (record.dwMajorVersion == 5 && record.dwMinorVersion == 1)
        return (record.wSuiteMask & kSuitePersonal) ? eEditionHome : eEditionProfessional;
    if (record.dwMajorVersion == 6 && productType)
        return WindowsEditionFromProductType(*productType);
    return eEditionNone;
}

// Several product numbers fold into one edition, so the number cannot be recovered from the
// result: 1 and 28 both give eEditionUltimate. Numbers without a case, 0 included, answer
// eEditionNone.
QnOSVersionInfoWindows::EWindowsEdition QnOSVersionInfoWindows::WindowsEditionFromProductType(DWORD productType)
{
    switch (productType)
    {
    case 1:
    case 28:
        return eEditionUltimate;
    case 2:
    case 5:
        return eEditionHomeBasic;
    case 3:
    case 26:
        return eEditionHomePremium;
    case 4:
    case 10:
    case 14:
    case 15:
    case 27:
    case 38:
    case 41:
        return eEditionServerEnterprise;
    case 6:
    case 16:
        return eEditionBusiness;
    case 7:
    case 13:
    case 36:
    case 40:
        return eEditionServerStandard;
    case 8:
        return eEditionServerDatacenterFull;
    case 9:
    case 24:
    case 25:
    case 33:
    case 35:
        return eEditionServerSmallBusiness;
    case 11:
        return eEditionStarter;
    case 12:
        return eEditionServerDatacenterCore;
    case 17:
    case 29:
        return eEditionServerWebserver;
    case 18:
        return eEditionHPC;
    case 19:
        return eEditionHomeServer;
    case 20:
    case 21:
    case 22:
    case 23:
        return eEditionServerStorage;
    case 30:
    case 31:
    case 32:
        return eEditionServerMediumBusiness;
    case 37:
        return eEditionServerDatacenterFullWithoutHyperV;
    case 39:
        return eEditionServerDatacenterCoreWithoutHyperV;
    case 42:
        return eEditionHyperVServer;
    case 0xABCDABCD:
        return eEditionUnlicensed;
    default:
        return eEditionNone;
    }
}

QnString QnOSVersionInfoWindows::GetVersionText(EWindowsVersion version)
{
    const Release* release = FindRelease(version);
    // A release without a row gives an empty text, so callers can join the result without checking
    // it.
    return release ? release->text : "";
}

QnString QnOSVersionInfoWindows::GetEditionText(EWindowsEdition edition)
{
    // Guards the array access below against an integer cast to the enum from outside its range.
    if (edition < eEditionNone || edition > eEditionUnlicensed)
        return QnString();
    return kEditionTexts[edition];
}

QnVersion QnOSVersionInfoWindows::GetDescribedVersion(EWindowsVersion version)
{
    const Release* release = FindRelease(version);
    return release ? QnVersion(release->major, release->minor, 0, 0) : QnVersion();
}
} // namespace QnOSAL
