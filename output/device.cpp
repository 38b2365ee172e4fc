// The output device: choosing it from the profile's printer list, the
// driver's own setup dialog, the device context, the question whether the
// existing printing parameters stay, and the page layout on the device.
#include "output/output.h"

#include "help/help.h"
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "render/render.h"
#include "view/mode.h"
#include "view/view.h"

#include <cstring>

// Takes the user from a printer choice to an open device context and a page count. The names in
// szDevice, szDriver and szPort are settled first, either from the profile's default or from the
// DEVICES dialog; CreateDC then turns them into hPrinterDC, the fonts are measured or chosen on
// it, and SetUpPageLayout derives the print cell and the page grid. ObtainOutputDevice runs this
// whole chain for a caller, and ChangePrintingParms repeats it for a chart already in the window.
// The dialogs pass their results through globals, so these must be filled before a dialog opens
// and read after it closes. DeletePrinterDC ends the life of the context and must run before
// another one is created.
HDC hPrinterDC = 0;
// The driver module loaded by DoPrinterDialog. It stays loaded after the driver's dialog closes,
// until FreePrinterLibrary runs; a value below 32 is a LoadLibrary error code and not a module.
HINSTANCE hLibrary = 0;
// Filled by SelectOutputDevice before DEVICES opens and read when that dialog initializes; an
// empty entry is an unused one.
char DeviceList[MAXDEVICES][DEVICELINESIZE];
// The radio button now chosen in DISPLAY or DEFAULT, kept here between messages because OK returns
// it as the dialog's result.
INT16 iParmsChoice = IDC_USEEXISTING;

// The default printer's device name, for the initial selection in DEVICES.
static char szDefaultDevice[DEVICENAMESIZE] = "";

static const char szNotEnoughInfo[] =
    "There is not enough information in WIN.INI to output to this device.  This application does not support "
    "writing to a file. To set up a printer you should run the CONTROL.EXE program.";

// Copies the field that starts at lpSrc up to the first of the ending
// characters (or the end of the text) into lpDest, cut to nSize - 1
// characters; returns where the next field starts. *lpbCut (when given) is
// set when the field did not fit.
static LPCSTR TakeField(LPCSTR lpSrc, LPCSTR lpszEnds, LPSTR lpDest, int nSize, BOOL* lpbCut = NULL) {
    int n = 0;
    BOOL bCut = FALSE;
    while (*lpSrc && !strchr(lpszEnds, *lpSrc)) {
        if (n < nSize - 1)
            lpDest[n++] = *lpSrc;
        else
            bCut = TRUE;
        lpSrc++;
    }
    lpDest[n] = '\0';
    if (*lpSrc) lpSrc++;
    if (lpbCut && bCut) *lpbCut = TRUE;
    return lpSrc;
}

// Copies at most nSize - 1 characters and always ends the text, so nSize must be at least 1.
static void CopyCut(LPSTR lpDest, LPCSTR lpSrc, int nSize) {
    int n = 0;
    while (lpSrc[n] && n < nSize - 1) {
        lpDest[n] = lpSrc[n];
        n++;
    }
    lpDest[n] = '\0';
}

