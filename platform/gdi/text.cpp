// Text output and metrics: TextOut, DrawText, GetTextExtent,
// GetTextMetrics, GetTextFace. Strings are code page 1252.
#include "platform/core/codepage.h"
#include "platform/core/trace.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_calls.h"

#include <cstring>

using namespace platform;

namespace {

// A negative count means a zero-terminated string, whose length is then measured; a null pointer
// gives an empty view whatever the count. The view borrows the caller's memory and copies nothing.
// Callers settle the sign first: DrawText passes its count straight on, TextOut refuses a negative
// one and GetTextExtent takes it as zero.
std::string_view AnsiView(LPCSTR s, int n) {
    if (!s) return {};
    if (n < 0) n = static_cast<int>(std::strlen(s));
    return std::string_view(s, static_cast<size_t>(n));
}

struct TextLine {
    QString text;
    // Counts in `text`, so after the prefixes are gone; -1 for none.
    int underline = -1;  // index of the '&'-prefixed character
};

// Removes '&' prefixes ("&&" stands for one '&'); the first prefixed
// character is remembered for underlining.
TextLine StripPrefixes(const QString& s) {
    TextLine line;
    for (int i = 0; i < s.size(); ++i) {
        // A '&' that ends the string has nothing to prefix and stays as text.
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            // The length before the append is the index the character is about to get: "A&Bc&d"
            // becomes "ABcd" with underline 1. The second prefix is dropped from the text but not
            // remembered.
            if (s[i] != '&' && line.underline < 0) line.underline = static_cast<int>(line.text.size());
        }
        line.text += s[i];
    }
    return line;
}

// Paragraphs end at CR LF, at a lone CR and at a lone LF.
std::vector<QString> SplitParagraphs(const QString& s) {
    std::vector<QString> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != '\r' && c != '\n') continue;
        out.push_back(s.mid(start, i - start));
        // CR LF counts as one break: "a\r\nb" gives two paragraphs, while "a\n\rb" gives three,
        // the middle one empty.
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so an empty string is one empty paragraph, and a break at
    // the very end adds a line that counts in the height.
    out.push_back(s.mid(start));
    return out;
}

// Measures a line with tab stops every eight average character widths, counted from the start of
// the line. The stop width is at least 1 because it is divided by. The font is held by reference
// and must outlive the measure.
class LineMeasure {
public:
    LineMeasure(const RealizedFont& font, bool expandTabs)
        : m_font(font), m_expandTabs(expandTabs), m_tabWidth(std::max(1, 8 * font.aveCharWidth)) {}

    int Width(QStringView s) const {
        if (!m_expandTabs || !s.contains(u'\t')) return TextWidth(m_font, s);
        int x = 0;
        bool first = true;
        for (QStringView part : s.tokenize(u'\t')) {
            // A tab moves on to the next stop even from a stop: with stops every 40 pixels, 35
            // goes to 40 and 40 goes to 80. DrawLine steps the same way, and the two must agree or
            // aligned text lands off its place.
            if (!first) x = (x / m_tabWidth + 1) * m_tabWidth;
            first = false;
            x += TextWidth(m_font, part);
        }
        return x;
    }
    bool ExpandsTabs() const { return m_expandTabs; }
    int TabWidth() const { return m_tabWidth; }

private:
    const RealizedFont& m_font;
    bool m_expandTabs;
    int m_tabWidth;
};

