// The output fonts: the 1X font and the title font on the output device,
// what the device realises for a requested size, and the dialogs in which
// the user picks typefaces, sizes and features from the device's fonts.
#include "output/output.h"

#include "help/help.h"
#include "model/diagnostic.h"
#include "model/toggles.h"

#include <cstring>

// Keeps one font of the program's selected on hPrinterDC and lets the user choose the 1X and title
// fonts. Select1XFont and SelectTitleFont each run a loop of dialogs over the shared lfWorkFont
// and iFaceIndex and store the result only at the end. The enumeration callbacks fill FontArray
// and SizeArray, from which the dialogs build their lists. Every measurement goes through
// GetNewFontHandle, so the font measured last is the one left on the device. The title sizes are
// multiples of the measured 1X size, so the 1X font has to be measured first.
HFONT hNewPrinterFont = 0;
HFONT hOldPrinterFont = 0;
// One text line per face in the order the device lists them; an empty line is free. iFaceIndex
// counts in this order.
char FontArray[MAXFACES][FACELINESIZE];
// The distinct sizes of the chosen face; a width of 0 marks a free entry.
FONTSIZEPAIR SizeArray[MAXSIZES];
INT16 bVectorFace = 1;
INT16 iEnumCount = 0;
// The position last picked in the size list, selected again when the dialog next opens.
INT16 iSizeIndex = 0;
char szFontTitle[32] = "";
INT16 bFontItalic = 0;
INT16 bFontUnderline = 0;
// Holds the id of the checked weight button, not a weight. The ids differ between dialogs, so the
// value has meaning only with the FONTDIALOG that set it.
INT16 iWeightButton = IDC_WEIGHTNORMAL;
INT16 nTextHeight = 0;
INT16 nTextWidth = 0;
INT16 n1XExtLeading = 0;
// What the device really gives for the title font at two, four and six times the 1X size.
INT16 n2XWidth, n2XHeight, n4XWidth, n4XHeight, n6XWidth, n6XHeight;

BOOL GetNewFontHandle(HWND hWnd, LPLOGFONT lpLogFont) {
    // The previous font must leave the device first. Otherwise the SelectObject below would return
    // that font as hOldPrinterFont, and the device's original one would be lost.
    DeletePrinterFontHandle(hWnd);
    hNewPrinterFont = CreateFontIndirect(lpLogFont);
    if (hNewPrinterFont == 0) {
        ReportDiagnostic(hWnd, "hNewPrinterFont = NULL\nFunction: CreateFontIndirect\nModule: GetNewFontHandle");
        return TRUE;
    }
    hOldPrinterFont = (HFONT)SelectObject(hPrinterDC, hNewPrinterFont);
    if (hOldPrinterFont == 0)
        ReportDiagnostic(hWnd, "hOldPrinterFont = NULL\nFunction: SelectObject\nModule: GetNewFontHandle");
    return TRUE;
}

// Does nothing when no font is held, so it may be called repeatedly. hPrinterDC must still be the
// context the font was selected into.
void DeletePrinterFontHandle(HWND hWnd) {
    if (hNewPrinterFont == 0) return;
    // A font must not be deleted while it is selected, so the original one goes back first.
    HGDIOBJ hLocalHandle = SelectObject(hPrinterDC, hOldPrinterFont);
    if (hLocalHandle == 0)
        ReportDiagnostic(hWnd, "hLocalHandle = NULL\nFunction: SelectObject\nModule: DeletePrinterFontHandle");
    if (!DeleteObject(hNewPrinterFont))
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteObject\nModule: DeletePrinterFontHandle");
    hNewPrinterFont = 0;
}

// Reports the size the device realised, which may differ from the one requested. A zero width or
// height becomes 6 or 12, so callers can multiply by the results. The font stays selected on
// hPrinterDC afterwards.
void FindTextSize(HWND hWnd, LPLOGFONT lpLogFont, INT16* lpnWidth, INT16* lpnHeight, INT16* lpnExtLeading) {
    if (!GetNewFontHandle(hWnd, lpLogFont))
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetNewFontHandle\nModule: FindTextSize");
    TEXTMETRIC tm;
    if (!GetTextMetrics(hPrinterDC, &tm)) {
        // Without metrics the 1X fall-backs stand in.
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetTextMetrics\nModule: FindTextSize");
        memset(&tm, 0, sizeof(tm));
    }
    *lpnWidth = tm.tmAveCharWidth ? tm.tmAveCharWidth : 6;
    *lpnHeight = tm.tmHeight ? tm.tmHeight : 12;
    *lpnExtLeading = tm.tmExternalLeading;
}

