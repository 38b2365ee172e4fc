// The selection dialogs: "Selecting a New Object or Pen" (TYPEPEN), which
// shows the current choice and leads to "Selecting a New Object" (LISTOBJ)
// and "Selecting a New Pen" (NEWPEN).
#include "edit/edit.h"

#include "help/help.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "resources/ids.h"
#include "view/mode.h"

#include <cstdio>

// Lets the user change the shape and pen held in NewObject through three modal dialogs. TYPEPEN
// shows the current pen and ends with the id of the button pressed, which its caller uses to open
// one of the other two. LISTOBJ and NEWPEN load NewObject into static variables when they start,
// follow the clicks there, and write back to NewObject only on Ok. They end with 1 for Ok and 0
// for Cancel, so a cancelled dialog leaves NewObject as it found it.
static const char* const szPenStyles[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Null"};
static const char* const szPenColors[] = {"Black", "Red",        "Orange", "Yellow", "Green", "Aqua",
                                          "Blue",  "Red-Violet", "Violet", "Brown",  "White"};

// The topic of the selection dialogs' Help: lines while drawing lines,
// else the shapes.
static INT16 SelectionHelpTopic() { return CurrentCommand == IDM_LINE ? HELP_LINES : HELP_SHAPES; }

// --- TYPEPEN -----------------------------------------------------------------

static void FillPenLines(HWND hDlg) {
    char szLine[80];
    int iStyle = NewObject.byPenStyle;
    // Colours are stored 20 above their place in szPenColors: 20 gives index 0, Black, and 30
    // gives index 10, White. A style or colour outside its table is shown as an empty name instead
    // of being read past the end.
    int iColor = NewObject.byPenColor - 20;
    snprintf(szLine, sizeof(szLine), "Pen Style = %s        ", iStyle >= 0 && iStyle <= 5 ? szPenStyles[iStyle] : "");
    SetDlgItemText(hDlg, ID_PENSTYLELINE, szLine);
    snprintf(szLine, sizeof(szLine), "Pen Color = %s        ", iColor >= 0 && iColor <= 10 ? szPenColors[iColor] : "");
    SetDlgItemText(hDlg, ID_PENCOLORLINE, szLine);
    snprintf(szLine, sizeof(szLine), "Pen Width = %d  (in .01 inch units) ", NewObject.byPenWidth);
    SetDlgItemText(hDlg, ID_PENWIDTHLINE, szLine);
}

// Ends the dialog with the id itself, so that SelectObjectOrPen can switch on the DialogBox
// result. Help is the one button here that keeps the dialog open.
static BOOL OnTypePenCommand(HWND hDlg, WORD wId) {
    switch (wId) {
        case IDOK:
        case IDCANCEL:
        case ID_NEWOBJECT:
        case ID_NEWPEN: EndDialog(hDlg, wId); return TRUE;
        case ID_HELP:
            HelpFromDialog(hDlg, SelectionHelpTopic());
            DrawPenSample(hDlg, ID_PENSAMPLE);
            return TRUE;
        default: return FALSE;
    }
}

BOOL TYPEPENDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            FillPenLines(hDlg);
            SetFocus(GetDlgItem(hDlg, IDOK));
            // FALSE tells Windows to leave the focus where SetFocus has just put it; TRUE would
            // move it to the first control.
            return FALSE;
        // FALSE passes WM_PAINT on to the dialog manager, which still does its own painting and
        // validates the window.
        case WM_PAINT: DrawPenSample(hDlg, ID_PENSAMPLE); return FALSE;
        case WM_COMMAND: return OnTypePenCommand(hDlg, (WORD)wParam);
        default: return FALSE;
    }
}

// --- LISTOBJ -----------------------------------------------------------------

static INT16 iChosenShape = ID_FIRSTSHAPE;

