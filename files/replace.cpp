// Replacing a file as a whole. The system's file calls have no commit or
// rename; the platform's kernel provides both, on the same handles and with
// paths mapped as the file calls map them.
#include "files/files.h"

#include "platform/win16.h"

BOOL CommitFile(int iFileHandle) { return platform::CommitFile(iFileHandle) ? TRUE : FALSE; }

// The new file takes the old one's permissions and then its place, in one
// step: at every moment the path names either the old or the new file.
BOOL ReplaceFileWith(LPCSTR lpszPath, LPCSTR lpszNewPath) {
    return platform::ReplaceFile(lpszNewPath, lpszPath) ? TRUE : FALSE;
}
