// The shape commands (Rectangle, Decision, Circle, Text, More Objects 1
// and 2) and the Line command's choice: each family starts from its saved
// choice, the dialogs change it, and a placed shape saves it back.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/savedparms.h"
#include "model/toggles.h"
#include "resources/ids.h"
#include "view/mode.h"

#include <cstring>

// The saved record of a family, NULL for a family without one.
static LPSAVEDPARMS SavedParmsOf(int iClass) {
    // Returns the address of the live record, so what UpdateSavedParms writes through it is what
    // the family's next command starts with.
    switch (iClass) {
        case RECTANGLE: return &RectParms;
        case DECISION: return &DecParms;
        case CIRCLE: return &CircleParms;
        case LINE: return &LineParms;
        case TEXT: return &TextParms;
        case MOREOBJECTS1: return &Obj1Parms;
        case MOREOBJECTS2: return &Obj2Parms;
        default: return NULL;
    }
}

static int ClassOfCommand(WORD wCommand) {
    switch (wCommand) {
        case IDM_RECTANGLE: return RECTANGLE;
        case IDM_DECISION: return DECISION;
        case IDM_CIRCLE: return CIRCLE;
        case IDM_TEXT: return TEXT;
        case IDM_MOREOBJ1: return MOREOBJECTS1;
        case IDM_MOREOBJ2: return MOREOBJECTS2;
        // NOOBJECT has no saved record, so DoObjectCommand then leaves NewObject zeroed apart from
        // its class.
        default: return NOOBJECT;
    }
}

// Makes the command current and takes the highlight off the one before.
static void StartDrawingCommand(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    HiliteMenuItem(hWnd, GetMenu(hWnd), (UINT)(WORD)PreviousCommand, MF_BYCOMMAND | MF_UNHILITE);
    bChartChanged = 1;
}

static void MoveCursorToCentre(HWND hWnd) {
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    // A client rectangle starts at 0,0, so half of right and bottom is its centre. SetCursorPos
    // expects screen coordinates, hence the conversion.
    POINT pt = {(INT16)(rcClient.right / 2), (INT16)(rcClient.bottom / 2)};
    ClientToScreen(hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
}

void DoObjectCommand(HWND hWnd, WORD wCommand) {
    StartDrawingCommand(hWnd, wCommand);
    // Clears the points, rectangle and text data of the object handled before, so that only the
    // saved choices are carried into the new one.
    memset(&NewObject, 0, sizeof(NewObject));
    NewObject.byClass = (BYTE)ClassOfCommand(wCommand);
    LPSAVEDPARMS lpParms = SavedParmsOf(NewObject.byClass);
    if (lpParms) {
        NewObject.byType = lpParms->byType;
        NewObject.byStyle = lpParms->byStyle;
        NewObject.byTextMag = lpParms->byTextMag;
        NewObject.byPenStyle = lpParms->byPenStyle;
        NewObject.byPenWidth = lpParms->byPenWidth;
        NewObject.byPenColor = lpParms->byPenColor;
        NewObject.byFillPenWidth = lpParms->byFillPenWidth;
    }
    // The Move command is posted, not sent, so it starts after this command has returned to the
    // message loop.
    if (DoNewObject(hWnd) == 1) PostMessage(hWnd, WM_COMMAND, IDM_MOVE, 0);
}

// Runs a modal dialog and returns the value its procedure gave to EndDialog. The instance thunk
// has to live until DialogBox returns, so it is freed only afterwards.
static int RunDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpfnDialog) {
    FARPROC lpProc = MakeProcInstance(lpfnDialog, hInst);
    int iResult = DialogBox(hInst, lpszTemplate, hWnd, lpProc);
    FreeProcInstance(lpProc);
    return iResult;
}

int DoNewObject(HWND hWnd) {
    szObjectText[0] = '\0';
    // With selections frozen no dialog comes before the text, so a cancelled
    // text has nothing to go on with: the result stays 0 (no Move mode).
    int iResult = 0;
    if (!bFreeze) {
        // Free text has no shape or pen to choose, so it is asked only for its size.
        if (NewObject.byClass == TEXT)
            iResult = RunDialog(hWnd, "TEXTMAG", (FARPROC)TEXTMAGDIALOGPROC);
        else
            iResult = SelectObjectOrPen(hWnd);
        if (iResult == 0) return 0;
    }
    // A cancelled text box hands back the result of the dialog before it: 1 after an Ok there, 0
    // when selections are frozen and no dialog came first.
    if (RunDialog(hWnd, "TEXTBOX", (FARPROC)NEWOBJECTDIALOGPROC) != 1) return iResult;
    Unwrap(hWnd);
    if (!AddNewObject(hWnd)) {
        ShowNoMemory(hWnd);
        return 0;
    }
    // Saved only after the object has gone into the chart, so a cancelled or failed placement does
    // not change what the family starts with next time.
    UpdateSavedParms(hWnd);
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
    MoveCursorToCentre(hWnd);
    return 1;
}