static void OnListObjectsInit(HWND hDlg) {
    // A type becomes a button by taking off the family's base: rectangle type 10 gives 10 - 7 = 3.
    // ConvertToSample does no range check and returns 0 for a family without a base, so the next
    // line falls back to the first shape.
    iChosenShape = (INT16)ConvertToSample(hDlg, NewObject.byClass, NewObject.byType);
    if (iChosenShape < ID_FIRSTSHAPE || iChosenShape > ID_LASTSHAPE) iChosenShape = ID_FIRSTSHAPE;
    CheckRadioButton(hDlg, ID_FIRSTSHAPE, ID_LASTSHAPE, iChosenShape);
    SetFocus(GetDlgItem(hDlg, iChosenShape));
}

// Inverts the sample of the old choice, then that of the new one. Both calls read iChosenShape, so
// the assignment has to stay between them.
static void ChooseShape(HWND hDlg, int iButton) {
    InvertObjectSample(hDlg, iChosenShape);
    iChosenShape = (INT16)iButton;
    InvertObjectSample(hDlg, iChosenShape);
    CheckRadioButton(hDlg, ID_FIRSTSHAPE, ID_LASTSHAPE, iChosenShape);
}

static BOOL OnListObjectsCommand(HWND hDlg, WORD wId) {
    if (wId >= ID_FIRSTSHAPE && wId <= ID_LASTSHAPE) {
        // A click on the shape already chosen is skipped, because ChooseShape would then invert
        // the same sample twice.
        if (wId != iChosenShape) ChooseShape(hDlg, wId);
        return TRUE;
    }
    switch (wId) {
        case IDOK:
            // Back from button to type with the same base: button 5 of the rectangles is stored as
            // 5 + 7 = 12.
            NewObject.byType = (BYTE)ConvertToType(hDlg, NewObject.byClass, iChosenShape);
            EndDialog(hDlg, 1);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case ID_HELP: HelpFromDialog(hDlg, SelectionHelpTopic()); return TRUE;
        default: return FALSE;
    }
}

BOOL LISTOBJECTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: OnListObjectsInit(hDlg); return FALSE;
        case WM_PAINT: DrawObjectSamples(hDlg, iChosenShape); return FALSE;
        case WM_COMMAND: return OnListObjectsCommand(hDlg, (WORD)wParam);
        default: return FALSE;
    }
}

// --- NEWPEN ------------------------------------------------------------------

// The dialog's choices; NewObject takes them only on Ok.
static INT16 iPenStyleButton = ID_SOLID;
// Holds the colour number directly, since the colour buttons' ids are the values kept in
// byPenColor. Style and fill are kept as button ids too, but need ID_SOLID or ID_FILL0 taken off
// before they are stored.
static INT16 iPenColorButton = ID_BLACK;
static INT16 iFillButton = ID_FILL0;

// GDI draws the broken line styles only with thin pens, so a width can be entered just for Solid
// and Null.
static BOOL WidthAllowed(int iStyleButton) { return iStyleButton == ID_SOLID || iStyleButton == ID_NULL; }

static void OnNewPenInit(HWND hDlg) {
    iPenStyleButton = (INT16)(NewObject.byPenStyle + ID_SOLID);
    iPenColorButton = NewObject.byPenColor;
    iFillButton = (INT16)(NewObject.byFillPenWidth + ID_FILL0);
    CheckRadioButton(hDlg, ID_FILL0, ID_FILL2, iFillButton);
    CheckRadioButton(hDlg, ID_SOLID, ID_NULL, iPenStyleButton);
    CheckRadioButton(hDlg, ID_BLACK, ID_WHITE, iPenColorButton);
    // For a broken style the box stays empty as well as disabled. If the user then picks Solid
    // without typing a width, ReadPenWidth finds no digits and gives 0.
    if (WidthAllowed(iPenStyleButton))
        SetDlgItemInt(hDlg, ID_PENWIDTH, NewObject.byPenWidth, FALSE);
    else
        EnableWindow(GetDlgItem(hDlg, ID_PENWIDTH), FALSE);
    SetFocus(GetDlgItem(hDlg, IDOK));
}