// A zero size means none has been chosen; 12 by 6 is then written into lf1XFont itself. This must
// run before MeasureTitleFont, which multiplies the results.
void Measure1XFont(HWND hWnd) {
    if (lf1XFont.lfHeight == 0) lf1XFont.lfHeight = 12;
    if (lf1XFont.lfWidth == 0) lf1XFont.lfWidth = 6;
    FindTextSize(hWnd, &lf1XFont, &n1XWidth, &n1XHeight, &n1XExtLeading);
}

// Asks for multiples of the realised 1X size: with 1X at 8 by 16 the requests are 16 by 32, 32 by
// 64 and 48 by 96. Afterwards lfTitleFont holds the 6X request, and that font is the one left on
// the device.
void MeasureTitleFont(HWND hWnd) {
    static const struct {
        INT16 k;
        INT16* lpnWidth;
        INT16* lpnHeight;
    } sizes[] = {{2, &n2XWidth, &n2XHeight}, {4, &n4XWidth, &n4XHeight}, {6, &n6XWidth, &n6XHeight}};
    for (const auto& s : sizes) {
        INT16 nExt;
        lfTitleFont.lfWidth = (INT16)(s.k * n1XWidth);
        lfTitleFont.lfHeight = (INT16)(s.k * n1XHeight);
        FindTextSize(hWnd, &lfTitleFont, s.lpnWidth, s.lpnHeight, &nExt);
    }
}

// --- enumeration ---------------------------------------------------------------

static void Enumerate(HDC hDC, LPCSTR lpszFace, FARPROC lpCallback) {
    FARPROC lpProc = MakeProcInstance(lpCallback, hInst);
    // Without a face name, EnumFonts reports one font of each face; with a name, the fonts of that
    // face. It returns only after the last callback, so the procedure instance can be freed
    // straight away.
    EnumFonts(hDC, lpszFace, lpProc, NULL);
    FreeProcInstance(lpProc);
}

void EnumAllFaces(HDC hDC) {
    // EXAMINEALLFONTS looks for empty lines, so faces of an earlier device have to be cleared.
    memset(FontArray, 0, sizeof(FontArray));
    Enumerate(hDC, NULL, (FARPROC)EXAMINEALLFONTS);
}

// Fetches the LOGFONT of face iFaceIndex by enumerating again, which relies on the device listing
// its faces in the same order as for EnumAllFaces. If the index is never reached, lfWorkFont stays
// as it was.
void EnumIndexedFace(HDC hDC) {
    iEnumCount = 0;
    Enumerate(hDC, NULL, (FARPROC)FINDINDEXEDFONT);
}

// Writes the face to the first free line as name, character set, source, width and height, for
// example "Face,ANSI,W,8,16". Any character set but 0 is labelled OEM, and D marks a device font.
int EXAMINEALLFONTS(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData) {
    (void)lpTextMetric;
    (void)lpData;
    for (int i = 0; i < MAXFACES; i++) {
        if (FontArray[i][0]) continue;
        // A long face name with its suffixes is cut to what the entry holds.
        char szLine[LF_FACESIZE + 32];
        char szFace[LF_FACESIZE];
        memcpy(szFace, lpLogFont->lfFaceName, LF_FACESIZE);
        szFace[LF_FACESIZE - 1] = '\0';
        wsprintf(szLine, "%s%s%s,%d,%d", (LPSTR)szFace, (LPSTR)(lpLogFont->lfCharSet == 0 ? ",ANSI" : ",OEM"),
                 (LPSTR)((nFontType & DEVICE_FONTTYPE) ? ",D" : ",W"), (int)lpLogFont->lfWidth,
                 (int)lpLogFont->lfHeight);
        memcpy(FontArray[i], szLine, FACELINESIZE - 1);
        FontArray[i][FACELINESIZE - 1] = '\0';
        return 1;
    }
    // The table is full: 0 ends the enumeration, and further faces are not listed.
    return 0;
}

// Called once for each font of the face. Fonts that differ in something other than size share one
// entry, and sizes that find no free entry are dropped.
int EXAMINEALLSIZES(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData) {
    (void)lpTextMetric;
    (void)lpData;
    // Each call overwrites the flag, so the font reported last decides.
    bVectorFace = (nFontType & RASTER_FONTTYPE) ? 0 : 1;
    for (int i = 0; i < MAXSIZES; i++) {
        if (SizeArray[i].nWidth == lpLogFont->lfWidth && SizeArray[i].nHeight == lpLogFont->lfHeight) return 1;
    }
    for (int i = 0; i < MAXSIZES; i++) {
        if (SizeArray[i].nWidth == 0) {
            SizeArray[i].nWidth = lpLogFont->lfWidth;
            SizeArray[i].nHeight = lpLogFont->lfHeight;
            break;
        }
    }
    return 1;
}

