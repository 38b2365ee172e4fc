// The help reader: the topic list, the topic text, and the topic that each
// menu and dialog opens.
#include "help/help.h"

#include "model/diagnostic.h"
#include "view/mode.h"

// Help runs as two modal dialogs that share one topic index, iHelpTopic. ShowHelp opens the text
// of that topic first or goes straight to the topic list, and the topic dialog's result decides
// whether the list follows. DoHelpItem reopens the topic dialog for each step to a neighbouring
// topic, so the index may have changed when it returns, and the list then follows it. Menu
// commands and dialog Help buttons enter by setting iHelpTopic before they call ShowHelp.
#define CTRL_Z 26
// Counts the NUL, so a line shows at most 255 characters.
#define HELP_LINESIZE 256

INT16 iHelpTopic = 0;

// --- HELPITEM ----------------------------------------------------------------------

static BOOL AddHelpLine(HWND hDlg, LPCSTR lpszLine, LPCSTR lpszDiagnostic) {
    // LB_ADDSTRING answers with the new row's index, or with a negative LB_ERR or LB_ERRSPACE.
    LONG lResult = SendDlgItemMessage(hDlg, IDC_HELPTEXT, LB_ADDSTRING, 0, PointerToLParam(lpszLine));
    if (lResult < 0) {
        ReportDiagnostic(hDlg, lpszDiagnostic);
        return FALSE;
    }
    return TRUE;
}

// Adds the text's lines to the list: the text ends at the first NUL or
// Ctrl-Z; a CR or LF ends a line, and a CR or LF right after it belongs to
// the same break. What follows the last break is the last line, even empty.
static void AddHelpLines(HWND hDlg, LPCSTR lpText) {
    char szLine[HELP_LINESIZE];
    int iLength = 0;
    LPCSTR lp = lpText;
    while (*lp != '\0' && *lp != CTRL_Z) {
        char c = *lp++;
        if (c == '\r' || c == '\n') {
            // Without this a CR LF pair would add an empty line after every line: "ab\r\n\r\ncd"
            // gives "ab", "" and "cd".
            if (*lp == '\r' || *lp == '\n') lp++;
            szLine[iLength] = '\0';
            if (!AddHelpLine(hDlg, szLine,
                             "1. iResults < 0\nFunction: SendMessage LB_ADDSTRING\nModule: DoHelpItemDialogProc"))
                return;
            iLength = 0;
        } else if (iLength < HELP_LINESIZE - 1) {
            // Characters past the 255th are dropped until the next break, and the line after it
            // starts afresh.
            szLine[iLength++] = c;
        }
    }
    szLine[iLength] = '\0';
    AddHelpLine(hDlg, szLine, "2. iResults < 0\nFunction: SendMessage LB_ADDSTRING\nModule: DoHelpItemDialogProc");
}

// Fills the text list and the caption for iHelpTopic. A missing resource is reported, but the
// dialog still opens, with an empty list, so that its buttons can lead on to other topics.
static BOOL HelpItemOnInitDialog(HWND hDlg) {
    // Topic 28, for example, is TEXT resource 728, while its title is string 28.
    HRSRC hInfo = FindResource(hInst, MAKEINTRESOURCE(HELP_FIRSTTEXT + iHelpTopic), "TEXT");
    HGLOBAL hResource = hInfo ? LoadResource(hInst, hInfo) : 0;
    if (hResource == 0) {
        ReportDiagnostic(hDlg, "hResource = NULL\nFunction: LoadResource\nModule: DoHelpItemDialogProc");
    } else {
        LPSTR lpText = LockResource(hResource);
        if (lpText == NULL)
            ReportDiagnostic(hDlg, "lpText = NULL\nFunction: LockResource\nModule: DoHelpItemDialogProc");
        else
            AddHelpLines(hDlg, lpText);
        FreeResource(hResource);
    }
    SetFocus(GetDlgItem(hDlg, IDC_HELPDOWN));

    char szTitle[HELP_TITLESIZE];
    // "Help - " takes 7 characters, so the longest title (79 characters) and the NUL need 87 of
    // these 88 bytes.
    char szCaption[HELP_TITLESIZE + 8];
    if (LoadString(hInst, iHelpTopic, szTitle, sizeof(szTitle)) <= 0) szTitle[0] = '\0';
    lstrcpy(szCaption, "Help - ");
    lstrcat(szCaption, szTitle);
    SetWindowText(hDlg, szCaption);
    return FALSE;  // the focus is set
}

