/*
 * Stores the system and service-pack versions that the constructor reads through
 * QueryVersionRecord; the comparisons work on the stored system version. GetOSBits and
 * GetDisplayName leave the stored versions aside: the first asks the platform for the processor
 * architecture, and the second gets release and edition names from QnOSVersionInfoWindows, a
 * derived class that uses the same QueryVersionRecord.
 */
#include <windows.h>

#include "QnOSVersionInfo.h"

#include <cstring>

#include "QnGetProcAs.h"
#include "QnOSVersionInfoWindows.h"
#include "detail/QnSystemModule.h"

namespace QnOSAL
{
namespace
{
typedef BOOL(WINAPI* PFNISWOW64PROCESS)(HANDLE, PBOOL);
typedef void(WINAPI* PFNGETNATIVESYSTEMINFO)(LPSYSTEM_INFO);
} // namespace

QnOSVersionInfo::QnOSVersionInfo()
{
    OSVERSIONINFOEXA record;
    if (QueryVersionRecord(record))
    {
        m_osVersion = QnVersion(record.dwMajorVersion, record.dwMinorVersion, 0, 0);
        m_servicePackVersion = QnVersion(record.wServicePackMajor, record.wServicePackMinor, 0, 0);
    }
}

QnOSVersionInfo::QnOSVersionInfo(const QnOSVersionInfo& other)
    : m_osVersion(other.m_osVersion), m_servicePackVersion(other.m_servicePackVersion)
{
}

QnOSVersionInfo::~QnOSVersionInfo() {}

QnOSVersionInfo& QnOSVersionInfo::operator=(const QnOSVersionInfo& other)
{
    m_osVersion = other.m_osVersion;
    m_servicePackVersion = other.m_servicePackVersion;
    return *this;
}

QnOSVersionInfo::EOSBits QnOSVersionInfo::GetOSBits() const
{
    SYSTEM_INFO info;
    std::memset(&info, 0, sizeof(info));
    const HMODULE kernel = detail::QnSystemModule("kernel32.dll");
    BOOL emulated = FALSE;
    // When the function is missing, fails or reports no emulation, GetSystemInfo below supplies
    // the architecture.
    auto isWow64Process = GetProcAs<PFNISWOW64PROCESS>(kernel, "IsWow64Process");
    if (isWow64Process && isWow64Process(GetCurrentProcess(), &emulated) && emulated)
    {
        // A 32-bit process under emulation sees its own width in GetSystemInfo.
        if (auto getNativeSystemInfo = GetProcAs<PFNGETNATIVESYSTEMINFO>(kernel, "GetNativeSystemInfo"))
            getNativeSystemInfo(&info);
    }
    else
        GetSystemInfo(&info);
    return OSBitsFromArchitecture(info.wProcessorArchitecture);
}

QnString QnOSVersionInfo::GetDisplayName(EDisplay display) const
{
    switch (display)
    {
    case eDisplayFamily:
        return "Windows";
    case eDisplayRelease:
        return QnOSVersionInfoWindows::GetOSVersionString();
    case eDisplayReleaseAndEdition: {
        // One object supplies both parts, so release and edition come from the same detection.
        const QnOSVersionInfoWindows running;
        QnString text = QnOSVersionInfoWindows::GetVersionText(running.GetWindowsVersion()) + " " +
                        QnOSVersionInfoWindows::GetEditionText(running.GetWindowsEdition());
        // An empty edition leaves the joining space at the end: "Windows 2000 " becomes "Windows
        // 2000".
        text.TrimRight();
        return text;
    }
    default:
        return "unknown";
    }
}

bool QnOSVersionInfo::operator==(const QnOSVersionInfo& other) const
{
    // The service pack takes no part: 6.1 with service pack 1 equals 6.1 without one.
    return m_osVersion == other.m_osVersion;
}

bool QnOSVersionInfo::operator>(const QnOSVersionInfo& other) const
{
    return m_osVersion > other.m_osVersion;
}

bool QnOSVersionInfo::operator>=(const QnOSVersionInfo& other) const
{
    return m_osVersion >= other.m_osVersion;
}

bool QnOSVersionInfo::operator<(const QnOSVersionInfo& other) const
{
    return m_osVersion < other.m_osVersion;
}

bool QnOSVersionInfo::operator<=(const QnOSVersionInfo& other) const
{
    return m_osVersion <= other.m_osVersion;
}

bool QnOSVersionInfo::QueryVersionRecord(OSVERSIONINFOEXA& record)
{
    std::memset(&record, 0, sizeof(record));
    // The size tells GetVersionExA that it was given the extended record, so it must be set before
    // the call. The cast works because both records begin with the same fields.
    record.dwOSVersionInfoSize = sizeof(record);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)))
        return true;
    // Removes the size set above, so a failed call hands back a record that is zero throughout.
    std::memset(&record, 0, sizeof(record));
    return false;
}

QnOSVersionInfo::EOSBits QnOSVersionInfo::OSBitsFromArchitecture(WORD processorArchitecture)
{
    // Only the x86 value answers 32 bits; every other value, an unknown architecture included,
    // answers 64.
    return processorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? eOSBits32 : eOSBits64;
}
} // namespace QnOSAL
