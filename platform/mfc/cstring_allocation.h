// The test hook that makes the strings' memory run out.
#pragma once

#include "kv_mfc_api.h"

// For tests in the same process: from this call on, the n-th allocation of a string's
// characters fails (n counted from 1), and only that one; 0 refuses none. Either way the count
// of allocations starts again at 0. Every module's strings come from this one, so a string
// made in the plug-in or in a library it loads is refused alike. Off unless a test turns it on.
KV_MFC_API void KvFailStringAllocationForTesting(int n);

// The string allocations made since the last KvFailStringAllocationForTesting, the refused one
// included.
KV_MFC_API int KvStringAllocationsForTesting();