int FINDINDEXEDFONT(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData) {
    (void)lpTextMetric;
    (void)nFontType;
    (void)lpData;
    // With iFaceIndex 2, the third call copies the font and returns 0 to stop. The copy is needed
    // because the LOGFONT belongs to the enumeration.
    if (iEnumCount == iFaceIndex) {
        lfWorkFont = *lpLogFont;
        iEnumCount++;
        return 0;
    }
    iEnumCount++;
    return 1;
}

// --- the selection sequences -------------------------------------------------------

static int RunFontDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpDialogProc) {
    // The result is what the dialog gave EndDialog: 1 for OK, 2 for Cancel, or the id of a "Select
    // Different" button.
    FARPROC lpProc = MakeProcInstance(lpDialogProc, hInst);
    int iResult = DialogBox(hInst, lpszTemplate, hWnd, lpProc);
    FreeProcInstance(lpProc);
    return iResult;
}

// The faces must be listed before either dialog opens. The 1X choice is stored by the time the
// title font is asked for, so cancelling the second selection does not undo the first.
BOOL SelectOutputFonts(HWND hWnd, HDC hDC) {
    EnumAllFaces(hDC);
    if (Select1XFont(hWnd, hDC) != 1) return FALSE;
    return SelectTitleFont(hWnd, hDC);
}

// Any one of these text capabilities is enough for Select1XFont to let the user type a size
// instead of picking one from a list.
#define SCALING_CAPS (TC_SF_X_YINDEP | TC_SA_DOUBLE | TC_SA_INTEGER | TC_SA_CONTIN | TC_RA_ABLE | TC_VA_ABLE)

// Works on lfWorkFont and iFaceIndex alone and copies them back at the end, so Cancel in any
// dialog leaves the stored font and its index unchanged.
BOOL Select1XFont(HWND hWnd, HDC hDC) {
    lstrcpy(szFontTitle, "1X CHARACTERS");
    iFaceIndex = i1XFaceIndex;
    lfWorkFont = lf1XFont;
    for (;;) {
        if (RunFontDialog(hWnd, "FACENAME", (FARPROC)FACENAMEDIALOGPROC) != 1) return FALSE;
        // This overwrites lfWorkFont with the enumerated font, so the size and features chosen
        // earlier are put back below. When none were chosen, the enumerated size stands.
        EnumIndexedFace(hDC);
        if (lf1XFont.lfHeight && lf1XFont.lfWidth) {
            lfWorkFont.lfWidth = lf1XFont.lfWidth;
            lfWorkFont.lfHeight = lf1XFont.lfHeight;
            lfWorkFont.lfWeight = lf1XFont.lfWeight;
            lfWorkFont.lfItalic = lf1XFont.lfItalic;
            lfWorkFont.lfUnderline = lf1XFont.lfUnderline;
        }
        // Cleared on each round, because the user may have come back to choose another face.
        memset(SizeArray, 0, sizeof(SizeArray));
        bVectorFace = 1;
        Enumerate(hDC, lfWorkFont.lfFaceName, (FARPROC)EXAMINEALLSIZES);

        int iResult;
        // A filled last entry means the size table ran full and may lack some sizes, so typing is
        // offered there too.
        if ((GetDeviceCaps(hDC, TEXTCAPS) & SCALING_CAPS) || bVectorFace || SizeArray[MAXSIZES - 1].nHeight)
            iResult = RunFontDialog(hWnd, "FONTSIZE", (FARPROC)FONTSIZEDIALOGPROC);
        else
            iResult = RunFontDialog(hWnd, "FONTLIST", (FARPROC)FONTLISTDIALOGPROC);
        // Back to the face list, which opens on the face just chosen, since iFaceIndex keeps it.
        if (iResult == IDC_DIFFERENTFONT) continue;
        if (iResult != 1) return FALSE;
        break;
    }
    i1XFaceIndex = iFaceIndex;
    lf1XFont = lfWorkFont;
    return TRUE;
}

