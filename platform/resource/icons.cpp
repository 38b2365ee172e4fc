// LoadIcon and DrawIcon.
//
// Program icons are decoded from the ICON resource's .ico bytes by Qt; the
// 32x32 image is taken when the file holds several. The system icons come
// from the Qt style's standard icons (IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK); IDI_APPLICATION, which Qt has no
// counterpart for, is drawn here as the plain window Windows shows. Each
// icon is loaded once: asking again gives the same handle.
#include "platform/resource/icons.h"

#include "platform/core/handles.h"
#include "platform/resource/resource_names.h"
#include "platform/resource/resource_types.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <map>
#include <memory>
#include <string>

namespace platform {
namespace {

constexpr int kIconSize = 32;

struct IconRecord {
    QImage image;
};

QImage DecodeIcon(const res::RawDef& raw) {
    QByteArray bytes(reinterpret_cast<const char*>(raw.data), static_cast<qsizetype>(raw.size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    QImage best;
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        if (best.isNull() || image.size() == QSize(kIconSize, kIconSize)) best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull()) return best;
    if (best.size() != QSize(kIconSize, kIconSize))
        best = best.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return best.convertToFormat(QImage::Format_ARGB32);
}

QImage ApplicationIcon() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(2, 4, 27, 23);
    painter.fillRect(3, 5, 26, 5, QColor(0, 0, 128));
    return image;
}

QImage SystemIcon(WORD id) {
    QStyle::StandardPixmap which;
    switch (id) {
        case 32513: which = QStyle::SP_MessageBoxCritical; break;     // IDI_HAND
        case 32514: which = QStyle::SP_MessageBoxQuestion; break;     // IDI_QUESTION
        case 32515: which = QStyle::SP_MessageBoxWarning; break;      // IDI_EXCLAMATION
        case 32516: which = QStyle::SP_MessageBoxInformation; break;  // IDI_ASTERISK
        case 32512: return ApplicationIcon();                         // IDI_APPLICATION
        default: return {};
    }
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !app->style()) return ApplicationIcon();
    QImage image = app->style()->standardIcon(which).pixmap(kIconSize, kIconSize).toImage();
    if (image.isNull()) return ApplicationIcon();
    if (image.size() != QSize(kIconSize, kIconSize)) image = image.scaled(kIconSize, kIconSize);
    return image.convertToFormat(QImage::Format_ARGB32);
}

class IconTable {
public:
    HICON Get(const std::string& key, const std::function<QImage()>& make) {
        auto it = m_byKey.find(key);
        if (it != m_byKey.end()) return it->second;
        QImage image = make();
        if (image.isNull()) return 0;
        auto record = std::make_unique<IconRecord>(IconRecord{std::move(image)});
        HICON handle = AllocateHandle(HandleKind::Icon, record.get());
        if (!handle) return 0;
        m_records.push_back(std::move(record));
        m_byKey.emplace(key, handle);
        return handle;
    }

private:
    std::map<std::string, HICON> m_byKey;
    std::vector<std::unique_ptr<IconRecord>> m_records;
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

}  // namespace

QImage IconImage(HICON hIcon) {
    auto* record = Lookup<IconRecord>(hIcon, HandleKind::Icon);
    return record ? record->image : QImage();
}

}  // namespace platform

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIconName) {
    if (!lpszIconName) return 0;
    if (!hInstance) {
        auto id = platform::res::IntegerName(lpszIconName);
        if (!id) return 0;
        return platform::Icons().Get("system:" + std::to_string(*id), [&] { return platform::SystemIcon(*id); });
    }
    const platform::res::RawDef* raw = platform::res::FindRaw(lpszIconName, "ICON");
    if (!raw) return 0;
    // Keyed by the resource itself, so a test's own bundle gets its own icons.
    std::string key = "program:" + std::to_string(reinterpret_cast<uintptr_t>(raw));
    return platform::Icons().Get(key, [&] { return platform::DecodeIcon(*raw); });
}

// Draws the icon at its own size in device pixels, its top-left corner at
// the logical point (x, y), through the public drawing calls of the DC.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) {
    QImage image = platform::IconImage(hIcon);
    if (image.isNull() || !hDC) return FALSE;
    POINT origin{static_cast<INT16>(x), static_cast<INT16>(y)};
    if (!LPtoDP(hDC, &origin, 1)) return FALSE;
    int saved = SaveDC(hDC);
    if (!saved) return FALSE;
    SetMapMode(hDC, MM_TEXT);
    SetWindowOrg(hDC, 0, 0);
    SetViewportOrg(hDC, 0, 0);
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            if (qAlpha(line[col]) < 128) continue;
            SetPixel(hDC, origin.x + col, origin.y + row, RGB(qRed(line[col]), qGreen(line[col]), qBlue(line[col])));
        }
    }
    RestoreDC(hDC, saved);
    return TRUE;
}
