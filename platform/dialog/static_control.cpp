// The STATIC class: text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP,
// SS_SIMPLE, with & marking a mnemonic unless SS_NOPREFIX), icons (SS_ICON)
// and rectangles and frames. Rectangles and frames are windows with a
// backing image, so that what the program draws into them with GetDC stays.
#include "platform/core/codepage.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/static_icon.h"
#include "platform/window/surface_view.h"

#include <QPainter>
#include <QWidget>

namespace platform {
namespace {

// The kind is in the low four bits; masking keeps flags such as SS_NOPREFIX out of the
// comparisons.
UINT StaticKind(DWORD style) { return style & 0x0F; }

// Relies on the three rectangle styles and the three frame styles having consecutive values,
// rectangles first. PaintPicture uses the same order.
bool IsPictureKind(UINT kind) { return kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME; }

// Keeps no copy of the text: each paint reads the window record, so after a text change an
// update() is enough.
class StaticText : public QWidget {
public:
    StaticText(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        // Mouse events go through to the widget beneath, as the control takes no input of its own.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        Window* w = FindWindowRecord(m_hwnd);
        // The record may be gone while the widget still gets a paint event.
        if (!w) return;
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        int flags = Qt::AlignTop;
        switch (StaticKind(w->style)) {
            case SS_CENTER: flags |= Qt::AlignHCenter | Qt::TextWordWrap; break;
            case SS_RIGHT: flags |= Qt::AlignRight | Qt::TextWordWrap; break;
            case SS_LEFTNOWORDWRAP:
            case SS_SIMPLE: flags |= Qt::AlignLeft | Qt::TextSingleLine; break;
            default: flags |= Qt::AlignLeft | Qt::TextWordWrap; break;
        }
        QString text = AnsiToQString(w->text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Mnemonic drawing shows "&&" as one ampersand. Doubling turns "A&B" into "A&&B", which is
        // drawn as "A&B" with nothing underlined.
        if (w->style & SS_NOPREFIX) text.replace(u'&', QStringLiteral("&&"));
        painter.drawText(rect(), flags | Qt::TextShowMnemonic, text);
    }

private:
    HWND m_hwnd;
};

class StaticIconWidget : public QWidget {
public:
    StaticIconWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetImage(QImage image) {
        m_image = std::move(image);
        // The widget takes the icon's size, whatever size it was created with. A null image leaves
        // the size alone and paints nothing.
        if (!m_image.isNull()) resize(m_image.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_image.isNull()) return;
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

private:
    HWND m_hwnd;
    QImage m_image;
};

QColor FillColor(UINT kind) {
    switch (kind) {
        case SS_BLACKRECT: return QColor(0, 0, 0);
        case SS_GRAYRECT: return QColor(128, 128, 128);
        default: return QColor(255, 255, 255);
    }
}

QColor FrameColor(UINT kind) {
    switch (kind) {
        case SS_BLACKFRAME: return QColor(0, 0, 0);
        case SS_GRAYFRAME: return QColor(128, 128, 128);
        default: return QColor(255, 255, 255);
    }
}

// Draws a rectangle or frame into the window's image, within `area`.
void PaintPicture(Window& w, const QRegion& area) {
    QImage& image = w.surface.Image();
    if (image.isNull()) return;
    const UINT kind = StaticKind(w.style);
    QPainter painter(&image);
    // An empty area stands for the whole image; WM_CREATE and WM_SIZE use this.
    painter.setClipRegion(area.isEmpty() ? QRegion(image.rect()) : area);
    if (kind <= SS_WHITERECT) {
        painter.fillRect(image.rect(), FillColor(kind));
    } else {
        // A frame's inside is filled white as well, so within the area earlier drawing is
        // replaced.
        painter.fillRect(image.rect(), QColor(255, 255, 255));
        painter.setPen(FrameColor(kind));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For an
        // image 100 wide the adjustment puts the right edge on column 99, the last one.
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    painter.end();
    w.surface.MarkDirty(area.isEmpty() ? image.rect() : area.boundingRect());
}

// The widget type is fixed here from the style at creation, while StaticProc works the kind out
// again for each message.
QWidget* CreateStaticWidget(Window& window, QWidget* parentWidget) {
    const UINT kind = StaticKind(window.style);
    if (IsPictureKind(kind)) return new SurfaceView(window.hwnd, parentWidget);
    if (kind == SS_ICON) {
        auto* icon = new StaticIconWidget(window.hwnd, parentWidget);
        icon->SetImage(IconImageForStatic(window.instance, window.text));
        return icon;
    }
    return new StaticText(window.hwnd, parentWidget);
}

LRESULT StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InControlProc scope;
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    const UINT kind = StaticKind(w->style);
    switch (message) {
        case WM_GETDLGCODE: return DLGC_STATIC;

        case WM_CREATE:
            if (IsPictureKind(kind)) {
                // The image needs its size before PaintPicture, which does nothing on a null
                // image.
                if (w->widget) w->surface.Resize(w->widget->size());
                PaintPicture(*w, QRegion());
            }
            return 0;

        case WM_SIZE:
            if (IsPictureKind(kind)) {
                w->surface.Resize(QSize(LOWORD(lParam), HIWORD(lParam)));
                // Drawn whole, not just the added part, because a frame's border moves with the
                // size.
                PaintPicture(*w, QRegion());
            }
            return 0;

        // Claims the background as erased, so no default erasing takes place.
        case WM_ERASEBKGND: return 1;

        case WM_PAINT:
            // Text and icons are painted by their widgets; pictures are
            // drawn again where they were invalidated.
            if (IsPictureKind(kind)) PaintPicture(*w, w->updateRegion);
            // Has to follow PaintPicture, which still needs the update region. Without validation
            // the window would go on receiving WM_PAINT.
            ValidateRect(hWnd, nullptr);
            return 0;

        case WM_SETTEXT: {
            // Runs first because the icon lookup and the repaint below read the text from the
            // window record.
            LRESULT result = DefWindowProc(hWnd, message, wParam, lParam);
            if (kind == SS_ICON) {
                if (auto* icon = dynamic_cast<StaticIconWidget*>(w->widget.data()))
                    icon->SetImage(IconImageForStatic(w->instance, w->text));
            } else if (w->widget) {
                w->widget->update();
            }
            return result;
        }

        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() { RegisterBuiltinClass("STATIC", 0, StaticProc, CreateStaticWidget); }

}  // namespace platform