// Gives the length only, so that the caller can take a view instead of a copy. Tabs at the end are
// kept.
qsizetype TrimmedLength(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

QString TrimTrailingSpaces(QString s) {
    while (!s.isEmpty() && s.back() == ' ') s.chop(1);
    return s;
}

// Word wrap as Windows does it: lines break after spaces; a word wider than
// the box stays whole on a line of its own.
std::vector<TextLine> WrapParagraph(const TextLine& para, int boxWidth, const LineMeasure& measure) {
    std::vector<TextLine> lines;
    const QString& s = para.text;
    // A paragraph that fits is one line: widths only grow with the length,
    // so no word would break it.
    if (QStringView trimmed = QStringView(s).left(TrimmedLength(s)); measure.Width(trimmed) <= boxWidth) {
        TextLine line{trimmed.toString(), -1};
        // Only the tail was cut, so the index still holds, unless the marked character was itself
        // a trimmed space.
        if (para.underline >= 0 && para.underline < trimmed.size()) line.underline = para.underline;
        lines.push_back(std::move(line));
        return lines;
    }
    int start = 0;
    while (true) {
        // `pos` scans ahead, `lineEnd` is the end of the last word taken, and `next` is where the
        // following line starts, past the spaces after that word.
        int pos = start, lineEnd = start, next = start;
        bool any = false;
        while (pos < s.size()) {
            int wordEnd = pos;
            while (wordEnd < s.size() && s[wordEnd] != ' ') ++wordEnd;
            int spaceEnd = wordEnd;
            while (spaceEnd < s.size() && s[spaceEnd] == ' ') ++spaceEnd;
            // Measured from the start of the line each time, so the spaces and tabs between words
            // count but the spaces after the last word do not. At 10 pixels a character in a box
            // of 60, "ab cde fgh" takes "ab cde" (60), stops at 100 and leaves "fgh" for the next
            // line.
            int width = measure.Width(QStringView(s).mid(start, wordEnd - start));
            // The first word is taken whatever its width. This also makes each pass move `next`
            // forward, without which the outer loop would not end.
            if (any && width > boxWidth) break;
            lineEnd = wordEnd;
            next = spaceEnd;
            any = true;
            pos = spaceEnd;
        }
        TextLine line;
        line.text = TrimTrailingSpaces(s.mid(start, lineEnd - start));
        // The index is moved to count from this line's start; a line that does not hold the
        // character keeps -1.
        if (para.underline >= start && para.underline < lineEnd) line.underline = para.underline - start;
        lines.push_back(line);
        if (next >= s.size()) break;
        start = next;
    }
    return lines;
}

void DrawLine(DeviceContext& dc, const TextLine& line, QPoint topLeft, const LineMeasure& measure,
              const RenderState& state) {
    const RealizedFont& font = dc.Font();
    auto drawPart = [&](const QString& text, int x, int underline) {
        TextRequest req;
        req.origin = QPoint(x, topLeft.y());
        req.text = text;
        req.font = font.font;
        req.glyphs = font.glyphs;
        req.ascent = font.ascent;
        req.cellHeight = font.height;
        req.advances = CharAdvances(font, text);
        req.width = TextWidth(font, text);
        req.color = ToRgb(dc.state.textColor);
        req.underlineIndex = underline;
        dc.target->Text(req, state);
    };
    // Without expansion a tab stays in the string and goes to the target as part of one request.
    if (!measure.ExpandsTabs() || !line.text.contains('\t')) {
        drawPart(line.text, topLeft.x(), line.underline);
        return;
    }
    int x = 0, index = 0;
    const QStringList parts = line.text.split('\t');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (x / measure.TabWidth() + 1) * measure.TabWidth();
        // `index` is where this part begins in the line. For "ab\tcd" with underline 3 the first
        // part gets -1 and the second, which begins at 3, gets 0.
        int u = line.underline >= index && line.underline < index + parts[i].size() ? line.underline - index : -1;
        drawPart(parts[i], topLeft.x() + x, u);
        x += TextWidth(font, parts[i]);
        // The extra 1 is the tab that the split took out.
        index += static_cast<int>(parts[i].size()) + 1;
    }
}

void TraceDrawText(HWND hwnd, HDC hDC, LPCSTR lpString, int nCount, const RECT& r, UINT uFormat) {
    trace::WriteCall(
        trace::kGdi, hwnd, "DrawText",
        {trace::Hex(hDC), trace::Arg(lpString, nCount), nCount, r.left, r.top, r.right, r.bottom, trace::Hex(uFormat)});
}

}  // namespace

BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "TextOut", trace::Hex(hDC), x, y, trace::Arg(lpString, nCount), nCount);
    // A negative count must stop here: AnsiView would take it as a zero-terminated string.
    if (!dc || nCount < 0) return FALSE;
    std::string_view ansi = AnsiView(lpString, nCount);
    // Noted before anything is drawn, so a refused call leaves both the picture and the current
    // position alone.
    if (dc->Records() && !dc->Note({CallId::TextOut, {x, y}, std::string(ansi)})) return FALSE;
    const RealizedFont& font = dc->Font();
    QString text = AnsiToQString(ansi);
    const int width = TextWidth(font, text);
    const UINT align = dc->state.textAlign;
    const bool updateCP = align & TA_UPDATECP;
    // With TA_UPDATECP the current position replaces x and y, which are then ignored.
    QPoint ref = updateCP ? dc->ToDevice(dc->state.position.x(), dc->state.position.y()) : dc->ToDevice(x, y);
    int left = ref.x();
    // TA_CENTER contains the bit of TA_RIGHT, so both bits are masked and compared as one value; a
    // test for TA_RIGHT alone would also match centred text. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    switch (align & TA_CENTER) {
        case TA_CENTER: left -= width / 2; break;
        case TA_RIGHT: left -= width; break;
        default: break;
    }
    int top = ref.y();
    switch (align & TA_BASELINE) {
        case TA_BASELINE: top -= font.ascent; break;
        case TA_BOTTOM: top -= font.height; break;
        default: break;
    }
    TextRequest req;
    req.origin = QPoint(left, top);
    req.text = text;
    req.font = font.font;
    req.glyphs = font.glyphs;
    req.ascent = font.ascent;
    req.cellHeight = font.height;
    req.width = width;
    req.advances = CharAdvances(font, text);
    req.color = ToRgb(dc->state.textColor);
    dc->target->Text(req, dc->Render());
    if (updateCP) {
        // From a reference point at 100 and a width of 30, the position moves to 130 for
        // left-aligned text, to 70 for right-aligned text, and stays at 100 for centred text.
        int advance = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_CENTER) == TA_RIGHT ? -width : width;
        dc->state.position = dc->state.mapping.ToLogical(QPoint(ref.x() + advance, ref.y()));
    }
    return TRUE;
}

DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return 0;
    const RealizedFont& font = dc->Font();
    // A negative count measures as no text: the width is that of an empty string, but the font's
    // height is still reported.
    int width = TextWidth(font, AnsiToQString(AnsiView(lpString, std::max(0, nCount))));
    return static_cast<DWORD>(
        MAKELONG(dc->state.mapping.LogicalWidth(width), dc->state.mapping.LogicalHeight(font.height)));
}

