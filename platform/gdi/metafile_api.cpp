// The metafile functions. Not yet recording: every call fails cleanly.
#include "platform/win16.h"

HDC CreateMetaFile(LPCSTR) { return 0; }
HMETAFILE CloseMetaFile(HDC) { return 0; }
BOOL DeleteMetaFile(HMETAFILE) { return FALSE; }
BOOL PlayMetaFile(HDC, HMETAFILE) { return FALSE; }
HMETAFILE GetMetaFile(LPCSTR) { return 0; }
HMETAFILE CopyMetaFile(HMETAFILE, LPCSTR) { return 0; }
HGLOBAL GetMetaFileBits(HMETAFILE) { return 0; }
HMETAFILE SetMetaFileBits(HGLOBAL) { return 0; }
