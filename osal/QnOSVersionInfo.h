// QnOSAL::QnOSVersionInfo: the running system's version and service-pack version, read from the
// platform when the object is made, with comparison of the system versions, the processor width
// and display names. Display names always describe the running system, detected anew per call.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnString.h"
#include "QnVersion.h"

namespace QnOSAL
{
class QNGUI_API QnOSVersionInfo
{
  public:
    enum EOSBits
    {
        eOSBits32 = 0,
        eOSBits64 = 1
    };

    enum EDisplay
    {
        eDisplayFamily = 0,
        eDisplayRelease = 1,
        eDisplayReleaseAndEdition = 2
    };

    QnOSVersionInfo();
    QnOSVersionInfo(const QnOSVersionInfo& other);
    virtual ~QnOSVersionInfo();
    QnOSVersionInfo& operator=(const QnOSVersionInfo& other);

    // Attributes
    // Major and minor number in parts 0 and 1; all zero when the platform would not tell.
    const QnVersion& GetOSVersion() const { return m_osVersion; }
    operator const QnVersion&() const { return m_osVersion; }
    const QnVersion& GetServicePackVersion() const { return m_servicePackVersion; }
    EOSBits GetOSBits() const;
    // "Windows", the release name, or the release name and edition; "unknown" for other values.
    QnString GetDisplayName(EDisplay display) const;

    // Compare the system versions only.
    bool operator==(const QnOSVersionInfo& other) const;
    bool operator>(const QnOSVersionInfo& other) const;
    bool operator>=(const QnOSVersionInfo& other) const;
    bool operator<(const QnOSVersionInfo& other) const;
    bool operator<=(const QnOSVersionInfo& other) const;

    // The platform's extended version record; false (and a zero record) when the call fails.
    static bool QueryVersionRecord(OSVERSIONINFOEXA& record);
    // The width answered for a processor architecture of the system information record.
    static EOSBits OSBitsFromArchitecture(WORD processorArchitecture);

    // Implementation
  protected:
    QnVersion m_osVersion;
    QnVersion m_servicePackVersion;
};
} // namespace QnOSAL
