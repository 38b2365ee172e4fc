// Editing: choosing a shape and pen, placing shapes and their text, the
// wrap rectangle and the single-object pick, and the mouse states every
// left-button protocol shares.
#pragma once

#include "edit/undolist.h"
#include "model/chart.h"
#include "model/oldlist.h"
#include "platform/win16.h"

// Mouse states of the editing modes (MS_IDLE and MS_SCROLL are the shell's).
#define MS_LINE 102
#define MS_MOVE_ONE 105
#define MS_ERASE_ONE 107
#define MS_NEW_WRAP 108
#define MS_WRAP_HANDLE 109
#define MS_WRAP_MOVE 110
#define MS_MOVE_WRAP 111
#define MS_ERASE_WRAP 112
#define MS_COPY_ONE 113
#define MS_COPY_WRAP 114
#define MS_ALTER 119
#define MS_STRETCH 120

// Kinds of wrap rectangle.
#define WRAP_FIXED 5
#define WRAP_ADJUSTABLE 6

// Wrap handles: the corner or side a drag moves.
#define HANDLE_RIGHTBOTTOM 150
#define HANDLE_LEFTBOTTOM 151
#define HANDLE_BOTTOM 152
#define HANDLE_RIGHTTOP 153
#define HANDLE_LEFTTOP 154
#define HANDLE_TOP 155
#define HANDLE_LEFT 156
#define HANDLE_RIGHT 157

// Pick filters.
#define PICK_SHAPES 25
#define PICK_ANY 26
#define PICK_LINES 27

// Whether a wrap rectangle exists; 0 at start-up.
extern INT16 bWrapExists;
// The wrap rectangle (grid units, normalised) and its working copies
// (logical drawing-area units).
extern RECT rcWrap;
extern INT16 WrapKind;
extern INT16 bWrapInUndo;
extern RECT rcWrapWork;
extern INT16 WrapHandle;
extern POINT ptWrapAnchor;
extern RECT rcWrapGrab;

// What a pick took: its device rectangle (repainted after a move) and the
// rectangle of old-list slot 1 before the command changed it.
extern RECT rcPicked;
// Set while the drop of a move erases its image and paints the undo list:
// the picked rectangle is erased and repainted right after, so both are
// drawn only around it.
extern BOOL bPickedRepaintFollows;
extern RECT rcFirstBefore;

// Selection.
BOOL IsObjectWrapped(LPOBJECT lpObject, LPRECT lpRect);
BOOL PtInWrap(POINT point);
BOOL GetWrapObjects(HWND hWnd, INT16* lpCount);
BOOL GetAndSaveOneObject(HWND hWnd, POINT point, INT16* lpiObject, int iFilter);
BOOL GetObjectNumber(HWND hWnd, POINT point, INT16* lpiObject, int iFilter);

// The wrap rectangle on the screen and with the mouse.
void DoWrapCommand(HWND hWnd, WORD wCommand);
void Unwrap(HWND hWnd);
void MouseNewWrap(HWND hWnd, UINT message, LPARAM lParam);
void MouseAdjustWrap(HWND hWnd, UINT message, LPARAM lParam);
void ToggleWrapDisplay(HWND hWnd);
void PaintWrap(HDC hDC, LPRECT lpPaintRect);
void DrawWrapHandles(HDC hDC, LPRECT lpRect);
void InvertHandle(HDC hDC, int x, int y);
BOOL PtInHandle(int x, int y, POINT point);
int FindWrapHandle(POINT point, LPRECT lpRect);
void DrawWrapFrame(HDC hDC, LPRECT lpRect);
void SetWrapHandleCoordinates(POINT point, LPRECT lpRect);

// Shape and pen selection.
void InitSavedParms(void);
void DoObjectCommand(HWND hWnd, WORD wCommand);
int DoNewObject(HWND hWnd);
void DoLineCommand(HWND hWnd);
BOOL SelectObjectOrPen(HWND hWnd);
BOOL TYPEPENDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LISTOBJECTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL NEWPENDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
int ConvertToType(HWND hWnd, int iClass, int iButton);
int ConvertToSample(HWND hWnd, int iClass, int iType);
void UpdateSavedParms(HWND hWnd);
// The sample unit of a sample area: LISTOBJ divides the half height by 3,
// TYPEPEN by 4; rounded up to even.
int SampleUnit(HWND hArea, int iDivisor);
void DrawPenSample(HWND hDlg, int iArea);
void DrawObjectSamples(HWND hDlg, int iChosen);
void DrawOneSample(HWND hArea, LPOBJECT lpSample, int nUnit);
void InvertObjectSample(HWND hDlg, int iButton);