// The four closing buttons pass their own ids as the dialog's result, which is what DoHelpItem
// switches on. The up and down buttons scroll the text list by a line and leave the dialog open.
BOOL DOHELPITEMDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: return HelpItemOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL:
                case HELP_TOPICS:
                case HELP_NEXT:
                case HELP_PREVIOUS: EndDialog(hDlg, wParam); return TRUE;
                case IDC_HELPUP: SendDlgItemMessage(hDlg, IDC_HELPTEXT, WM_VSCROLL, SB_LINEUP, 0); return TRUE;
                case IDC_HELPDOWN: SendDlgItemMessage(hDlg, IDC_HELPTEXT, WM_VSCROLL, SB_LINEDOWN, 0); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// Shows topics until the user leaves them, and returns HELP_TOPICS to ask for the list or IDCANCEL
// to quit help. iHelpTopic is left at the topic shown last.
INT16 DoHelpItem(HWND hOwner) {
    for (;;) {
        FARPROC lpProc = MakeProcInstance((FARPROC)DOHELPITEMDIALOGPROC, hInst);
        int iResult = DialogBox(hInst, "HELPITEM", hOwner, lpProc);
        FreeProcInstance(lpProc);
        switch (iResult) {
            // Both directions wrap round: after topic 45 comes 0, and before 0 comes 45.
            case HELP_NEXT: iHelpTopic = iHelpTopic == HELP_TOPICCOUNT - 1 ? 0 : iHelpTopic + 1; break;
            case HELP_PREVIOUS: iHelpTopic = iHelpTopic == 0 ? HELP_TOPICCOUNT - 1 : iHelpTopic - 1; break;
            case IDCANCEL:
            case HELP_TOPICS: return (INT16)iResult;
            default:
                ReportDiagnostic(
                    hOwner,
                    "Got unknown results from DoHelpItemDialogProc\nFunction: DoHelpItemDialogProc\nModule: "
                    "DoHelpItem");
                return (INT16)iResult;
        }
    }
}

// --- HTOPICS -----------------------------------------------------------------------

static void SelectTopic(HWND hDlg, INT16 iTopic) {
    SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_SETCURSEL, (WPARAM)iTopic, 0);
    InvalidateRect(GetDlgItem(hDlg, IDC_TOPICLIST), NULL, TRUE);
}

// Opens the selected row's topic over the list. It returns FALSE only when no row is selected, and
// iHelpTopic then keeps its value; TRUE does not mean that the list is still open.
BOOL OpenSelectedTopic(HWND hDlg) {
    LONG lIndex = SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_GETCURSEL, 0, 0);
    if (lIndex == LB_ERR) {
        MessageBox(hDlg, " You must select an item in the list box and then click on Ok.", szAppName, MB_OK);
        return FALSE;
    }
    iHelpTopic = (INT16)lIndex;
    if (DoHelpItem(hDlg) == HELP_TOPICS) {
        // Next and Previous may have moved iHelpTopic away from the row that was opened.
        SelectTopic(hDlg, iHelpTopic);
        return TRUE;
    }
    // Cancel in the topic leaves the help reader altogether.
    EndDialog(hDlg, IDCANCEL);
    return TRUE;
}

static BOOL HelpTopicsOnInitDialog(HWND hDlg) {
    char szTitle[HELP_TITLESIZE];
    for (int i = 0; i < HELP_TOPICCOUNT; i++) {
        // A missing title still adds its empty row. Skipping it would shift the rows below, and
        // OpenSelectedTopic takes the row index as the topic number.
        if (LoadString(hInst, i, szTitle, sizeof(szTitle)) <= 0) szTitle[0] = '\0';
        SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_ADDSTRING, 0, PointerToLParam(szTitle));
    }
    SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_SETCURSEL, (WPARAM)iHelpTopic, 0);
    SetFocus(GetDlgItem(hDlg, IDC_TOPICLIST));
    return FALSE;  // the focus is set
}

