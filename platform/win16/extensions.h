// Extensions of this layer: functions the program calls that the Windows
// interface does not have. Everything else in platform/win16.h is Windows.
#pragma once

#include "platform/win16/types.h"  // with <string>, before NULL is made 0

// A procedure instance (MakeProcInstance) is a small token standing for the
// procedure, so it fits a LONG as on Windows; every call that
// takes a FARPROC accepts a token or a plain function pointer. SetWindowLong
// and GetWindowLong with GWL_WNDPROC exchange such tokens.
inline LONG ProcToLong(FARPROC lpProc) { return (LONG)(intptr_t)lpProc; }
inline FARPROC LongToProc(LONG l) { return (FARPROC)(intptr_t)l; }

// A pointer as a message parameter (LB_ADDSTRING, WM_GETTEXT, WM_CREATE's
// CREATESTRUCT, ...): a pointer does not fit a LONG on this system, so the
// parameter carries a stand-in value that the receiver turns back.
LPARAM PointerToLParam(const void* lpPointer);
LPVOID LParamToPointer(LPARAM lParam);

namespace platform {

// Work in worker processes. StartWorkers makes nWorkers copies of this
// process (nothing an item changes reaches this one) that do items one after
// another, each lpfnItem(i, lpContext) with its stdout and stderr kept apart
// from the other items'; it gives how many started. GiveWorkItem hands item
// i to an idle worker (FALSE: none is idle). WaitWorkItem waits for the next
// item to end and gives its number, its status (0 done; 128 + the signal
// when its worker died on it, and the worker is replaced) and what it wrote;
// FALSE when no item is out. StopWorkers ends the workers.
int StartWorkers(int nWorkers, int (*lpfnItem)(size_t i, void* lpContext), void* lpContext);
BOOL GiveWorkItem(size_t i);
BOOL WaitWorkItem(size_t* lpi, int* lpnStatus, std::string* lpOut, std::string* lpErr);
void StopWorkers();
// The processors online; at least 1.
int ProcessorCount();
// TRUE when the file descriptor (2: stderr) is a terminal.
bool IsTerminal(int fd);

// Flushes what was written through the handle to the disk (fsync).
bool CommitFile(int hFile);

// For a run that draws only with the screen's fonts (a picture, a
// thumbnail), called before the first font is realised: the faces come from
// the program's own font files alone, without reading the system's font
// configuration. FALSE, and nothing changes, where a file is missing or a
// font was realised already.
bool UseOnlyProgramFonts();

// Puts the file `from` in the place of `to` in one step: at every moment `to`
// names either the old file or the new one. The new file takes the old one's
// permissions; a `to` that is a symbolic link stays one, the file it points
// to is replaced. The rename reaches the disk with its folder. Names are
// mapped as OpenFile maps them.
bool ReplaceFile(const char* from, const char* to);

// Saving a file so that a crash at any moment leaves only the old file:
// CreateReplacement opens a new file with no name in the folder of the file
// that `path` names (the file a symbolic link points to, which may be on
// another file system); InstallReplacement links it in under a passing name
// and renames it over the old file, which it takes the permissions of. Where
// the file system cannot make a file without a name, the new file is made
// with O_EXCL under a random passing name ".~ORVxxxxxxxxxxxxxxxx.TMP" at
// once. Only a regular file or a name that no file has is replaced: a pipe,
// a device or a folder fails with 5. A failed creation gives a DOS error in
// *lpnErrCode (5: the folder cannot be written). The handle writes
// with _lwrite; DiscardReplacement closes it and removes any name it has,
// and so does InstallReplacement when it fails. After a successful install
// the handle is still open and is closed with _lclose. With bDurable false
// (a preview, made again whenever it is lost) the rename is not forced to
// the disk.
int CreateReplacement(const char* path, WORD* lpnErrCode);
bool InstallReplacement(int hFile, const char* path, bool bDurable = true);
void DiscardReplacement(int hFile);

}  // namespace platform

namespace platform {

// Writes a bitmap's pixels to an image file, PNG unless the name ends in
// another format Qt writes, as a new file that replaces the old one only
// when whole (CreateReplacement). With nMaxSize > 0 the picture is scaled down
// (smoothly, keeping its proportions) to fit a square of that size first.
bool SaveBitmapFile(HBITMAP hBitmap, const char* lpszPath, int nMaxSize);
// The same, the picture scaled smoothly to exactly nWidth x nHeight pixels
// (a whole multiple of that size by averaging its blocks), written as a
// preview: whole or not at all, but not forced to the disk (a file
// manager reads it back at once, and makes it again if it is ever lost).
bool SaveBitmapFileAt(HBITMAP hBitmap, const char* lpszPath, int nWidth, int nHeight);
// A picture of hBand's width and nHeight rows, drawn a band at a time into
// hBand and written as a PNG file as it comes, as SaveBitmapFile writes it:
// lpfnBand(nTop, nRows, lpData) draws the picture's rows nTop to nTop +
// nRows - 1 into the first rows of hBand, or returns FALSE to give up. A
// picture found to have colour is drawn again from the top.
typedef BOOL (*BANDPROC)(int nTop, int nRows, void* lpData);
bool SavePngInBands(HBITMAP hBand, const char* lpszPath, int nHeight, BANDPROC lpfnBand, void* lpData);

// The runs of pixels a raster DC's drawing changes, each with its raster
// operation, kept from StartPixelRuns to EndPixelRuns (null when they could
// not all be kept: text, block transfers, another clip, too many runs);
// lpLike (or null), runs of about the same figures, sizes the room for them
// and hands on the figures it cached, so that figures drawn again in the
// same shape (anywhere) are written from it instead of drawn.
// ApplyPixelRuns writes them again through a DC on the same pixels with the
// same clip, which is drawing the same figures again: an image drawn with
// a self-inverse operation (R2_NOT, R2_XORPEN, R2_NOTXORPEN) is taken off
// so. FALSE, and nothing written, when the DC's clip or pixels differ.
struct PixelRuns;
BOOL StartPixelRuns(HDC hDC, const PixelRuns* lpLike);
PixelRuns* EndPixelRuns(HDC hDC);
BOOL ApplyPixelRuns(HDC hDC, const PixelRuns* lpRuns);
void FreePixelRuns(PixelRuns* lpRuns);

// A memory DC that draws a picture at its own, smaller (or larger) size:
// in the fixed mapping modes a logical inch becomes xNum/xDen (across) and
// yNum/yDen (down) of the pixels it had, and pen widths and font heights,
// which are logical sizes, follow. Sets the mapping mode again. FALSE for a
// DC that is no memory DC, or a factor that is not positive or, in lowest
// terms, has a term above 100000.
BOOL ScaleDC(HDC hDC, int xNum, int xDen, int yNum, int yDen);

// A device context that draws into an SVG file of the given size in pixels
// (96 per inch, as the screen). 0 when the file cannot be made.
HDC CreateSvgDC(const char* lpszPath, int nWidth, int nHeight);
// Writes the SVG file and deletes the DC; FALSE (the file removed) when it
// could not be written whole. Deleting the DC without it writes the file
// as well, without telling.
BOOL CloseSvgDC(HDC hDC);

// A metafile picture (its mapping mode and extent as CF_METAFILEPICT has
// them) in the placeable form that .wmf files and other programs use: the
// 22-byte header, then the records, in a new moveable global block of that
// size. 0 when the metafile is not one or there is no memory.
HGLOBAL PlaceableMetaFileBits(HMETAFILE hMF, int mm, int xExt, int yExt);

}  // namespace platform
