// File commands: the current file, the Open and Save As dialogs, reading
// and writing the chart, the start-up chart and the window title.
#pragma once

#include "model/chartfile.h"
#include "platform/win16.h"

#define FILEEXTSIZE 80
#define FILESPECSIZE 84
// Texts typed into the dialogs.
#define MAXTYPEDNAME 79
// What DlgDirSelect gives for a listed entry: a name as long as the file
// system allows (255 bytes) with a separator after a directory, and its NUL.
#define MAXLISTEDNAME 257

// Help topics of the two dialogs.
#define HELP_OPENBOX 16
#define HELP_SAVEAS 18

// The current file (its name is szFileName): its directory ending in a
// separator, and the open-file record whose full path it is opened by.
extern char szFileDir[FILENAMESIZE];
extern OFSTRUCT ofCurrent;
// The default extension (with its dot) and the pattern of the file list.
extern char szDefExt[FILEEXTSIZE];
extern char szFileSpec[FILESPECSIZE];

// The dialogs' working copies, copied back when a dialog ends with OK.
extern char szWorkDir[FILENAMESIZE];
extern char szWorkName[FILENAMESIZE];
extern OFSTRUCT ofWork;
extern char szWorkExt[FILEEXTSIZE];
extern char szWorkSpec[FILESPECSIZE];

void SetTitle(HWND hWnd, LPCSTR lpszName);
BOOL CheckWithUser(HWND hWnd);
void DoInputFileName(HWND hWnd, LPSTR lpszCmdLine);
BOOL ReadOurFileData(HWND hWnd);
BOOL WriteOurFileData(HWND hWnd);

// The commands New, Open, Save and Save As.
void DoFileNew(HWND hWnd, WORD wCommand);
void DoFileOpen(HWND hWnd, WORD wCommand);
void DoFileSave(HWND hWnd, WORD wCommand);
void DoFileSaveAs(HWND hWnd, WORD wCommand);

// The dialogs; the runners return TRUE when the dialog ended with OK.
BOOL RunFileDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpDialogProc);
BOOL RunOpenDialog(HWND hWnd);
BOOL RunSaveAsDialog(HWND hWnd);
BOOL OPENDIALOGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SAVEASDIALOGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL UpdateListBox(HWND hDlg, LPSTR lpszDir, LPSTR lpszSpec);
BOOL CheckFileName(HWND hDlg, LPSTR lpszName);

// Path texts. A separator is a backslash, a slash or a colon.
BOOL IsPathSeparator(char c);
// Splits a full path after its last separator into a directory (up to and
// including it) and a name.
void SplitPath(LPCSTR lpszPath, LPSTR lpszDir, int nDirSize, LPSTR lpszName, int nNameSize);
BOOL HasWildcard(LPCSTR lpszText);
// The working extension and pattern follow a listed pattern or chosen name.
void ApplyExtensionRule(LPCSTR lpszName);
// Bounded copy and append; the result always ends in a NUL.
void CopyText(LPSTR lpszDest, LPCSTR lpszSource, int nDestSize);
void AppendText(LPSTR lpszDest, LPCSTR lpszSource, int nDestSize);

// Replacing a file as a whole: a new file without a name beside the file
// it replaces (the handle; HFILE_ERROR with a DOS error, 5 when the
// directory takes no new files), committed to the disk and then put in the
// old file's place in one step, or discarded. The handle stays open after
// the install; a failed install has closed and removed it.
BOOL CommitFile(int iFileHandle);
int CreateReplacementFile(LPCSTR lpszPath, WORD* lpnErrCode);
BOOL InstallReplacementFile(int iFileHandle, LPCSTR lpszPath);
void DiscardReplacementFile(int iFileHandle);