// The topic list's own Help: the topic about the help reader, after which
// the list shows again what it showed, unless the user moved on from there.
static void HelpTopicsOnHelp(HWND hDlg) {
    INT16 iRemembered = iHelpTopic;
    iHelpTopic = HELP_USINGHELP;
    SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_SETCURSEL, HELP_USINGHELP, 0);
    OpenSelectedTopic(hDlg);
    // With topic 12 remembered, closing topic 0 brings back 12, but going on to topic 1 first
    // keeps 1. Paging away and back to topic 0 counts as not having moved.
    if (iHelpTopic != HELP_USINGHELP) return;
    iHelpTopic = iRemembered;
    SelectTopic(hDlg, iHelpTopic);
}

BOOL HELPTOPICSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return HelpTopicsOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: OpenSelectedTopic(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
                case ID_HELP: HelpTopicsOnHelp(hDlg); return TRUE;
                case IDC_TOPICLIST:
                    // In 16-bit Windows the notification code is in the high word of lParam, with
                    // the control's id in wParam.
                    if (HIWORD(lParam) == LBN_DBLCLK) OpenSelectedTopic(hDlg);
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// --- entry points ------------------------------------------------------------------

INT16 ShowHelp(HWND hOwner, INT16 nMode) {
    // Returns 0 once the list has been shown, otherwise the result that ended the topic dialog.
    // The list opens with iHelpTopic selected.
    if (nMode == HELP_SHOWITEM) {
        INT16 iResult = DoHelpItem(hOwner);
        if (iResult != HELP_TOPICS) return iResult;
    }
    FARPROC lpProc = MakeProcInstance((FARPROC)HELPTOPICSDIALOGPROC, hInst);
    DialogBox(hInst, "HTOPICS", hOwner, lpProc);
    FreeProcInstance(lpProc);
    return 0;
}

void HelpFromDialog(HWND hDlg, INT16 iTopic) {
    iHelpTopic = iTopic;
    ShowHelp(hDlg, HELP_SHOWITEM);
}

void HelpForCommand(HWND hWnd) {
    // Outside the main menu CurrentCommand is not looked at.
    if (!bMainMenu) {
        iHelpTopic = HELP_VIEWPAGE;
        ShowHelp(hWnd, HELP_SHOWITEM);
        return;
    }
    // Commands with a topic of their own open its text at once. The cases that set HELP_SHOWLIST
    // open the list instead, with the nearest topic already selected.
    INT16 nMode = HELP_SHOWITEM;
    switch (CurrentCommand) {
        case IDM_NEW:
        case IDM_OPEN:
        case IDM_SAVE:
        case IDM_SAVEAS:
            iHelpTopic = HELP_SAVEAS;
            nMode = HELP_SHOWLIST;
            break;
        case IDM_PRINT:
            iHelpTopic = HELP_VIEWPAGE;
            nMode = HELP_SHOWLIST;
            break;
        case IDM_ERASE: iHelpTopic = HELP_ERASE; break;
        case IDM_COPY: iHelpTopic = HELP_COPY; break;
        case IDM_RECTANGLE:
        case IDM_CIRCLE:
        case IDM_DECISION: iHelpTopic = HELP_SHAPES; break;
        case IDM_MOVE: iHelpTopic = HELP_MOVE; break;
        case IDM_LINE: iHelpTopic = HELP_LINES; break;
        case IDM_TEXT: iHelpTopic = HELP_TEXT; break;
        case IDM_UNDO: iHelpTopic = HELP_UNDO; break;
        case IDM_WRAP:
        case IDM_UNWRAP: iHelpTopic = HELP_WRAP; break;
        case IDM_CLIPUNDO:
        case IDM_CLIPCUT:
        case IDM_CLIPCOPY:
        case IDM_CLIPPASTE:
            iHelpTopic = HELP_CLIPBOARD;
            nMode = HELP_SHOWLIST;
            break;
        case IDM_STRETCH: iHelpTopic = HELP_STRETCH; break;
        case IDM_ALTER: iHelpTopic = HELP_ALTER; break;
        case IDM_SCROLL: iHelpTopic = HELP_SCROLL; break;
        case IDM_MOREOBJ1:
        case IDM_MOREOBJ2: iHelpTopic = HELP_MOREOBJECTS; break;
        case IDM_SPECIALHELP:
            iHelpTopic = HELP_PAGEBOUNDARY;
            nMode = HELP_SHOWLIST;
            break;
        default:
            // A command without a case lands on the first row of the list.
            iHelpTopic = HELP_USINGHELP;
            nMode = HELP_SHOWLIST;
            break;
    }
    ShowHelp(hWnd, nMode);
}