// Placing shapes and entering their text.
extern INT16 xSampleCell;
extern INT16 xSampleChar;
extern INT16 ySampleLine;
BOOL NEWOBJECTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ENTERINTERCEPTOR(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TEXTMAGDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void DrawTextSample(HWND hDlg);
BOOL AddNewObject(HWND hWnd);

// --- drawing lines and the arrow rule --------------------------------------

// The band being dragged: the fixed and the moving end, and both as last
// drawn (logical drawing-area units). Stretch_Line uses them too.
extern POINT ptLineStart;
extern POINT ptLineEnd;
extern POINT ptPrevStart;
extern POINT ptPrevEnd;

void MouseLine(HWND hWnd, UINT message, LPARAM lParam);
void ConstrainLine(POINT point);
void DrawRubberLine(HWND hWnd);
void AddCurrentLine(HWND hWnd);
void SetLineRect(LPOBJECT lpObject);
void AdjustArrows(HWND hWnd, LPOBJECT lpObject);
void AdjustUndoListArrows(HWND hWnd);

// --- move and copy -----------------------------------------------------------

extern POINT ptLastMouse;
extern RECT rcFirstAfter;
extern INT16 xUndoOffset;
extern INT16 yUndoOffset;

void MouseMove(HWND hWnd, UINT message, LPARAM lParam);
void MouseCopy(HWND hWnd, UINT message, LPARAM lParam);
BOOL ConvertOldToLogical(HWND hWnd);
BOOL MoveGlobalObject(HWND hWnd, LPARAM lParam);
// The XOR image of the old list, as a drag step draws it and takes it off.
void PaintDragImage(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView);
BOOL FinalMoveGlobalObject(HWND hWnd, int x, int y);
BOOL FinalCopyGlobalObject(HWND hWnd, int x, int y);
BOOL OffsetNormalizeOldList(HWND hWnd, int dx, int dy);
void OffsetWrap(void);

// --- erase, alter and stretch ------------------------------------------------

#define STRETCH_VERTICAL 100
#define STRETCH_HORIZONTAL 101

extern INT16 iEraseObject;
extern INT16 iAlterObject;
extern POINT ptAlterAnchor;
extern POINT ptAlterCentre;
extern INT16 bAlteredInChart;
extern INT16 StretchAxis;
extern RECT rcStretchBefore;
// The new version of the last altered shape or stretched line, kept apart
// from NewObject (which the next shape or Line command reloads) for the redo.
extern OBJECT AlteredObject;
extern char szAlteredText[1025];

// The Alter and Stretch_Line commands.
void DoAlterCommand(HWND hWnd, WORD wCommand);
void KeepAlteredVersion(void);
void MouseDelete(HWND hWnd, UINT message, LPARAM lParam);
void MouseAlter(HWND hWnd, UINT message, LPARAM lParam);
BOOL DoObjectAlter(HWND hWnd);
BOOL CopyOldObjectToNew(HWND hWnd);
BOOL AddAlterObject(HWND hWnd);
void MouseStretch(HWND hWnd, UINT message, LPARAM lParam);
void ChooseStretchEnd(POINT point);
void StretchLineTo(POINT point);
BOOL AddStretchedLine(HWND hWnd);
void DrawStretchLine(HWND hWnd, LPOBJECT lpObject);

// --- undo --------------------------------------------------------------------

void DoMiUndo(HWND hWnd, WORD wCommand);
void ToggleUndo(HWND hWnd);
void DoMoveUndo(HWND hWnd);
void DoAlterUndo(HWND hWnd);

// A grid rectangle as a device rectangle with top above bottom on the screen.
void DeviceRectOfGrid(HWND hWnd, LPRECT lpRect);