BOOL SelectTitleFont(HWND hWnd, HDC hDC) {
    lstrcpy(szFontTitle, "LARGE 2X,4X,6X TEXT");
    iFaceIndex = iTitleFaceIndex;
    lfWorkFont = lfTitleFont;
    for (;;) {
        if (RunFontDialog(hWnd, "FACENAME", (FARPROC)FACENAMEDIALOGPROC) != 1) return FALSE;
        EnumIndexedFace(hDC);
        // Only the features carry over. The size is left alone because the title font is always
        // requested at multiples of the 1X size.
        if (lfTitleFont.lfHeight) {
            lfWorkFont.lfWeight = lfTitleFont.lfWeight;
            lfWorkFont.lfItalic = lfTitleFont.lfItalic;
            lfWorkFont.lfUnderline = lfTitleFont.lfUnderline;
        }
        // The features come first: LARGERESULTS measures lfWorkFont with the weight and slant set
        // here.
        if (RunFontDialog(hWnd, "FONTFEATURES", (FARPROC)FONTFEATURESDIALOGPROC) != 1) return FALSE;
        int iResult = RunFontDialog(hWnd, "LARGERESULTS", (FARPROC)LARGERESULTSDIALOGPROC);
        if (iResult == IDC_DIFFERENTLARGE) continue;
        if (iResult != 1) return FALSE;
        break;
    }
    iTitleFaceIndex = iFaceIndex;
    lfTitleFont = lfWorkFont;
    return TRUE;
}

// --- what the font dialogs share ---------------------------------------------------

// What tells one font dialog from the others: its name in diagnostics, its
// "Select Different" button, its help topic and its weight and feature
// buttons (0 where it has none).
typedef struct tagFONTDIALOG {
    LPCSTR lpszModule;
    // 0 where the dialog has no such button; FontDialogCommand turns a command of 0 away before it
    // compares ids.
    WPARAM idDifferent;
    int iHelpTopic;
    // CheckRadioButton treats idNormal to idBold as a range, so no unrelated button may have an id
    // between them.
    WPARAM idNormal;
    WPARAM idBold;
    WPARAM idItalic;
    WPARAM idUnderline;
} FONTDIALOG;

static const FONTDIALOG FaceName1XDialog = {"FaceNameDialogProc", 0, HELP_FACE1X, 0, 0, 0, 0};
static const FONTDIALOG FaceNameTitleDialog = {"FaceNameDialogProc", 0, HELP_FACETITLE, 0, 0, 0, 0};
static const FONTDIALOG FontSizeDialog = {
    "FontSizeDialogProc", IDC_DIFFERENTFONT, HELP_FONT1X, IDC_WEIGHTNORMAL, IDC_WEIGHTBOLD, IDC_ITALIC, IDC_UNDERLINE,
};
static const FONTDIALOG FontListDialog = {
    "FontListDialogProc", IDC_DIFFERENTFONT, HELP_FONT1X, IDC_WEIGHTNORMAL, IDC_WEIGHTBOLD, IDC_ITALIC, IDC_UNDERLINE,
};
static const FONTDIALOG FontFeaturesDialog = {
    "FontFeaturesDialogProc", 0, HELP_FEATURES, IDC_TITLENORMAL, IDC_TITLEBOLD, IDC_TITLEITALIC, IDC_TITLEUNDERLINE,
};
static const FONTDIALOG LargeResultsDialog = {
    "LargeResultsDialogProc", IDC_DIFFERENTLARGE, HELP_LARGERESULTS, 0, 0, 0, 0};

// Realises lfWorkFont on the device and reads its metrics; the diagnostics
// name the step and the dialog.
static BOOL RealiseWorkFont(HWND hDlg, const FONTDIALOG* lpDialog, LPCSTR lpszStep, LPTEXTMETRIC lptm) {
    char szText[160];
    // Replaces the font on the device but leaves lfWorkFont as requested; only lptm tells what was
    // realised.
    if (!GetNewFontHandle(hDlg, &lfWorkFont)) {
        wsprintf(szText, "%sbResults = FALSE\nFunction: GetNewFontHandle\nModule: %s", (LPSTR)lpszStep,
                 (LPSTR)lpDialog->lpszModule);
        ReportDiagnostic(hDlg, szText);
        return FALSE;
    }
    if (!GetTextMetrics(hPrinterDC, lptm)) {
        wsprintf(szText, "%sbResults = FALSE\nFunction: GetTextMetrics\nModule: %s", (LPSTR)lpszStep,
                 (LPSTR)lpDialog->lpszModule);
        ReportDiagnostic(hDlg, szText);
        return FALSE;
    }
    return TRUE;
}

