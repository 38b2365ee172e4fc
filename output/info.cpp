// orvane --info: one JSON object per chart with the file's version, the
// objects per family, the texts in chart order, the extent, the page grid
// and the printing parameters the chart carries. A chart that cannot be
// read gets an object with its error, and the run fails.
#include "output/info.h"
#include "output/export.h"
#include "output/output.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/printparms.h"
#include "model/toggles.h"
#include "platform/win16.h"

#include <cstdio>
#include <cstring>
#include <string>

// The characters 0x80..0x9F of code page 1252 (0: not assigned).
static const unsigned short CP1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Covers code points up to 0xFFFF in one to three bytes, which is enough for code page 1252 and
// U+FFFD. The euro sign 0x20AC becomes E2 82 AC: 0xE0 | 2, then 0x80 | 0x02, then 0x80 | 0x2C.
static void AppendUtf8(std::string& out, unsigned c) {
    if (c < 0x80)
        out += (char)c;
    else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped.
static std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // The loop variable has to be unsigned: as a signed char, a UTF-8 byte from 0x80 up would be
    // negative and pass the test for control characters below. Such bytes are copied unchanged.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char sz[8];
                    snprintf(sz, sizeof(sz), "\\u%04x", c);
                    out += sz;
                } else
                    out += (char)c;
        }
    }
    return out + "\"";
}

// Text of the chart (code page 1252, CR LF line ends, at most nMax bytes)
// in UTF-8 with '\n' line ends.
static std::string FromCodePage(LPCSTR lpText, size_t nMax) {
    std::string out;
    // The length is tested before the byte is read, so a field filled to its last byte without a
    // terminator is not read past its end.
    for (size_t i = 0; i < nMax && lpText[i]; i++) {
        unsigned c = (unsigned char)lpText[i];
        if (c == '\r') continue;
        // Only 0x80 to 0x9F need the table; from 0xA0 up a code page 1252 byte equals its Unicode
        // code point. An unassigned byte such as 0x81 becomes U+FFFD.
        if (c >= 0x80 && c < 0xA0) c = CP1252High[c - 0x80] ? CP1252High[c - 0x80] : 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}

// A file name as the command line gave it: UTF-8 when it is, otherwise each
// byte that is not taken as code page 1252.
static std::string FileNameUtf8(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        unsigned char c = (unsigned char)name[i];
        // The length of the sequence comes from the top bits of its first byte: 0xC3 >> 5 is 6, so
        // two bytes; 0xE2 >> 4 is 14, so three. A continuation byte such as 0x82 matches none of
        // these and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the name is rejected here, which also keeps the loop
        // below inside the string.
        BOOL bValid = n > 0 && i + n <= name.size();
        for (size_t k = 1; bValid && k < n; k++) bValid = ((unsigned char)name[i + k] >> 6) == 2;
        if (bValid) {
            out.append(name, i, n);
            i += n;
        } else {
            // Only the one byte is converted and the scan resumes at the next, so valid UTF-8
            // after a stray byte is still recognised. A name ending in a lone 0xE9 asks for three
            // bytes, fails, and gets U+00E9.
            out += FromCodePage(name.c_str() + i, 1);
            i++;
        }
    }
    return out;
}

// The file's version from its first six bytes; 0 when none of the three.
static int ChartVersion(LPCSTR lpszPath) {
    OFSTRUCT of;
    int iFile = OpenFile(lpszPath, &of, OF_READ);
    if (iFile == HFILE_ERROR) return 0;
    char szId[6] = {0};
    UINT nRead = _lread(iFile, szId, sizeof(szId));
    _lclose(iFile);
    // A file shorter than the identifier has no version, whatever its bytes are.
    if (nRead != sizeof(szId)) return 0;
    if (memcmp(szId, CHARTID1, sizeof(szId)) == 0) return 1;
    if (memcmp(szId, CHARTID2, sizeof(szId)) == 0) return 2;
    if (memcmp(szId, CHARTID3, sizeof(szId)) == 0) return 3;
    return 0;
}

static std::string Field(LPCSTR lpsz, size_t nSize) { return JsonString(FromCodePage(lpsz, nSize)); }

static std::string FontJson(const LOGFONT& lf) {
    return "{\"face\": " + Field(lf.lfFaceName, sizeof(lf.lfFaceName)) +
           ", \"height\": " + std::to_string(lf.lfHeight) + ", \"width\": " + std::to_string(lf.lfWidth) +
           ", \"weight\": " + std::to_string(lf.lfWeight) + ", \"italic\": " + (lf.lfItalic ? "true" : "false") + "}";
}

