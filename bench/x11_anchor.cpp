/*
 * Redraws recorded drawing calls with X11 core requests on a pixmap of an Xvfb server that the
 * process starts for itself. One shared server object owns the child process, the display
 * connection and the temporary font directory; it is built on the first Create and torn down at
 * exit. An anchor borrows that connection and owns a pixmap, three graphics contexts (lines,
 * fills, text) and a font. The pen and brush choices live in the anchor, so they carry over from
 * one Replay to the next. UseFont has to succeed before a Replay that is to show text, since text
 * calls are skipped while no font is loaded.
 */
#include "bench/x11_anchor.h"

#include "platform/gdi/drawing_calls.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace bench {
namespace {

// A private Xvfb with DejaVu Sans Mono on its font path, started once; it
// is ended when the benchmark ends.
class Server {
public:
    // The local static runs the constructor on the first call only, so a start that failed is not
    // repeated later; each further Create gets the same reason from why().
    static Server& Get() {
        static Server server;
        return server;
    }
    // The order matters: the connection is closed while the server still runs, then the child is
    // ended and reaped so that no zombie stays, and the font directory goes last because the
    // server may read from it until then.
    ~Server() {
        if (m_display) XCloseDisplay(m_display);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (!m_fontDir.empty()) std::filesystem::remove_all(m_fontDir);
    }
    Display* display() const { return m_display; }
    const std::string& why() const { return m_why; }

private:
    Server() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
        // The shell returns non-zero when Xvfb is not on the PATH. Asking first gives an exact
        // reason instead of three failed starts.
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            m_why = "no X server (Xvfb is not installed)";
            return;
        }
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/orvane-bench-fonts.XXXXXX";
        if (mkdtemp(dir)) {
            m_fontDir = dir;
            std::error_code ec;
            std::filesystem::create_symlink(font, m_fontDir + "/DejaVuSansMono.ttf", ec);
            // The server accepts a directory on its font path only with a fonts.dir index in it.
            // If the link or the index fails, the emptied name makes Start use the built-in fonts
            // alone.
            const std::string index = "cd '" + m_fontDir + "' && mkfontscale . && mkfontdir . 2>/dev/null";
            if (ec || std::system(index.c_str()) != 0) m_fontDir.clear();
        }
        // Servers started at the same moment may race for a display number:
        // a start that fails is tried again.
        for (int attempt = 0; attempt < 3 && !m_display; ++attempt) Start();
    }

    // One attempt: it ends either with m_display set, or with m_display null, the reason in m_why
    // and m_pid at -1, ready for the next attempt.
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            m_why = "no X server (no pipe)";
            return;
        }
        const std::string fontPath = m_fontDir.empty() ? "built-ins" : m_fontDir + ",built-ins";
        // With -displayfd the server picks a free display number itself and writes it to this
        // descriptor, which stays open across exec.
        const std::string displayFd = std::to_string(fds[1]);
        m_pid = fork();
        // The child leaves through _exit, so it runs none of the exit handlers and flushes none of
        // the buffers it inherited from the parent.
        if (m_pid == 0) {
            close(fds[0]);
            if (!freopen("/dev/null", "w", stderr)) _exit(126);
            execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "2048x2048x24", "-nolisten",
                   "tcp", "-fp", fontPath.c_str(), "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent's copy of the write end has to be closed before the read. Otherwise a child
        // that dies would give no end of file and the read would block for good.
        close(fds[1]);
        char number[32] = {};
        ssize_t n = m_pid > 0 ? read(fds[0], number, sizeof(number) - 1) : -1;
        close(fds[0]);
        if (n > 0) {
            // The number comes with a newline: "99\n" is cut at index 2 and gives the display name
            // ":99".
            const std::string name = ":" + std::string(number, std::strcspn(number, "\n"));
            m_display = XOpenDisplay(name.c_str());
            if (m_display) return;
            m_why = "no X server (cannot open " + name + ")";
        } else {
            m_why = "no X server (Xvfb did not start)";
        }
        // A child that ran but could not be used is ended and reaped here; the reset to -1 keeps
        // the destructor from signalling a process id that is no longer ours.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
    Display* m_display = nullptr;
    std::string m_fontDir, m_why;
};

