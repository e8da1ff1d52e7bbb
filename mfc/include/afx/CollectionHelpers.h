// What the collection templates share: the POSITION iterator handle, element comparison and key
// hashing. A key type of one's own gets its hash by specialising HashKey.
#pragma once

#include <afx/CString.h>

#include <type_traits>

struct AFX_POSITION_TAG;
typedef AFX_POSITION_TAG* POSITION; // an opaque place in a list or map; NULL past the end

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

namespace afx_detail
{
template <class> inline constexpr bool kNoHashFor = false;

inline UINT HashString(LPCSTR key)
{
    UINT nHash = 0;
    if (key != NULL)
    {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p)
            nHash = (nHash << 5) + nHash + *p;
    }
    return nHash;
}
} // namespace afx_detail

// Strings hash by content, pointers by address, integers by value.
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    typedef std::remove_cv_t<std::remove_reference_t<ARG_KEY>> Key;
    if constexpr (std::is_same_v<Key, CString>)
        return afx_detail::HashString(key.GetString());
    else if constexpr (std::is_same_v<std::decay_t<Key>, const char*> || std::is_same_v<std::decay_t<Key>, char*>)
        return afx_detail::HashString(key);
    else if constexpr (std::is_pointer_v<Key>)
        return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(key) >> 4); // heap blocks are 16-byte aligned
    else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>)
        return static_cast<UINT>(static_cast<ULONGLONG>(key) ^ (static_cast<ULONGLONG>(key) >> 32));
    else
        static_assert(afx_detail::kNoHashFor<Key>, "specialise HashKey for this key type");
}

// Casts between the element type of a pointer collection and the typed pointer a typed wrapper
// hands out (void* or CObject* to a derived pointer and back).
template <class TO, class FROM> inline TO AfxCollectionCast(FROM p)
{
    if constexpr (std::is_pointer_v<TO> && std::is_pointer_v<FROM>)
        return static_cast<TO>(p);
    else
        return TO(p);
}