// The width box as a pen width: text that is not a number reads as 0; a
// number above 255 does not fit the pen and is refused (FALSE).
static BOOL ReadPenWidth(HWND hDlg, BYTE* lpbyWidth) {
    BOOL bTranslated = FALSE;
    UINT uWidth = GetDlgItemInt(hDlg, ID_PENWIDTH, &bTranslated, FALSE);
    if (!bTranslated) {
        // A run of digits that did not translate is too large for a number.
        char szText[40] = "";
        GetDlgItemText(hDlg, ID_PENWIDTH, szText, sizeof(szText));
        int i = 0;
        while (szText[i] == ' ') i++;
        int iDigits = 0;
        while (szText[i] >= '0' && szText[i] <= '9') i++, iDigits++;
        while (szText[i] == ' ') i++;
        // Reached only when the translation failed. An empty box has iDigits 0 and counts as width
        // 0, while 99999999999 has eleven digits up to the end of the text and goes on to the
        // refusal below.
        if (iDigits == 0 || szText[i] != '\0') {
            *lpbyWidth = 0;
            return TRUE;
        }
        return FALSE;
    }
    // A number that did translate can still be too large for the BYTE: 300 would be cut to 44 by
    // the cast.
    if (uWidth > 255) return FALSE;
    *lpbyWidth = (BYTE)uWidth;
    return TRUE;
}

static void OnNewPenOk(HWND hDlg) {
    BYTE byWidth = 0;
    // The width is checked before anything is stored, so a refused number leaves NewObject
    // untouched and the dialog open. For the broken styles the box is not read at all and byWidth
    // stays 0.
    if (WidthAllowed(iPenStyleButton) && !ReadPenWidth(hDlg, &byWidth)) {
        MessageBox(hDlg, "The pen width must be a number from 0 to 255.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        HWND hWidth = GetDlgItem(hDlg, ID_PENWIDTH);
        SetFocus(hWidth);
        // Selects the whole text of the box, start in the low word and end in the high word, so
        // that the next key typed replaces the refused number.
        SendMessage(hWidth, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
        return;
    }
    NewObject.byFillPenWidth = (BYTE)(iFillButton - ID_FILL0);
    NewObject.byPenStyle = (BYTE)(iPenStyleButton - ID_SOLID);
    NewObject.byPenColor = (BYTE)iPenColorButton;
    NewObject.byPenWidth = byWidth;
    EndDialog(hDlg, 1);
}

static BOOL OnNewPenCommand(HWND hDlg, WORD wId) {
    if (wId >= ID_SOLID && wId <= ID_NULL) {
        // Text already in the box is not cleared when the box is disabled. It is ignored on Ok
        // while a broken style is chosen and counts again after a change back to Solid or Null.
        EnableWindow(GetDlgItem(hDlg, ID_PENWIDTH), WidthAllowed(wId));
        iPenStyleButton = (INT16)wId;
        CheckRadioButton(hDlg, ID_SOLID, ID_NULL, wId);
        return TRUE;
    }
    if (wId >= ID_BLACK && wId <= ID_WHITE) {
        iPenColorButton = (INT16)wId;
        CheckRadioButton(hDlg, ID_BLACK, ID_WHITE, wId);
        return TRUE;
    }
    if (wId >= ID_FILL0 && wId <= ID_FILL2) {
        iFillButton = (INT16)wId;
        CheckRadioButton(hDlg, ID_FILL0, ID_FILL2, wId);
        return TRUE;
    }
    switch (wId) {
        case IDOK: OnNewPenOk(hDlg); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case ID_HELP: HelpFromDialog(hDlg, SelectionHelpTopic()); return TRUE;
        default: return FALSE;
    }
}

BOOL NEWPENDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: OnNewPenInit(hDlg); return FALSE;
        case WM_COMMAND: return OnNewPenCommand(hDlg, (WORD)wParam);
        default: return FALSE;
    }
}