// 100 units make one inch, which is 96 pixels. Logical y grows upwards and pixel y downwards,
// hence the sign in Py: a y of -50 becomes pixel row 48.
int Px(int v) { return static_cast<int>(std::lround(v * 0.96)); }
int Py(int v) { return static_cast<int>(std::lround(-v * 0.96)); }

// A COLORREF has red in its low byte, the 24-bit pixel has it in the high one, so the outer bytes
// change places: 0x112233 becomes 0x332211.
unsigned long PixelOf(int rgb) {
    const unsigned v = static_cast<unsigned>(rgb);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

struct Box {
    int x, y, w, h;
};
// Needs at least four arguments, two opposite corners in either order. The swaps keep the width
// and height from going negative, as X takes them unsigned. Corners (0, 0) and (100, -50) give x
// 0, y 0, width 96, height 48.
Box BoxOf(const std::vector<int>& a) {
    int x0 = Px(a[0]), y0 = Py(a[1]), x1 = Px(a[2]), y1 = Py(a[3]);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Start angle and sweep (in 1/64 degree) of an arc from its radial points.
std::pair<int, int> ArcAngles(const Box& b, int sx, int sy, int ex, int ey) {
    // X counts angles counter-clockwise from three o'clock, so y is negated before atan2. In a 100
    // x 100 box at the origin, a start at (100, 50) and an end at (50, 0) give 0 and 90 degrees,
    // returned as 0 and 5760. A sweep of zero or less gets a full turn added, so equal points make
    // a whole ellipse.
    const double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
    auto angle = [&](int x, int y) { return std::atan2(-(y - cy), x - cx) * 180 / M_PI; };
    double a0 = angle(sx, sy), sweep = angle(ex, ey) - a0;
    if (sweep <= 0) sweep += 360;
    return {static_cast<int>(a0 * 64), static_cast<int>(sweep * 64)};
}

}  // namespace

struct X11Anchor::Impl {
    Display* dpy = nullptr;
    Pixmap pixmap = 0;
    GC pen = nullptr, brush = nullptr, text = nullptr;
    XFontStruct* font = nullptr;
    QSize size;
    // X has no null pen or brush, so these flags stand in for them and are tested before each
    // request that draws or fills. Until a brush is selected nothing is filled.
    bool penNull = false, brushNull = true;
    std::vector<XPoint> points;

    void SelectPen(int style, int width, int color) {
        penNull = style == PS_NULL;
        XGCValues v;
        v.foreground = PixelOf(color);
        const int w = Px(width);
        // Width 0 asks the server for its own one-pixel line algorithm. A logical width of 3
        // rounds from 2.88 to 3 pixels and is kept.
        v.line_width = w <= 1 ? 0 : w;
        // Dashes apply to thin pens only; a styled pen wider than one pixel is drawn solid, as GDI
        // does with such pens.
        v.line_style = style == PS_SOLID || style == PS_NULL || w > 1 ? LineSolid : LineOnOffDash;
        XChangeGC(dpy, pen, GCForeground | GCLineWidth | GCLineStyle, &v);
        if (v.line_style == LineOnOffDash) {
            // Lengths of drawn and skipped runs in pixels, in turn: 18 on and 6 off for a dash.
            static const char dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                              dashDotDot[] = {9, 3, 3, 3, 3, 3};
            switch (style) {
                case PS_DASH: XSetDashes(dpy, pen, 0, dash, 2); break;
                case PS_DOT: XSetDashes(dpy, pen, 0, dot, 2); break;
                case PS_DASHDOT: XSetDashes(dpy, pen, 0, dashDot, 4); break;
                default: XSetDashes(dpy, pen, 0, dashDotDot, 6); break;
            }
        }
    }

    // Takes the arguments as x, y pairs; an odd one at the end is ignored. The buffer is reused,
    // so its contents last only until the next call.
    void Points(const std::vector<int>& a, bool close) {
        points.clear();
        for (size_t i = 0; i + 1 < a.size(); i += 2)
            points.push_back({static_cast<short>(Px(a[i])), static_cast<short>(Py(a[i + 1]))});
        if (close && !points.empty()) points.push_back(points.front());
    }

    // Centred, word-wrapped lines inside the box, as DrawText lays them out.
    void DrawWrapped(const Box& b, const std::string& s) {
        // Greedy line filling: `fit` is the end of the last word that fits, `end` the place to
        // search for the next space. With 8-pixel characters and a 40-pixel box, "ab cd ef"
        // accepts "ab cd" (40 pixels), rejects the whole text (64) and puts "ef" on the second
        // line. y is the baseline, so the ascent is added to the top of the box.
        const int lineHeight = font->ascent + font->descent;
        int y = b.y + font->ascent;
        size_t start = 0;
        // A line is drawn if its top lies above the lower edge, so the last one may reach past the
        // box.
        while (start < s.size() && y - font->ascent < b.y + b.h) {
            size_t end = start, fit = start;
            while (end <= s.size()) {
                const size_t next = std::min(s.find(' ', end), s.size());
                // The first word is taken whatever its width; without that exception a word wider
                // than the box would never be passed.
                if (fit != start && XTextWidth(font, s.data() + start, static_cast<int>(next - start)) > b.w) break;
                fit = next;
                if (next == s.size()) break;
                end = next + 1;
            }
            const int n = static_cast<int>(fit - start);
            const int width = XTextWidth(font, s.data() + start, n);
            XDrawString(dpy, pixmap, text, b.x + (b.w - width) / 2, y, s.data() + start, n);
            y += lineHeight;
            // Skips the space at the break. After the last word this goes beyond the size and ends
            // the loop.
            start = fit + 1;
        }
    }
};

std::unique_ptr<X11Anchor> X11Anchor::Create(QSize size, std::string* why) {
    Server& server = Server::Get();
    if (!server.display()) {
        if (why) *why = server.why();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->dpy = server.display();
    impl->size = size;
    Window root = DefaultRootWindow(impl->dpy);
    // The depth has to match the 24-bit screen the server was started with.
    impl->pixmap = XCreatePixmap(impl->dpy, root, size.width(), size.height(), 24);
    XGCValues v;
    v.foreground = 0xFFFFFF;
    v.graphics_exposures = False;
    impl->brush = XCreateGC(impl->dpy, impl->pixmap, GCForeground | GCGraphicsExposures, &v);
    // A new pixmap has undefined contents, so it is painted white before the first replay.
    XFillRectangle(impl->dpy, impl->pixmap, impl->brush, 0, 0, size.width(), size.height());
    v.foreground = 0;
    impl->pen = XCreateGC(impl->dpy, impl->pixmap, GCForeground | GCGraphicsExposures, &v);
    impl->text = XCreateGC(impl->dpy, impl->pixmap, GCForeground | GCGraphicsExposures, &v);
    // Pies and the rounded corners rely on filled arcs being closed through the centre.
    XSetArcMode(impl->dpy, impl->brush, ArcPieSlice);
    // Waits for the setup to finish, so that its cost does not fall into the first replay.
    XSync(impl->dpy, False);
    return std::unique_ptr<X11Anchor>(new X11Anchor(std::move(impl)));
}

X11Anchor::X11Anchor(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Frees what this anchor made on the server but leaves the connection open, since the shared
// server object closes it. An anchor must therefore be gone before that object is destroyed at
// exit.
X11Anchor::~X11Anchor() {
    Impl& x = *m_impl;
    if (x.font) XFreeFont(x.dpy, x.font);
    XFreeGC(x.dpy, x.pen);
    XFreeGC(x.dpy, x.brush);
    XFreeGC(x.dpy, x.text);
    XFreePixmap(x.dpy, x.pixmap);
    XSync(x.dpy, False);
}

bool X11Anchor::UseFont(int pixels) {
    Impl& x = *m_impl;
    char name[128];
    // The number fills the pixel size field of the font name. If the server has no such font,
    // "fixed" is used at its own size and the result is still true; false means neither loaded,
    // and the previous font stays selected.
    std::snprintf(name, sizeof(name), "-*-dejavu sans mono-medium-r-normal--%d-*-*-*-*-*-iso8859-1",
                  std::max(1, pixels));
    XFontStruct* font = XLoadQueryFont(x.dpy, name);
    if (!font) font = XLoadQueryFont(x.dpy, "fixed");
    if (!font) return false;
    if (x.font) XFreeFont(x.dpy, x.font);
    x.font = font;
    XSetFont(x.dpy, x.text, font->fid);
    return true;
}

// Calls are matched by name, and names without a branch are passed over. Arguments are read by
// position, so each call must carry as many as its branch uses: three for SelectPen, eight for Arc
// and Pie. The current position starts at (0, 0) in each replay.
void X11Anchor::Replay(const std::vector<platform::RecordedCall>& calls) {
    Impl& x = *m_impl;
    Display* dpy = x.dpy;
    const Drawable d = x.pixmap;
    int curX = 0, curY = 0;
    for (const auto& c : calls) {
        const auto& a = c.args;
        const std::string_view n = platform::CallName(c.id);
        if (n == "SelectPen") {
            x.SelectPen(a[0], a[1], a[2]);
        } else if (n == "SelectBrush") {
            x.brushNull = a[0] == BS_NULL;
            if (!x.brushNull) XSetForeground(dpy, x.brush, PixelOf(a[1]));
        } else if (n == "MoveTo") {
            curX = Px(a[0]);
            curY = Py(a[1]);
        } else if (n == "LineTo") {
            const int toX = Px(a[0]), toY = Py(a[1]);
            if (!x.penNull) XDrawLine(dpy, d, x.pen, curX, curY, toX, toY);
            // The position moves even with a null pen, because the next LineTo starts from it.
            curX = toX;
            curY = toY;
        } else if (n == "Polyline" || n == "Polygon") {
            const bool polygon = n == "Polygon";
            x.Points(a, false);
            if (polygon && !x.brushNull)
                XFillPolygon(dpy, d, x.brush, x.points.data(), static_cast<int>(x.points.size()), Complex,
                             CoordModeOrigin);
            // The outline needs its first point again at the end; the fill above closes the shape
            // by itself.
            if (polygon && !x.points.empty()) x.points.push_back(x.points.front());
            if (!x.penNull)
                XDrawLines(dpy, d, x.pen, x.points.data(), static_cast<int>(x.points.size()), CoordModeOrigin);
        } else if (n == "Rectangle") {
            const Box b = BoxOf(a);
            if (!x.brushNull) XFillRectangle(dpy, d, x.brush, b.x, b.y, b.w, b.h);
            // X draws an outline one pixel wider and higher than the size given. Taking one off
            // keeps it on the filled area: a width of 96 from x 0 puts the right side at 95.
            if (!x.penNull) XDrawRectangle(dpy, d, x.pen, b.x, b.y, b.w - 1, b.h - 1);
        } else if (n == "RoundRect") {
            const Box b = BoxOf(a);
            const int ew = std::min(b.w, std::abs(Px(a[4]))), eh = std::min(b.h, std::abs(Px(a[5])));
            // Left edge of the right-hand corner arcs and top edge of the lower ones. With b.x 0,
            // b.w 96 and ew 20, r is 75 and the arc ends at pixel 95.
            const int r = b.x + b.w - 1 - ew, t = b.y + b.h - 1 - eh;
            XArc arcs[4] = {{static_cast<short>(b.x), static_cast<short>(b.y), static_cast<unsigned short>(ew),
                             static_cast<unsigned short>(eh), 90 * 64, 90 * 64},
                            {static_cast<short>(r), static_cast<short>(b.y), static_cast<unsigned short>(ew),
                             static_cast<unsigned short>(eh), 0, 90 * 64},
                            {static_cast<short>(b.x), static_cast<short>(t), static_cast<unsigned short>(ew),
                             static_cast<unsigned short>(eh), 180 * 64, 90 * 64},
                            {static_cast<short>(r), static_cast<short>(t), static_cast<unsigned short>(ew),
                             static_cast<unsigned short>(eh), 270 * 64, 90 * 64}};
            if (!x.brushNull) {
                XFillArcs(dpy, d, x.brush, arcs, 4);
                // Two crossing bands fill what the corner arcs leave: one of full height between
                // the corners, one of full width between them.
                XFillRectangle(dpy, d, x.brush, b.x + ew / 2, b.y, b.w - ew, b.h);
                XFillRectangle(dpy, d, x.brush, b.x, b.y + eh / 2, b.w, b.h - eh);
            }
            if (!x.penNull) {
                XDrawArcs(dpy, d, x.pen, arcs, 4);
                const short l = static_cast<short>(b.x), rt = static_cast<short>(b.x + b.w - 1),
                            tp = static_cast<short>(b.y), bt = static_cast<short>(b.y + b.h - 1);
                XSegment sides[4] = {{static_cast<short>(l + ew / 2), tp, static_cast<short>(rt - ew / 2), tp},
                                     {static_cast<short>(l + ew / 2), bt, static_cast<short>(rt - ew / 2), bt},
                                     {l, static_cast<short>(tp + eh / 2), l, static_cast<short>(bt - eh / 2)},
                                     {rt, static_cast<short>(tp + eh / 2), rt, static_cast<short>(bt - eh / 2)}};
                XDrawSegments(dpy, d, x.pen, sides, 4);
            }
        } else if (n == "Ellipse") {
            const Box b = BoxOf(a);
            if (!x.brushNull) XFillArc(dpy, d, x.brush, b.x, b.y, b.w, b.h, 0, 360 * 64);
            if (!x.penNull) XDrawArc(dpy, d, x.pen, b.x, b.y, b.w - 1, b.h - 1, 0, 360 * 64);
        } else if (n == "Arc" || n == "Pie") {
            const Box b = BoxOf(a);
            auto [start, sweep] = ArcAngles(b, Px(a[4]), Py(a[5]), Px(a[6]), Py(a[7]));
            if (n == "Pie" && !x.brushNull) XFillArc(dpy, d, x.brush, b.x, b.y, b.w, b.h, start, sweep);
            if (!x.penNull) XDrawArc(dpy, d, x.pen, b.x, b.y, b.w - 1, b.h - 1, start, sweep);
        } else if (n == "DrawText" && x.font) {
            x.DrawWrapped(BoxOf(a), c.text);
        } else if (n == "TextOut" && x.font) {
            // The recorded point is the top of the text, while X places text by its baseline.
            XDrawString(dpy, d, x.text, Px(a[0]), Py(a[1]) + x.font->ascent, c.text.data(),
                        static_cast<int>(c.text.size()));
        }
    }
    // Xlib only queues requests; without this a timing would miss the server's drawing.
    XSync(dpy, False);
}

bool X11Anchor::Save(const char* path) const {
    const Impl& x = *m_impl;
    XImage* image = XGetImage(x.dpy, x.pixmap, 0, 0, x.size.width(), x.size.height(), AllPlanes, ZPixmap);
    if (!image) return false;
    QImage out(x.size, QImage::Format_RGB32);
    for (int y = 0; y < x.size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // A 24-bit pixel has no alpha, so the top byte is set to opaque.
        for (int i = 0; i < x.size.width(); ++i) row[i] = 0xFF000000u | static_cast<QRgb>(XGetPixel(image, i, y));
    }
    XDestroyImage(image);
    return out.save(path);
}

}  // namespace bench