// Weight, italic and underline of a realised font into the flags and the
// buttons of the dialog.
static void ShowFeatures(HWND hDlg, const FONTDIALOG* lpDialog, const TEXTMETRIC* lptm) {
    // From 500 upwards a weight counts as bold, so 400 checks the normal button and 700 the bold
    // one. The dialog must have feature buttons, as the size, list and features dialogs do.
    iWeightButton = (INT16)(lptm->tmWeight >= 500 ? lpDialog->idBold : lpDialog->idNormal);
    CheckRadioButton(hDlg, lpDialog->idNormal, lpDialog->idBold, iWeightButton);
    bFontItalic = lptm->tmItalic ? 1 : 0;
    bFontUnderline = lptm->tmUnderlined ? 1 : 0;
    CheckDlgButton(hDlg, lpDialog->idItalic, (UINT)bFontItalic);
    CheckDlgButton(hDlg, lpDialog->idUnderline, (UINT)bFontUnderline);
}

// A dialog opens with lfWorkFont realised and its features shown (those of
// no font where the device gives no metrics).
static void ShowWorkFont(HWND hDlg, const FONTDIALOG* lpDialog, LPCSTR lpszStep, LPTEXTMETRIC lptm) {
    // Cleared first, because a failed realisation leaves the metrics unwritten and callers go on
    // to read the height and width from them.
    memset(lptm, 0, sizeof(*lptm));
    RealiseWorkFont(hDlg, lpDialog, lpszStep, lptm);
    ShowFeatures(hDlg, lpDialog, lptm);
}

// The flags and the weight button into lfWorkFont.
static void SetWorkFeatures(const FONTDIALOG* lpDialog) {
    lfWorkFont.lfItalic = (BYTE)bFontItalic;
    lfWorkFont.lfUnderline = (BYTE)bFontUnderline;
    // Compares with this dialog's own bold button, so iWeightButton must have been set by the same
    // dialog; ShowWorkFont sees to that when it opens.
    lfWorkFont.lfWeight = (INT16)(iWeightButton == (INT16)lpDialog->idBold ? 700 : 400);
}

static void SetWorkFont(const FONTDIALOG* lpDialog, INT16 nHeight, INT16 nWidth) {
    lfWorkFont.lfHeight = nHeight;
    lfWorkFont.lfWidth = nWidth;
    SetWorkFeatures(lpDialog);
}

// The commands the font dialogs handle alike: Cancel, "Select Different",
// Help, and the weight buttons and check boxes; TRUE when handled.
static BOOL FontDialogCommand(HWND hDlg, WPARAM wParam, const FONTDIALOG* lpDialog) {
    if (wParam == IDCANCEL) {
        EndDialog(hDlg, 2);
        return TRUE;
    }
    if (wParam == ID_HELP) {
        HelpFromDialog(hDlg, lpDialog->iHelpTopic);
        return TRUE;
    }
    // Must come before the comparisons below: unused ids are 0, and a command of 0 would match
    // them.
    if (wParam == 0) return FALSE;
    if (wParam == lpDialog->idDifferent) {
        // Ending with the button's own id is what sends the selection loop back to the face list.
        EndDialog(hDlg, (int)wParam);
        return TRUE;
    }
    if (wParam == lpDialog->idNormal || wParam == lpDialog->idBold) {
        iWeightButton = (INT16)wParam;
        CheckRadioButton(hDlg, lpDialog->idNormal, lpDialog->idBold, (int)wParam);
        return TRUE;
    }
    if (wParam == lpDialog->idItalic) {
        // The flag leads and the box follows: each click flips the flag, and the box is then set
        // from it.
        bFontItalic = bFontItalic ? 0 : 1;
        CheckDlgButton(hDlg, lpDialog->idItalic, (UINT)bFontItalic);
        return TRUE;
    }
    if (wParam == lpDialog->idUnderline) {
        bFontUnderline = bFontUnderline ? 0 : 1;
        CheckDlgButton(hDlg, lpDialog->idUnderline, (UINT)bFontUnderline);
        return TRUE;
    }
    return FALSE;
}

// The list focused, and its entry iIndex selected after the one below it.
static void FocusListEntry(HWND hDlg, int idList, INT16 iIndex) {
    SetFocus(GetDlgItem(hDlg, idList));
    // Selecting an entry scrolls it into view, so taking the next one first keeps a line below the
    // final selection visible. On the last entry this message fails, and the second one still
    // selects.
    SendDlgItemMessage(hDlg, idList, LB_SETCURSEL, (WPARAM)(iIndex + 1), 0);
    SendDlgItemMessage(hDlg, idList, LB_SETCURSEL, (WPARAM)iIndex, 0);
}

