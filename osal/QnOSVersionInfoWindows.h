// QnOSAL::QnOSVersionInfoWindows: the Windows release and edition, either detected from the running
// system or describing a given release (whose version numbers then come from the release table).
// The tables from version record and product type to release and edition are pure functions.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnOSVersionInfo.h"
#include "QnString.h"
#include "QnVersion.h"

namespace QnOSAL
{
class QNGUI_API QnOSVersionInfoWindows : public QnOSVersionInfo
{
  public:
    enum EWindowsVersion
    {
        eWindowsUnknown = 0,
        eWindows95 = 1,
        eWindows98 = 2,
        eWindowsME = 3,
        eWindowsNT351 = 4,
        eWindowsNT4 = 5,
        eWindows2000 = 6,
        eWindowsXP = 7,
        eWindowsServer2003 = 8,
        eWindowsVista = 9,
        eWindowsServer2008 = 10,
        eWindows7 = 11,
        eWindowsServer2008R2 = 12,
        eWindowsNewer = 999
    };

    enum EWindowsEdition
    {
        eEditionNone = 0,
        eEditionHome = 1,
        eEditionProfessional = 2,
        eEditionBusiness = 3,
        eEditionHPC = 4,
        eEditionServerDatacenterFull = 5,
        eEditionServerDatacenterFullWithoutHyperV = 6,
        eEditionServerDatacenterCore = 7,
        eEditionServerDatacenterCoreWithoutHyperV = 8,
        eEditionServerEnterprise = 9,
        eEditionHomeBasic = 10,
        eEditionHomePremium = 11,
        eEditionHyperVServer = 12,
        eEditionHomeServer = 13,
        eEditionServerMediumBusiness = 14,
        eEditionServerSmallBusiness = 15,
        eEditionServerStandard = 16,
        eEditionStarter = 17,
        eEditionServerStorage = 18,
        eEditionUltimate = 19,
        eEditionServerWebserver = 20,
        eEditionUnlicensed = 21
    };

    // A release newer than the ones this class names.
    static const EWindowsVersion m_eWindowsNew;

    QnOSVersionInfoWindows();
    explicit QnOSVersionInfoWindows(EWindowsVersion version);
    QnOSVersionInfoWindows(const QnOSVersionInfoWindows& other);
    ~QnOSVersionInfoWindows() override;
    QnOSVersionInfoWindows& operator=(const QnOSVersionInfoWindows& other);

    // Attributes
    EWindowsVersion GetWindowsVersion() const { return m_eVersion; }
    EWindowsEdition GetWindowsEdition() const { return m_eEdition; }
    bool IsWin9x() const;
    bool IsWin2000() const;
    bool IsWinXP() const;
    bool IsWinVista() const;
    bool IsWin7() const;

    // The texts of the running system.
    static QnString GetOSVersionString();
    static QnString GetOSEditionString();

    // The tables: release from a version record; edition from a version record and the product
    // type the platform reported (null when it reported none); texts and described versions.
    static EWindowsVersion WindowsVersionFromRecord(const OSVERSIONINFOEXA& record);
    static EWindowsEdition WindowsEditionFromRecord(const OSVERSIONINFOEXA& record, const DWORD* productType);
    static EWindowsEdition WindowsEditionFromProductType(DWORD productType);
    static QnString GetVersionText(EWindowsVersion version);
    static QnString GetEditionText(EWindowsEdition edition);
    static QnVersion GetDescribedVersion(EWindowsVersion version);

    // Implementation
  private:
    EWindowsEdition m_eEdition = eEditionNone;
    EWindowsVersion m_eVersion = eWindowsUnknown;
};
} // namespace QnOSAL
