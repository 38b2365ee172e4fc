// Replacing a file as a whole. The system's file calls have no commit, no
// nameless file and no rename; the platform's kernel provides them, on the
// same handles and with paths mapped as the file calls map them.
#include "files/files.h"

#include "platform/win16.h"

BOOL CommitFile(int iFileHandle) { return platform::CommitFile(iFileHandle) ? TRUE : FALSE; }

int CreateReplacementFile(LPCSTR lpszPath, WORD* lpnErrCode) {
    return platform::CreateReplacement(lpszPath, lpnErrCode);
}

// The new file takes the old one's permissions and then its place, in one
// step: at every moment the path names either the old or the new file.
BOOL InstallReplacementFile(int iFileHandle, LPCSTR lpszPath) {
    return platform::InstallReplacement(iFileHandle, lpszPath) ? TRUE : FALSE;
}

void DiscardReplacementFile(int iFileHandle) { platform::DiscardReplacement(iFileHandle); }