// The selected position of a list; with none, the user is told and FALSE
// returned.
static BOOL GetListSelection(HWND hDlg, int idList, LPCSTR lpszNone, LONG* lplIndex) {
    *lplIndex = SendDlgItemMessage(hDlg, idList, LB_GETCURSEL, 0, 0);
    if (*lplIndex != LB_ERR) return TRUE;
    MessageBox(hDlg, lpszNone, szAppName, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// --- FACENAME --------------------------------------------------------------------

static BOOL FaceNameOnInitDialog(HWND hDlg) {
    for (int i = 0; i < MAXFACES; i++) {
        if (!FontArray[i][0]) continue;
        // FaceNameOnOk takes the list position as the face index, so the list box must keep the
        // order of insertion and not sort.
        LONG lResult = SendDlgItemMessage(hDlg, IDC_FACELIST, LB_ADDSTRING, 0, PointerToLParam(FontArray[i]));
        if (lResult == LB_ERR || lResult == LB_ERRSPACE)
            ReportDiagnostic(hDlg,
                             "lResult = LB_ERR or LB_ERRSPACE\nFunction: SendMessage with LB_ADDSSTRING\nModule: "
                             "FaceNameDialogProc");
    }
    FocusListEntry(hDlg, IDC_FACELIST, iFaceIndex);
    SetDlgItemText(hDlg, IDC_FACETITLE, szFontTitle);
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it.
    return FALSE;
}

// With nothing selected the dialog stays open and iFaceIndex is unchanged.
static void FaceNameOnOk(HWND hDlg) {
    LONG lIndex;
    if (!GetListSelection(hDlg, IDC_FACELIST, "Nothing was selected in list box.", &lIndex)) return;
    iFaceIndex = (INT16)lIndex;
    EndDialog(hDlg, 1);
}

// The help topic follows the font being chosen.
static const FONTDIALOG* FaceNameDialog() {
    return lstrcmp(szFontTitle, "1X CHARACTERS") == 0 ? &FaceName1XDialog : &FaceNameTitleDialog;
}

BOOL FACENAMEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return FaceNameOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: FaceNameOnOk(hDlg); return TRUE;
                case IDC_FACELIST:
                    // A double click counts as OK; other notices from the list are taken without
                    // action.
                    if (HIWORD(lParam) == LBN_DBLCLK) FaceNameOnOk(hDlg);
                    return TRUE;
            }
            return FontDialogCommand(hDlg, wParam, FaceNameDialog());
    }
    return FALSE;
}

// --- FONTSIZE and FONTLIST -------------------------------------------------------------

static BOOL FontSizeOnInitDialog(HWND hDlg) {
    TEXTMETRIC tm;
    ShowWorkFont(hDlg, &FontSizeDialog, "1. ", &tm);
    nTextHeight = tm.tmHeight;
    nTextWidth = tm.tmAveCharWidth;
    // The entry fields start with the realised size, not the requested one. Filling them raises
    // EN_CHANGE, so FontSizeOnChange may already run during this set-up.
    SetDlgItemInt(hDlg, IDC_TEXTHEIGHT, (UINT)(int)nTextHeight, TRUE);
    SetDlgItemInt(hDlg, IDC_SHOWNHEIGHT, (UINT)(int)nTextHeight, TRUE);
    SetDlgItemInt(hDlg, IDC_TEXTWIDTH, (UINT)(int)nTextWidth, TRUE);
    SetDlgItemInt(hDlg, IDC_SHOWNWIDTH, (UINT)(int)nTextWidth, TRUE);
    SetFocus(GetDlgItem(hDlg, IDC_TEXTHEIGHT));
    return FALSE;
}

// Typing a size shows at once what the device makes of it.
static void FontSizeOnChange(HWND hDlg) {
    BOOL bHeight, bWidth;
    int nHeight = (int)GetDlgItemInt(hDlg, IDC_TEXTHEIGHT, &bHeight, TRUE);
    int nWidth = (int)GetDlgItemInt(hDlg, IDC_TEXTWIDTH, &bWidth, TRUE);
    // While a field is empty or not a number nothing is realised, and the last result stays on
    // show.
    if (!bHeight || !bWidth) return;
    SetWorkFont(&FontSizeDialog, (INT16)nHeight, (INT16)nWidth);
    TEXTMETRIC tm;
    if (!RealiseWorkFont(hDlg, &FontSizeDialog, "3. ", &tm)) return;
    // The buttons are set from the realised font. If the device did not grant bold, the flag drops
    // here, and the next SetWorkFont asks for normal weight.
    ShowFeatures(hDlg, &FontSizeDialog, &tm);
    nTextHeight = tm.tmHeight;
    nTextWidth = tm.tmAveCharWidth;
    SetDlgItemInt(hDlg, IDC_SHOWNHEIGHT, (UINT)(int)nTextHeight, TRUE);
    SetDlgItemInt(hDlg, IDC_SHOWNWIDTH, (UINT)(int)nTextWidth, TRUE);
}

