/*
 * Builds both sides of a shape test's comparison. Expect formats the calls a test predicts and
 * Recorded those a drawer made on a recording DC, both through FormatCall, so the lists compare as
 * strings. MakeShape and MakeLine supply objects with fixed defaults, and NewRecordingDC supplies
 * the device, which the tests delete themselves. ShapesTest answers message boxes with OK, keeps
 * their text and resets two drawing globals before each test.
 */
#include "tests/render_shapes/shapes_fixture.h"

#include "platform/dialog/message_box.h"
#include "render/render.h"
#include "render/shapes.h"

#include <cstring>

namespace shapestest {

Expect& Expect::Add(platform::CallId id, const std::vector<int>& args) {
    platform::RecordedCall call{id, args, {}};
    m_calls.push_back(platform::FormatCall(call));
    return *this;
}

Expect& Expect::Path(std::initializer_list<std::pair<int, int>> pts) {
    bool bFirst = true;
    for (const auto& p : pts) {
        if (bFirst)
            M(p.first, p.second);
        else
            L(p.first, p.second);
        bFirst = false;
    }
    return *this;
}

Expect& Expect::Box(int l, int t, int r, int b, int w) {
    if (w != 0) return Rect(l, t, r, b);
    return Path({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

std::vector<std::string> Recorded(HDC hDC) {
    std::vector<std::string> out;
    for (const auto& call : platform::GeometryCalls(platform::RecordedCalls(hDC)))
        out.push_back(platform::FormatCall(call));
    return out;
}

OBJECT MakeShape(BYTE byClass, BYTE byType, RECT rc) {
    OBJECT o;
    memset(&o, 0, sizeof(o));
    o.byClass = byClass;
    o.byType = byType;
    o.byStyle = TEXT_CENTER;
    o.rcBound = rc;
    o.pt1.x = (INT16)((rc.left + rc.right) / 2);
    o.pt1.y = (INT16)((rc.top + rc.bottom) / 2);
    o.pt2 = o.pt1;
    o.byTextMag = 1;
    o.byPenStyle = PS_SOLID;
    o.byPenWidth = 0;
    o.byPenColor = 20;
    o.byFillPenWidth = 0;
    return o;
}

OBJECT MakeLine(BYTE byType, BYTE byStyle, POINT pt1, POINT pt2) {
    RECT rc = {pt1.x, pt1.y, pt2.x, pt2.y};
    OBJECT o = MakeShape(LINE, byType, rc);
    o.byStyle = byStyle;
    // MakeShape has put both points at the centre of the rectangle, so the real ends must be
    // stored after it.
    o.pt1 = pt1;
    o.pt2 = pt2;
    return o;
}

HDC NewRecordingDC(int nTechnology, bool bImage, bool bLoEnglish, int nWidth, int nHeight) {
    platform::RecordingOptions options;
    options.technology = nTechnology;
    options.renderImage = bImage;
    options.size = QSize(nWidth, nHeight);
    HDC hDC = platform::CreateRecordingDC(options);
    if (bLoEnglish) SetMapMode(hDC, MM_LOENGLISH);
    // Without this the default white brush would fill closed shapes and paint over what lies under
    // them.
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    return hDC;
}

void ShapesTest::SetUp() {
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& box) {
        diagnostics.push_back(box.text);
        return IDOK;
    });
    iArcEnlarge = 0;
    bMetaFile = FALSE;
}

// The handler holds a pointer to this fixture and must be gone before the object is destroyed.
void ShapesTest::TearDown() { platform::SetMessageBoxHandler({}); }

std::string Joined(const std::vector<std::string>& calls) {
    std::string s;
    for (const auto& c : calls) s += c + "\n";
    return s;
}

}  // namespace shapestest