// Only prepares the pen and line type in NewObject; no line is added to the chart here. With
// selections frozen the saved choice is used as it is.
void DoLineCommand(HWND hWnd) {
    StartDrawingCommand(hWnd, IDM_LINE);
    memset(&NewObject, 0, sizeof(NewObject));
    NewObject.byClass = LINE;
    NewObject.byType = LineParms.byType;
    NewObject.byTextMag = LineParms.byTextMag;
    NewObject.byPenStyle = LineParms.byPenStyle;
    NewObject.byPenWidth = LineParms.byPenWidth;
    NewObject.byPenColor = LineParms.byPenColor;
    NewObject.byFillPenWidth = LineParms.byFillPenWidth;
    // For a line byStyle holds the arrow, and each Line command starts without one instead of
    // taking a saved value.
    NewObject.byStyle = NOARROW;
    if (bFreeze) return;
    if (SelectObjectOrPen(hWnd)) {
        // Lines save their choice as soon as the dialogs end with Ok, unlike the shapes, which
        // wait until they are placed.
        LineParms.byType = NewObject.byType;
        LineParms.byPenStyle = NewObject.byPenStyle;
        LineParms.byPenWidth = NewObject.byPenWidth;
        LineParms.byPenColor = NewObject.byPenColor;
        LineParms.byFillPenWidth = NewObject.byFillPenWidth;
        MoveCursorToCentre(hWnd);
    }
}

// Returns to TYPEPEN after every Ok in a dialog it leads to, so that the new choice is shown and
// can be changed again. Only Ok in TYPEPEN itself gives TRUE; a cancel at either level ends the
// whole selection with FALSE.
BOOL SelectObjectOrPen(HWND hWnd) {
    for (;;) {
        int iChoice = RunDialog(hWnd, "TYPEPEN", (FARPROC)TYPEPENDIALOGPROC);
        switch (iChoice) {
            case IDOK: return TRUE;
            // This 10 and the 11 below must equal ID_NEWOBJECT and ID_NEWPEN, the ids with which
            // OnTypePenCommand ends the dialog.
            case 10:
                if (RunDialog(hWnd, "LISTOBJ", (FARPROC)LISTOBJECTSDIALOGPROC) != 1) return FALSE;
                break;
            case 11:
                if (RunDialog(hWnd, "NEWPEN", (FARPROC)NEWPENDIALOGPROC) != 1) return FALSE;
                break;
            default: return FALSE;
        }
    }
}

// The type number of a family's first shape lies 3 above its base (button
// 3 is shape a).
static int BaseOfClass(int iClass) {
    // Each base is the family's start type in InitSavedParms less 3, as in 70 - 3 = 67 for
    // decisions. Both groups of more objects share one numbering, and TEXT, which has no shapes to
    // list, gets -1.
    switch (iClass) {
        case RECTANGLE: return 7;
        case DECISION: return 67;
        case CIRCLE: return 37;
        case LINE: return 97;
        case MOREOBJECTS1:
        case MOREOBJECTS2: return 157;
        default: return -1;
    }
}

int ConvertToType(HWND hWnd, int iClass, int iButton) {
    int iBase = BaseOfClass(iClass);
    if (iBase < 0) {
        ReportDiagnostic(hWnd, "Default case\nFunction: switch(iClass)\nModule: ConvertToType");
        return 0;
    }
    // Button 3 of the circles gives 3 + 37 = 40, the first circle. The button is not checked
    // against the family's range.
    return iButton + iBase;
}

// The inverse of ConvertToType: type 160 gives 160 - 157 = 3. The 0 returned for a family without
// a base is not a shape button, so callers have to check the range.
int ConvertToSample(HWND hWnd, int iClass, int iType) {
    int iBase = BaseOfClass(iClass);
    if (iBase < 0) {
        ReportDiagnostic(hWnd, "Got the default.\nFunction: switch(iClass)\nModule: ConvertToSample");
        return 0;
    }
    return iType - iBase;
}

void UpdateSavedParms(HWND hWnd) {
    // Lines are kept out on purpose, because DoLineCommand saves their choice itself; a call for a
    // line ends in the diagnostic.
    LPSAVEDPARMS lpParms = NewObject.byClass == LINE ? NULL : SavedParmsOf(NewObject.byClass);
    if (lpParms == NULL) {
        ReportDiagnostic(hWnd, "Default case\nFunction: switch(NewObject.byClass)\nModule: UpdateSavedParms");
        return;
    }
    lpParms->byType = NewObject.byType;
    lpParms->byStyle = NewObject.byStyle;
    lpParms->byPenStyle = NewObject.byPenStyle;
    lpParms->byPenWidth = NewObject.byPenWidth;
    lpParms->byPenColor = NewObject.byPenColor;
    lpParms->byFillPenWidth = NewObject.byFillPenWidth;
}
