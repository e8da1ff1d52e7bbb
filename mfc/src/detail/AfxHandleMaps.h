// The maps from handles to the layer's objects. Permanent entries (objects that own or have attached
// a handle) are shared by the whole process under a lock; temporary entries (objects FromHandle made
// for handles nobody owns) belong to the thread that made them and are deleted by dispatch depth
// (see AfxThreadState.h).
#pragma once

#include <afx.h>
#include <afx/AfxThreadState.h>

namespace afx_detail
{
enum HandleKind
{
    kWindowHandle,
    kDCHandle,
    kGdiHandle,
    kMenuHandle,
    kImageListHandle,
    kHandleKinds
};

CObject* LookupPermanent(HandleKind kind, void* handle);
// False when another object already holds the handle.
bool SetPermanent(HandleKind kind, void* handle, CObject* object);
// Removes the entry only while it still names this object.
void RemovePermanent(HandleKind kind, void* handle, const CObject* object);

// Clears the object's handle so that deleting it does not release the handle, then deletes it.
typedef void (*PFN_RELEASE_TEMP)(CObject* object);

CObject* LookupTemporary(HandleKind kind, void* handle);
void AddTemporary(HandleKind kind, void* handle, CObject* object, PFN_RELEASE_TEMP pfnRelease);
// Deletes the thread's temporaries made at nFromDepth or deeper, of one kind or (kind < 0) all.
void DeleteTemporaries(int nFromDepth, int kind = -1);
// Deletes every temporary of the thread; the thread state is going away.
void DeleteAllTemporaries(AFX_THREAD_STATE* pState);
} // namespace afx_detail