// The "device" key of the "windows" section, split into device, driver and
// port; 0 (after the message) when there is none. *lpbCut is set when a
// part is longer than its field (a port cut short would name another file
// or queue than the profile's).
static BOOL ReadDefaultPrinter(HWND hWnd, LPSTR lpDevice, LPSTR lpDriver, LPSTR lpPort, BOOL* lpbCut) {
    char szLine[PROFILELINESIZE];
    int n = GetProfileString("windows", "device", "", szLine, sizeof(szLine));
    if (n == 0 || szLine[0] == '\0') {
        MessageBox(hWnd, "No default printer was found. Run the program CONTROL.EXE to set up a printer. ", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    *lpbCut = n >= (int)sizeof(szLine) - 1;
    LPCSTR lp = TakeField(szLine, ",", lpDevice, DEVICENAMESIZE, lpbCut);
    lp = TakeField(lp, ", ", lpDriver, DRIVERNAMESIZE, lpbCut);
    TakeField(lp, ", ", lpPort, PORTNAMESIZE, lpbCut);
    return TRUE;
}

// The profile lists this device with this driver and this port: as the
// default printer, or in its "devices" entry (any of the entry's ports).
// Names compare as the profile's keys do (without regard to case), ports
// exactly; a value the buffer cut short matches nothing it might have been.
static BOOL DeviceInProfile(LPCSTR lpDevice, LPCSTR lpDriver, LPCSTR lpPort) {
    char szLine[DEVICEKEYSSIZE];
    char szField[DEVICEKEYSSIZE];
    int n = GetProfileString("windows", "device", "", szLine, sizeof(szLine));
    if (n > 0 && n < (int)sizeof(szLine) - 1) {
        LPCSTR lp = TakeField(szLine, ",", szField, sizeof(szField));
        BOOL bSame = lstrcmpi(szField, lpDevice) == 0;
        lp = TakeField(lp, ", ", szField, sizeof(szField));
        bSame = bSame && lstrcmpi(szField, lpDriver) == 0;
        TakeField(lp, ", ", szField, sizeof(szField));
        if (bSame && lstrcmp(szField, lpPort) == 0) return TRUE;
    }
    n = GetProfileString("devices", lpDevice, "", szLine, sizeof(szLine));
    if (n == 0 || n >= (int)sizeof(szLine) - 1) return FALSE;
    LPCSTR lp = TakeField(szLine, ", ", szField, sizeof(szField));
    if (lstrcmpi(szField, lpDriver) != 0) return FALSE;
    while (*lp) {
        lp = TakeField(lp, ", ", szField, sizeof(szField));
        if (szField[0] && lstrcmp(szField, lpPort) == 0) return TRUE;
    }
    return FALSE;
}

// The printing parameters a chart brings name a device, a driver and a port
// of the machine it was made on, or whatever its author wrote there. They
// are used only when the user's profile lists that device with that driver
// and port; otherwise the device counts as not installed here, and the
// names are emptied so that the default printer or a new choice is taken.
// Returns whether a device is chosen.
static BOOL KeepInstalledDevice(void) {
    if (!szDevice[0]) return FALSE;
    if (DeviceInProfile(szDevice, szDriver, szPort)) return TRUE;
    ClearOutputDevice();
    return FALSE;
}

BOOL DefaultOutputDevice(HWND hWnd) {
    if (KeepInstalledDevice()) return TRUE;
    char szNewDevice[DEVICENAMESIZE], szNewDriver[DRIVERNAMESIZE], szNewPort[PORTNAMESIZE];
    BOOL bCut = FALSE;
    if (!ReadDefaultPrinter(hWnd, szNewDevice, szNewDriver, szNewPort, &bCut)) return FALSE;
    if (!szNewDriver[0] || !szNewPort[0] || bCut) {
        MessageBox(hWnd, szNotEnoughInfo, szAppName, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    lstrcpy(szDevice, szNewDevice);
    lstrcpy(szDriver, szNewDriver);
    lstrcpy(szPort, szNewPort);
    return TRUE;
}

// A device name longer than a list entry is listed cut; the chosen entry is
// taken back to the first full key name it begins.
static void FindFullDeviceName(LPCSTR lpKeys) {
    // A shorter name cannot have been cut, so it is already the full key.
    if (lstrlen(szDevice) < DEVICELINESIZE - 1) return;
    // The keys lie one after another, each with its own zero, and an empty string ends the list.
    for (LPCSTR lp = lpKeys; *lp; lp += lstrlen(lp) + 1) {
        if (strncmp(lp, szDevice, DEVICELINESIZE - 1) == 0) {
            CopyCut(szDevice, lp, DEVICENAMESIZE);
            return;
        }
    }
}

BOOL SelectOutputDevice(HWND hWnd) {
    char szDriverPart[DRIVERNAMESIZE], szPortPart[PORTNAMESIZE];
    BOOL bCut = FALSE;
    if (!ReadDefaultPrinter(hWnd, szDefaultDevice, szDriverPart, szPortPart, &bCut)) return FALSE;

    static char szKeys[DEVICEKEYSSIZE];
    memset(szKeys, 0, sizeof(szKeys));
    int n = GetProfileString("devices", NULL, "", szKeys, sizeof(szKeys));
    if (n == 0 || szKeys[0] == '\0') {
        MessageBox(hWnd, "No devices were found in the device list. Run the program CONTROL.EXE to set up a printer. ",
                   szAppName, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Only the first names that the list holds are offered.
    memset(DeviceList, 0, sizeof(DeviceList));
    int i = 0;
    for (LPCSTR lp = szKeys; *lp && i < MAXDEVICES; lp += lstrlen(lp) + 1) CopyCut(DeviceList[i++], lp, DEVICELINESIZE);

    FARPROC lpProc = MakeProcInstance((FARPROC)DEVICELISTBOXPROC, hInst);
    int iResult = DialogBox(hInst, "DEVICES", hWnd, lpProc);
    FreeProcInstance(lpProc);
    if (iResult != 1) return FALSE;
    FindFullDeviceName(szKeys);

    char szEntry[PROFILELINESIZE];
    int nEntry = szDevice[0] ? GetProfileString("devices", szDevice, "", szEntry, sizeof(szEntry)) : 0;
    bCut = FALSE;
    LPCSTR lp = TakeField(nEntry ? szEntry : "", ", ", szDriverPart, sizeof(szDriverPart), &bCut);
    lp = TakeField(lp, ", ", szPortPart, sizeof(szPortPart), &bCut);
    // The first port must be whole: the entry cut inside it, or a port
    // longer than its field, would name another file or queue.
    if (nEntry >= (int)sizeof(szEntry) - 1 && !*lp) bCut = TRUE;
    if (nEntry == 0 || !szDevice[0] || !szDriverPart[0] || !szPortPart[0] || bCut) {
        MessageBox(hWnd, szNotEnoughInfo, szAppName, MB_OK | MB_ICONEXCLAMATION);
        szDevice[0] = '\0';
        return FALSE;
    }
    lstrcpy(szDriver, szDriverPart);
    lstrcpy(szPort, szPortPart);
    return TRUE;
}

static BOOL DevicesOnInitDialog(HWND hDlg) {
    for (int i = 0; i < MAXDEVICES; i++) {
        if (DeviceList[i][0]) SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_ADDSTRING, 0, PointerToLParam(DeviceList[i]));
    }
    SetFocus(GetDlgItem(hDlg, IDC_DEVICELIST));
    char szPrefix[DEVICELINESIZE];
    // Cut to the length of a list entry, as otherwise a longer name would not be found as the
    // beginning of its own cut entry.
    CopyCut(szPrefix, szDevice[0] ? szDevice : szDefaultDevice, sizeof(szPrefix));
    SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam(szPrefix));
    // FALSE tells Windows that the focus was set here and must not be moved to the first control.
    return FALSE;
}

// Without a selection the dialog stays open. Double-clicking an entry also ends up here.
static void DevicesOnOk(HWND hDlg) {
    LONG lIndex = SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETCURSEL, 0, 0);
    if (lIndex == LB_ERR) {
        MessageBox(hDlg, "Nothing was selected in the list box.", szAppName, MB_OK);
        return;
    }
    char szChosen[DEVICELINESIZE] = "";
    // The length excludes the terminating zero, so it must be less than the buffer size for the
    // text to fit.
    if (SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETTEXTLEN, (WPARAM)lIndex, 0) < DEVICELINESIZE)
        SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETTEXT, (WPARAM)lIndex, PointerToLParam(szChosen));
    lstrcpy(szDevice, szChosen);
    EndDialog(hDlg, 1);
}

BOOL DEVICELISTBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return DevicesOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: DevicesOnOk(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case IDC_DEVICELIST:
                    if (HIWORD(lParam) == LBN_DBLCLK) DevicesOnOk(hDlg);
                    return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_DEVICES); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

void FreePrinterLibrary(void) {
    // Only real module handles are given back; error codes below 32 are just reset.
    if (hLibrary >= 32) FreeLibrary(hLibrary);
    hLibrary = 0;
}

// Returns 0 only when the driver's own dialog does, which SelectDeviceAndFonts takes as a cancel.
// A driver that cannot be loaded or has no DEVICEMODE is reported and gives 1, so the selection
// goes on without the dialog.
INT16 DoPrinterDialog(HWND hWnd) {
    FreePrinterLibrary();
    // The 4 extra characters are for ".DRV"; DRIVERNAMESIZE already counts the terminating zero.
    char szModule[DRIVERNAMESIZE + 4];
    lstrcpy(szModule, szDriver);
    lstrcat(szModule, ".DRV");
    hLibrary = LoadLibrary(szModule);
    if (hLibrary < 32) {
        ReportDiagnostic(hWnd, "hLibrary <= 32\nFunction: LoadLibrary\nModule: DoPrinterDialog");
        return 1;
    }
    FARPROC lpProcAddress = GetProcAddress(hLibrary, "DEVICEMODE");
    if (lpProcAddress == NULL) {
        ReportDiagnostic(hWnd, "lpProcAddress = NULL\nFunction: GetProcAddress\nModule: DoPrinterDialog");
        return 1;
    }
    DEVICEMODEPROC lpDeviceMode = (DEVICEMODEPROC)lpProcAddress;
    return (INT16)lpDeviceMode(hWnd, hLibrary, szDevice, szPort);
}

// The format must take exactly three strings, in the order driver, device, port.
static void ShowCannotWrite(HWND hWnd, LPCSTR lpszFormat) {
    char szMessage[320];
    wsprintf(szMessage, lpszFormat, (LPSTR)szDriver, (LPSTR)szDevice, (LPSTR)szPort);
    MessageBox(hWnd, szMessage, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// MM_LOENGLISH counts in hundredths of an inch with y growing upward, which is why page heights
// taken from this context come out negative.
static void PrepareOutputDC(void) {
    SetMapMode(hPrinterDC, MM_LOENGLISH);
    SetTextColor(hPrinterDC, GetSysColor(COLOR_WINDOWTEXT));
}

// Opens the context for the device already chosen, or for the profile's default, and measures the
// current fonts without asking for new ones. The chart is marked changed at the start, so it stays
// marked if a later step fails.
BOOL UsePrinterDefaults(HWND hWnd) {
    bChartChanged = 1;
    if (!DefaultOutputDevice(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DefaultOutputDevice\nModule: UsePrinterDefaults");
        return FALSE;
    }
    if (lstrcmp(szPort, "None") == 0) {
        MessageBox(hWnd,
                   "Printer's port is listed as None. You need to run CONTROL.EXE and setup an output port for the "
                   "printer.",
                   szAppName, MB_OK);
        return FALSE;
    }
    hPrinterDC = CreateDC(szDriver, szDevice, szPort, NULL);
    if (hPrinterDC == 0) {
        ReportDiagnostic(hWnd, "hPrinterDC = NULL\nFunction: CreateDC\nModule: UsePrinterDefaults");
        ShowCannotWrite(hWnd, "Cannot write to the output device. Driver = %s   Device = %s  Port = %s ");
        return FALSE;
    }
    PrepareOutputDC();
    Measure1XFont(hWnd);
    MeasureTitleFont(hWnd);
    return TRUE;
}

// Steps shared by the full selection and Change Printing Parameters: the
// device, the driver's dialog, the port, the device context and both fonts.
static BOOL SelectDeviceAndFonts(HWND hWnd, BOOL bChanging) {
    if (!SelectOutputDevice(hWnd)) return FALSE;
    int iAnswer = MessageBox(hWnd,
                             "Do you want to see the dialog box associated with your particular model of printer or "
                             "plotter?",
                             "", MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancelling here creates no context, but the names stored by SelectOutputDevice remain.
    if (iAnswer == IDCANCEL) return FALSE;
    // The driver's dialog comes before CreateDC, which is given no setup data of its own and so
    // takes the settings the driver then holds.
    if (iAnswer == IDYES && DoPrinterDialog(hWnd) == 0) {
        MessageBox(hWnd, "User canceled printer's dialog box.", szAppName, MB_OK);
        return FALSE;
    }
    if (lstrcmp(szPort, "None") == 0) {
        // bChanging selects the wording of the messages; the steps are the same for both callers.
        if (bChanging)
            MessageBox(hWnd,
                       "Printer's port is listed as None. You need to run CONTROL.EXE and setup an output port for "
                       "the printer.",
                       szAppName, MB_OK);
        else
            MessageBox(hWnd,
                       "Printer's port is listed as None or printer is inactive. You need to run CONTROL.EXE or "
                       "Control panel and setup an output port for the printer or make it active.",
                       szAppName, MB_OK);
        return FALSE;
    }
    hPrinterDC = CreateDC(szDriver, szDevice, szPort, NULL);
    if (hPrinterDC == 0) {
        if (bChanging) {
            ReportDiagnostic(hWnd, "hPrinterDC = NULL\nFunction: CreateDC\nModule: ChangePrintingParms");
            ShowCannotWrite(hWnd,
                            "Cannot write to the output device.  Probably not enough memory (RAM). Driver = %s  "
                            "Device = %s  Port = %s ");
        } else {
            ReportDiagnostic(hWnd, "hPrinterDC = NULL\nFunction: CreateDC\nModule: UserSelectsParameters");
            ShowCannotWrite(hWnd, "Cannot write to the output device. Driver = %s   Device = %s  Port = %s ");
        }
        return FALSE;
    }
    PrepareOutputDC();
    if (SelectOutputFonts(hWnd, hPrinterDC) != 1) {
        // A context without its fonts is not left behind: after a failure hPrinterDC is 0 again.
        DeletePrinterDC(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL UserSelectsParameters(HWND hWnd) {
    bChartChanged = 1;
    return SelectDeviceAndFonts(hWnd, FALSE);
}

// The old context and its fonts go first, since SelectDeviceAndFonts overwrites hPrinterDC. If the
// user then cancels, no context is open.
BOOL ChangePrintingParms(HWND hWnd) {
    DeletePrinterDC(hWnd);
    if (!SelectDeviceAndFonts(hWnd, TRUE)) return FALSE;
    GetNewFontHandle(hWnd, &lf1XFont);
    SetUpPageLayout(hWnd, hPrinterDC);
    // Set before UpdateWindow, which has the window painted at once rather than later from the
    // message queue.
    ViewPaintMode = PAINT_ALL;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
    return TRUE;
}

INT16 AskPrintingParms(HWND hWnd) {
    BOOL bExisting = KeepInstalledDevice();
    FARPROC lpProc = MakeProcInstance(bExisting ? (FARPROC)DISPLAYDIALOGPROC : (FARPROC)PRINTDEFAULTSDIALOGPROC, hInst);
    int iResult = DialogBox(hInst, bExisting ? "DISPLAY" : "DEFAULT", hWnd, lpProc);
    FreeProcInstance(lpProc);
    return (INT16)iResult;
}

// The two dialogs share everything but the fields of DISPLAY.
static BOOL ParmsDialog(HWND hDlg, UINT message, WPARAM wParam, BOOL bFields) {
    switch (message) {
        case WM_INITDIALOG:
            iParmsChoice = IDC_USEEXISTING;
            // Clears all buttons with ids from IDC_USEEXISTING to IDC_SELECTNEW before checking
            // one, so the ids between these two must belong to this group.
            CheckRadioButton(hDlg, IDC_USEEXISTING, IDC_SELECTNEW, IDC_USEEXISTING);
            if (bFields) {
                SetDlgItemText(hDlg, IDC_PARMPRINTER, szDevice);
                SetDlgItemText(hDlg, IDC_PARMPORT, szPort);
                SetDlgItemText(hDlg, IDC_PARM1XFONT, lf1XFont.lfFaceName);
                SetDlgItemInt(hDlg, IDC_PARM1XWIDTH, (WORD)n1XWidth, FALSE);
                SetDlgItemInt(hDlg, IDC_PARM1XHEIGHT, (WORD)n1XHeight, FALSE);
                SetDlgItemText(hDlg, IDC_PARMTITLEFONT, lfTitleFont.lfFaceName);
            }
            SetFocus(GetDlgItem(hDlg, IDC_USEEXISTING));
            return FALSE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_USEEXISTING:
                case IDC_SELECTNEW:
                    iParmsChoice = (INT16)wParam;
                    CheckRadioButton(hDlg, IDC_USEEXISTING, IDC_SELECTNEW, (int)wParam);
                    return TRUE;
                case IDOK: EndDialog(hDlg, iParmsChoice); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 2); return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_NEWPARMS); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL DISPLAYDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    return ParmsDialog(hDlg, message, wParam, TRUE);
}

BOOL PRINTDEFAULTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    return ParmsDialog(hDlg, message, wParam, FALSE);
}

// The cell is the larger of the character width and half the line height, so a line fits in two
// cells. An odd value is rounded up to even before use: width 7 and height 17 give (17 + 1) / 2 =
// 9, while width 9 and height 16 give 9 + 1 = 10.
INT16 CellSizeFromFont(int nCharWidth, int nLineHeight) {
    if (2 * nCharWidth < nLineHeight) return (INT16)((nLineHeight + (nLineHeight & 1)) / 2);
    return (INT16)(nCharWidth + (nCharWidth & 1));
}

// Rounds up, so a partly filled page counts: 1700 units on pages of 800 give 2 and a remainder,
// thus 3, while 1600 give exactly 2.
INT16 PagesFor(INT16 nLength, INT16 nPage) {
    if (nPage == 0) return 0;
    INT16 n = (INT16)(nLength / nPage);
    if (nLength % nPage) n++;
    return n;
}

BOOL ConfirmPageCount(HWND hWnd, long lPages) {
    if (lPages <= MAXPRINTPAGES) return TRUE;
    char szText[96];
    wsprintf(szText, "The chart covers %ld pages. Print all of them?", lPages);
    return MessageBox(hWnd, szText, szAppName, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// hDC must already be in the mapping mode of the printout, as DPtoLP converts the page size with
// it. A chart 120 grid units wide at a cell of 10 is 1200 units, which takes 2 pages of 800.
void SetUpPageLayout(HWND hWnd, HDC hDC) {
    INT16 w, h, e;
    FindTextSize(hWnd, &lf1XFont, &w, &h, &e);
    xPrintCell = CellSizeFromFont(w, h + e);

    RECT R = rcChartExtent;
    R.left = (INT16)(R.left * xPrintCell);
    R.top = (INT16)(R.top * xPrintCell);
    R.right = (INT16)(R.right * xPrintCell);
    R.bottom = (INT16)(R.bottom * xPrintCell);

    POINT pt;
    pt.x = (INT16)GetDeviceCaps(hDC, HORZRES);
    pt.y = (INT16)GetDeviceCaps(hDC, VERTRES);
    DPtoLP(hDC, &pt, 1);
    // Kept with the sign DPtoLP gave it: y is negative when the axis points up, and the page count
    // below uses its size without the sign.
    ptPageSize = pt;

    // A device that reports no page size gets no pages rather than a
    // division by zero.
    nPagesAcross = PagesFor((INT16)(R.right - R.left), ptPageSize.x);
    nPagesDown = PagesFor((INT16)(R.top - R.bottom), (INT16)(ptPageSize.y < 0 ? -ptPageSize.y : ptPageSize.y));
}

// Can be called with no context open. The handle is reset even when DeleteDC fails, so a second
// call does not delete it again.
void DeletePrinterDC(HWND hWnd) {
    DeletePrinterFontHandle(hWnd);
    if (hPrinterDC) {
        if (DeleteDC(hPrinterDC) != 1)
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteDC\nModule: DeletePrinterDC");
    }
    hPrinterDC = 0;
}

// On TRUE hPrinterDC is open, with the font handle and page layout ready, and is later released
// with DeletePrinterDC. lpszDefaultsFailed is the caller's diagnostic text for the case that the
// existing parameters cannot be used.
BOOL ObtainOutputDevice(HWND hWnd, LPCSTR lpszDefaultsFailed) {
    switch (AskPrintingParms(hWnd)) {
        case IDC_SELECTNEW:
            if (UserSelectsParameters(hWnd) != 1) return FALSE;
            break;
        case IDC_USEEXISTING:
            if (UsePrinterDefaults(hWnd) != 1) {
                ReportDiagnostic(hWnd, lpszDefaultsFailed);
                return FALSE;
            }
            break;
        default: return FALSE;
    }
    // Both ways of getting the device meet here, since the layout needs the open context and the
    // final lf1XFont.
    GetNewFontHandle(hWnd, &lf1XFont);
    SetUpPageLayout(hWnd, hPrinterDC);
    return TRUE;
}