// The object of the chart in the store.
static std::string ChartJson(const std::string& path, int nVersion) {
    static const struct {
        BYTE byClass;
        const char* lpszName;
    } Families[] = {{RECTANGLE, "rectangle"},
                    {DECISION, "decision"},
                    {CIRCLE, "circle"},
                    {LINE, "line"},
                    {TEXT, "text"},
                    {MOREOBJECTS1, "moreObjects1"},
                    {MOREOBJECTS2, "moreObjects2"}};
    int nCounts[7] = {0}, nTotal = 0, nOther = 0;
    std::string texts;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    LPSTR lpData = lpObjects ? (LPSTR)GlobalLock(hData) : NULL;
    // If either block cannot be locked, the counts stay 0 and the list of texts stays empty, but
    // the object is still complete JSON.
    if (lpData) {
        // Entry 0 is passed over and NumberOfObjects is the end index: with a value of 5, entries
        // 1 to 4 are looked at.
        for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
            const OBJECT& o = lpObjects[i];
            // An entry whose bounds are all zero counts as no object: it is left out of the total
            // and its text is not listed.
            if (o.rcBound.left == 0 && o.rcBound.top == 0 && o.rcBound.right == 0 && o.rcBound.bottom == 0) continue;
            nTotal++;
            BOOL bKnown = FALSE;
            // The index f ties Families to nCounts, so a new family needs the table, the array
            // size and both loops changed together.
            for (int f = 0; f < 7; f++)
                if (Families[f].byClass == o.byClass) {
                    nCounts[f]++;
                    bKnown = TRUE;
                }
            if (!bKnown) nOther++;
            // Lines are counted above but contribute no text.
            if (o.byClass == LINE) continue;
            LPSTR lpText = ObjectText(lpData, CurHeader.dwDataSize, &o);
            if (*lpText == '\0') continue;
            // What is left of the data block from the start of the text bounds the conversion, so
            // a text without a terminator ends with the block.
            size_t nMax = CurHeader.dwDataSize - (size_t)(lpText - lpData);
            texts += (texts.empty() ? "" : ", ") + JsonString(FromCodePage(lpText, nMax));
        }
    }
    if (lpData) GlobalUnlock(hData);
    if (lpObjects) GlobalUnlock(hObjects);

    std::string json = "{\"file\": " + JsonString(FileNameUtf8(path)) + ", \"version\": " + std::to_string(nVersion);
    json += ", \"objects\": {\"total\": " + std::to_string(nTotal);
    for (int f = 0; f < 7; f++)
        json += ", \"" + std::string(Families[f].lpszName) + "\": " + std::to_string(nCounts[f]);
    json += ", \"other\": " + std::to_string(nOther) + "}";
    json += ", \"texts\": [" + texts + "]";

    RECT rc;
    if (GetChartExtent(&rc))
        json += ", \"extent\": {\"left\": " + std::to_string(rc.left) + ", \"top\": " + std::to_string(rc.top) +
                ", \"right\": " + std::to_string(rc.right) + ", \"bottom\": " + std::to_string(rc.bottom) + "}";
    else
        json += ", \"extent\": null";

    INT16 nAcross, nDown, nCell;
    POINT ptPage;
    // The DC is made only to obtain the page grid and is deleted at once. The output variables are
    // read only when it was made.
    HDC hPrDC = CreatePageGridDC("FILE:", &nAcross, &nDown, &nCell, &ptPage);
    if (hPrDC) {
        DeleteDC(hPrDC);
        // The page height is negative in logical units because y grows upwards in MM_LOENGLISH, so
        // it is negated for the output.
        json += ", \"pageGrid\": {\"across\": " + std::to_string(nAcross) + ", \"down\": " + std::to_string(nDown) +
                ", \"cell\": " + std::to_string(nCell) + ", \"pageWidth\": " + std::to_string(ptPage.x) +
                ", \"pageHeight\": " + std::to_string(-ptPage.y) + "}";
    } else
        json += ", \"pageGrid\": null";

    json += ", \"printing\": {\"device\": " + Field(szDevice, sizeof(szDevice)) +
            ", \"driver\": " + Field(szDriver, sizeof(szDriver)) + ", \"port\": " + Field(szPort, sizeof(szPort)) +
            ", \"font1X\": " + FontJson(lf1XFont) + ", \"titleFont\": " + FontJson(lfTitleFont) +
            ", \"width1X\": " + std::to_string(n1XWidth) + ", \"height1X\": " + std::to_string(n1XHeight) +
            ", \"pageWidth\": " + std::to_string(ptPageSize.x) + ", \"pageHeight\": " + std::to_string(-ptPageSize.y) +
            ", \"printCell\": " + std::to_string(xPrintCell) + ", \"pageBoundary\": " + std::to_string(nPageBoundary) +
            "}}";
    return json;
}

// Each chart is loaded into the one chart store and turned into JSON before the next is loaded,
// because ChartJson reads the store and the printing globals rather than the file.
int DoChartInfo(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        fputs("orvane: --info needs chart files\nTry 'orvane --help'.\n", stderr);
        return EXPORT_USAGE;
    }
    int nFailed = 0;
    fputs("[\n", stdout);
    for (size_t i = 1; i < words.size(); i++) {
        const std::string& path = words[i];
        int nVersion = ChartVersion(path.c_str());
        std::string json;
        // The version is tested first, so a file without a known identifier is never loaded.
        if (nVersion == 0 || !LoadChartForExport(path.c_str())) {
            // A failed chart keeps its place in the array and the run goes on with the next one; a
            // single failure is enough for EXPORT_SOME_FAILED.
            json = "{\"file\": " + JsonString(FileNameUtf8(path)) + ", \"error\": \"not a readable chart file\"}";
            nFailed++;
        } else
            json = ChartJson(path, nVersion);
        // The comma depends on the position in the list, not on success, so the array stays valid
        // JSON when the last chart fails.
        fputs(("  " + json + (i + 1 < words.size() ? ",\n" : "\n")).c_str(), stdout);
    }
    fputs("]\n", stdout);
    fflush(stdout);
    return nFailed ? EXPORT_SOME_FAILED : EXPORT_OK;
}