int DrawText(HDC hDC, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !lpRect) return 0;
    // Traced before DT_CALCRECT can overwrite the rectangle, so the log shows what the program
    // passed in.
    if (trace::GdiOn(dc->hwnd)) TraceDrawText(dc->hwnd, hDC, lpString, nCount, *lpRect, uFormat);
    std::string_view ansi = AnsiView(lpString, nCount);
    if (dc->Records() &&
        !dc->Note({CallId::DrawText,
                   {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, static_cast<int>(uFormat)},
                   std::string(ansi)}))
        return 0;
    const RealizedFont& font = dc->Font();
    const Mapping& mapping = dc->state.mapping;
    QPoint corner0 = dc->ToDevice(lpRect->left, lpRect->top);
    QPoint corner1 = dc->ToDevice(lpRect->right, lpRect->bottom);
    // The mapping may turn an axis round, or the program may pass the corners swapped; sorted in
    // device pixels, the box has no negative width or height.
    const int boxLeft = std::min(corner0.x(), corner1.x()), boxRight = std::max(corner0.x(), corner1.x());
    const int boxTop = std::min(corner0.y(), corner1.y()), boxBottom = std::max(corner0.y(), corner1.y());
    const int boxWidth = boxRight - boxLeft;
    const int lineHeight = font.height + ((uFormat & DT_EXTERNALLEADING) ? font.externalLeading : 0);
    LineMeasure measure(font, uFormat & DT_EXPANDTABS);

    QString text = AnsiToQString(ansi);
    std::vector<TextLine> lines;
    if (uFormat & DT_SINGLELINE) {
        // Breaks are removed, not turned into spaces: "a\r\nb" is drawn as "ab".
        text.remove('\r');
        text.remove('\n');
        lines.push_back((uFormat & DT_NOPREFIX) ? TextLine{text, -1} : StripPrefixes(text));
    } else {
        for (const QString& para : SplitParagraphs(text)) {
            // Prefixes go before wrapping, so that a '&' that is not drawn takes no width.
            TextLine stripped = (uFormat & DT_NOPREFIX) ? TextLine{para, -1} : StripPrefixes(para);
            if (uFormat & DT_WORDBREAK) {
                for (TextLine& l : WrapParagraph(stripped, boxWidth, measure)) lines.push_back(std::move(l));
            } else {
                lines.push_back(stripped);
            }
        }
    }
    const int totalHeight = lineHeight * static_cast<int>(lines.size());

    // Only measures: right and bottom are rewritten, left and top stay, and nothing is drawn.
    if (uFormat & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, measure.Width(l.text));
        // Wrapped text keeps the box's width; otherwise the box is made as wide as the text.
        int right = (uFormat & DT_WORDBREAK) && lines.size() > 1 ? boxRight : boxLeft + widest;
        // Both corners are mapped and then subtracted, so the mapping's origin cancels out and
        // only the extent, with its sign, is left.
        QPoint tl = mapping.ToLogical(QPoint(boxLeft, boxTop));
        QPoint br = mapping.ToLogical(QPoint(right, boxTop + totalHeight));
        // Keep the program's orientation of the rectangle.
        lpRect->right = static_cast<INT16>(lpRect->left <= lpRect->right ? lpRect->left + (br.x() - tl.x())
                                                                         : lpRect->left - (br.x() - tl.x()));
        lpRect->bottom = static_cast<INT16>(lpRect->top + (br.y() - tl.y()));
        return mapping.LogicalHeight(totalHeight);
    }

    int y = boxTop;
    if (uFormat & DT_SINGLELINE) {
        if (uFormat & DT_VCENTER)
            y = boxTop + (boxBottom - boxTop - lineHeight) / 2;
        else if (uFormat & DT_BOTTOM)
            y = boxBottom - lineHeight;
    }
    RenderState state = dc->Render();
    // `state` is this call's own copy, so the narrower clip does not stay on the device context.
    if (!(uFormat & DT_NOCLIP)) state.clip &= QRegion(QRect(boxLeft, boxTop, boxWidth, boxBottom - boxTop));
    for (const TextLine& line : lines) {
        // Includes expanded tabs, so centring and right alignment fit what DrawLine draws. A line
        // wider than the box gets a start left of it: 120 in a box of 100 is centred from -10.
        int w = measure.Width(line.text);
        int x = boxLeft;
        if (uFormat & DT_CENTER)
            x = boxLeft + (boxWidth - w) / 2;
        else if (uFormat & DT_RIGHT)
            x = boxRight - w;
        DrawLine(*dc, line, QPoint(x, y), measure, state);
        y += lineHeight;
    }
    return mapping.LogicalHeight(totalHeight);
}

BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lpMetrics) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !lpMetrics) return FALSE;
    const RealizedFont& f = dc->Font();
    const Mapping& m = dc->state.mapping;
    auto h = [&](int v) { return static_cast<INT16>(m.LogicalHeight(v)); };
    auto w = [&](int v) { return static_cast<INT16>(m.LogicalWidth(v)); };
    TEXTMETRIC tm{};
    tm.tmHeight = h(f.height);
    tm.tmAscent = h(f.ascent);
    // Taken from the values already converted, so that ascent and descent add up to the height;
    // converting the descent by itself could round differently.
    tm.tmDescent = static_cast<INT16>(tm.tmHeight - tm.tmAscent);
    tm.tmInternalLeading = h(f.internalLeading);
    tm.tmExternalLeading = h(f.externalLeading);
    tm.tmAveCharWidth = w(f.aveCharWidth);
    tm.tmMaxCharWidth = w(f.maxCharWidth);
    tm.tmWeight = static_cast<INT16>(f.weight);
    tm.tmItalic = f.italic ? 1 : 0;
    tm.tmUnderlined = f.underline ? 1 : 0;
    tm.tmStruckOut = f.strikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = f.pitchAndFamily;
    tm.tmCharSet = f.charSet;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = static_cast<INT16>(dc->Info().dpiX);
    tm.tmDigitizedAspectY = static_cast<INT16>(dc->Info().dpiY);
    *lpMetrics = tm;
    return TRUE;
}

int GetTextFace(HDC hDC, int nCount, LPSTR lpFaceName) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !lpFaceName || nCount <= 0) return 0;
    const std::string& face = dc->Font().faceName;
    // One place is kept for the terminator, which the result does not count: "Courier" with nCount
    // 5 copies "Cour" and returns 4.
    int n = std::min(nCount - 1, static_cast<int>(face.size()));
    std::memcpy(lpFaceName, face.data(), static_cast<size_t>(n));
    lpFaceName[n] = '\0';
    return n;
}