static void FontSizeOnOk(HWND hDlg) {
    BOOL bOk;
    int nHeight = (int)GetDlgItemInt(hDlg, IDC_TEXTHEIGHT, &bOk, TRUE);
    // Tested as int, before the cast to INT16: 65546 would turn into 10 and pass. On a bad value
    // the dialog stays open.
    if (!bOk || nHeight < 1 || nHeight > 4000) {
        MessageBox(hDlg, "Only heights 1 - 4000 are valid. Try again.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int nWidth = (int)GetDlgItemInt(hDlg, IDC_TEXTWIDTH, &bOk, TRUE);
    if (!bOk || nWidth < 1 || nWidth > 4000) {
        MessageBox(hDlg, "Only widths 1 - 4000 are valid. Try again.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // What the user typed is stored, not what the device made of it.
    SetWorkFont(&FontSizeDialog, (INT16)nHeight, (INT16)nWidth);
    TEXTMETRIC tm;
    RealiseWorkFont(hDlg, &FontSizeDialog, "2. ", &tm);
    EndDialog(hDlg, 1);
}

BOOL FONTSIZEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return FontSizeOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: FontSizeOnOk(hDlg); return TRUE;
                case IDC_TEXTHEIGHT:
                case IDC_TEXTWIDTH:
                    if (HIWORD(lParam) == EN_CHANGE) FontSizeOnChange(hDlg);
                    return TRUE;
            }
            return FontDialogCommand(hDlg, wParam, &FontSizeDialog);
    }
    return FALSE;
}

static BOOL FontListOnInitDialog(HWND hDlg) {
    TEXTMETRIC tm;
    ShowWorkFont(hDlg, &FontListDialog, "1. ", &tm);
    SetDlgItemText(hDlg, IDC_SIZEFACE, lfWorkFont.lfFaceName);
    for (int i = 0; i < MAXSIZES; i++) {
        if (SizeArray[i].nWidth == 0) continue;
        char szLine[16];
        // FontListOnOk reads the size back out of this text, so the order, width then height with
        // a comma between, must stay the same in both.
        wsprintf(szLine, "%d,%d", (int)SizeArray[i].nWidth, (int)SizeArray[i].nHeight);
        LONG lResult = SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_ADDSTRING, 0, PointerToLParam(szLine));
        if (lResult == LB_ERR || lResult == LB_ERRSPACE)
            ReportDiagnostic(hDlg, "SendMessage with LB_ADDSTRING returned error.\nFontListDialogProc");
    }
    FocusListEntry(hDlg, IDC_SIZELIST, iSizeIndex);
    return FALSE;
}

static void FontListOnOk(HWND hDlg) {
    LONG lIndex;
    if (!GetListSelection(hDlg, IDC_SIZELIST, "Nothing was selected in the list box.", &lIndex)) return;
    iSizeIndex = (INT16)lIndex;
    char szLine[32] = "";
    // LB_GETTEXT takes no buffer size, so the length is asked for first; it must be below 32 to
    // leave room for the terminator.
    LONG lLength = SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_GETTEXTLEN, (WPARAM)lIndex, 0);
    LONG lResult = LB_ERR;
    if (lLength != LB_ERR && lLength < (LONG)sizeof(szLine))
        lResult = SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_GETTEXT, (WPARAM)lIndex, PointerToLParam(szLine));
    if (lResult == LB_ERR || szLine[0] == '\0') {
        ReportDiagnostic(hDlg, "Index into list not valid\nFontListDialogProc");
        return;
    }
    // atoi stops at the comma: "8,16" gives width 8 here and height 16 from the part after it.
    nTextWidth = (INT16)atoi(szLine);
    LPCSTR lpComma = strchr(szLine, ',');
    nTextHeight = (INT16)(lpComma ? atoi(lpComma + 1) : 0);
    // A zero in either place falls back to 12 by 6, as in FindTextSize.
    if (nTextHeight == 0) nTextHeight = 12;
    if (nTextWidth == 0) nTextWidth = 6;
    SetWorkFont(&FontListDialog, nTextHeight, nTextWidth);
    TEXTMETRIC tm;
    RealiseWorkFont(hDlg, &FontListDialog, "2. ", &tm);
    EndDialog(hDlg, 1);
}

BOOL FONTLISTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return FontListOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: FontListOnOk(hDlg); return TRUE;
                case IDC_SIZELIST:
                    // Sent as a command, so that a double click takes the same path as the OK
                    // button.
                    if (HIWORD(lParam) == LBN_DBLCLK) SendMessage(hDlg, WM_COMMAND, IDOK, 0);
                    return TRUE;
            }
            return FontDialogCommand(hDlg, wParam, &FontListDialog);
    }
    return FALSE;
}

// --- FONTFEATURES and LARGERESULTS ------------------------------------------------------

static BOOL FontFeaturesOnInitDialog(HWND hDlg) {
    TEXTMETRIC tm;
    ShowWorkFont(hDlg, &FontFeaturesDialog, "", &tm);
    // ShowWorkFont has just stored the checked weight button, so the focus lands on the current
    // choice.
    SetFocus(GetDlgItem(hDlg, iWeightButton));
    return FALSE;
}

static void FontFeaturesOnOk(HWND hDlg) {
    // Only weight, italic and underline change; the size in lfWorkFont is left as it is.
    SetWorkFeatures(&FontFeaturesDialog);
    TEXTMETRIC tm;
    RealiseWorkFont(hDlg, &FontFeaturesDialog, "", &tm);
    EndDialog(hDlg, 1);
}

BOOL FONTFEATURESDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: return FontFeaturesOnInitDialog(hDlg);
        case WM_COMMAND:
            if (wParam == IDOK) {
                FontFeaturesOnOk(hDlg);
                return TRUE;
            }
            return FontDialogCommand(hDlg, wParam, &FontFeaturesDialog);
    }
    return FALSE;
}

static BOOL LargeResultsOnInitDialog(HWND hDlg) {
    LOGFONT lf = lf1XFont;
    // The 1X size is measured afresh, since the rows below multiply it. The global sizes change as
    // soon as the dialog opens, before the user has accepted anything.
    FindTextSize(hDlg, &lf, &n1XWidth, &n1XHeight, &n1XExtLeading);
    static const struct {
        INT16 k;
        INT16* lpnWidth;
        INT16* lpnHeight;
        int idWidth;
        int idHeight;
    } rows[] = {{2, &n2XWidth, &n2XHeight, IDC_RESULT2XW, IDC_RESULT2XH},
                {4, &n4XWidth, &n4XHeight, IDC_RESULT4XW, IDC_RESULT4XH},
                {6, &n6XWidth, &n6XHeight, IDC_RESULT6XW, IDC_RESULT6XH}};
    SetDlgItemInt(hDlg, IDC_RESULT1XW, (UINT)(int)n1XWidth, TRUE);
    SetDlgItemInt(hDlg, IDC_RESULT1XH, (UINT)(int)n1XHeight, TRUE);
    for (const auto& row : rows) {
        INT16 nExt;
        // Each row works on a copy, so lfWorkFont keeps its own size for SelectTitleFont to store.
        lf = lfWorkFont;
        lf.lfHeight = (INT16)(row.k * n1XHeight);
        lf.lfWidth = (INT16)(row.k * n1XWidth);
        FindTextSize(hDlg, &lf, row.lpnWidth, row.lpnHeight, &nExt);
        // Shows what the device realised: at 1X of 8 by 16 the first row asks for 16 by 32, but a
        // device whose nearest font is 15 by 30 shows those numbers.
        SetDlgItemInt(hDlg, row.idWidth, (UINT)(int)*row.lpnWidth, TRUE);
        SetDlgItemInt(hDlg, row.idHeight, (UINT)(int)*row.lpnHeight, TRUE);
    }
    SetFocus(GetDlgItem(hDlg, IDOK));
    return FALSE;
}

BOOL LARGERESULTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: return LargeResultsOnInitDialog(hDlg);
        case WM_COMMAND:
            if (wParam == IDOK) {
                EndDialog(hDlg, 1);
                return TRUE;
            }
            // Cancel, Help and "Select Different" are handled there; the last makes
            // SelectTitleFont start again with the face list.
            return FontDialogCommand(hDlg, wParam, &LargeResultsDialog);
    }
    return FALSE;
}
