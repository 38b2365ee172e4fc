/*
 * Translates between clipboard handles and Qt's MIME data, in both directions. Publish writes a
 * handle's content under one or more MIME types, while FormatsIn lists the formats some MIME data
 * can supply and Import builds a new handle for one of them. Pictures travel as a private record
 * that keeps mapping mode and extent, as WMF, and as SVG and PNG renderings made on request when
 * the MIME data came from NewMimeData. Private types also tell a real bitmap from a picture's
 * rendering, so the publishing and importing sides must agree on types and byte layout.
 */
#include "platform/clipboard/conversion.h"

#include "platform/clipboard/formats.h"
#include "platform/core/codepage.h"
#include "platform/core/handles.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_render.h"
#include "platform/gdi/metafile_store.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace platform::clipboard {
namespace {

// MIME data with types rendered on demand: Qt asks retrieveData when a
// program requests the type (and when this one reads it), in the thread
// that runs the event loop.
class RenderedMimeData : public QMimeData {
public:
    void AddRenderer(const QString& type, std::function<QByteArray()> render) { m_renderers[type] = std::move(render); }
    QStringList formats() const override {
        // Types set as plain data come first, then the rendered ones not already listed, so a type
        // held both ways appears once.
        QStringList types = QMimeData::formats();
        for (const auto& [type, render] : m_renderers)
            if (!types.contains(type)) types << type;
        return types;
    }
    // Answers for rendered types without running their renderer, so asking what is available stays
    // cheap.
    bool hasFormat(const QString& type) const override { return m_renderers.count(type) || QMimeData::hasFormat(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override {
        auto it = m_renderers.find(type);
        // A type without a renderer falls back to the data stored by setData.
        if (it == m_renderers.end()) return QMimeData::retrieveData(type, preferred);
        auto done = m_rendered.find(type);
        // The first request runs the renderer and keeps its bytes, even empty ones; later requests
        // for the type reuse them.
        if (done == m_rendered.end()) done = m_rendered.emplace(type, it->second()).first;
        return done->second;
    }

private:
    std::map<QString, std::function<QByteArray()>> m_renderers;
    // Mutable because retrieveData is const yet fills this cache.
    mutable std::map<QString, QByteArray> m_rendered;
};

// A picture's metafile as bytes of its own, so that its renderings do not
// depend on the handle, which the program may release first.
struct PictureCopy {
    std::vector<BYTE> bytes;
    MetaPicture picture;
};

QByteArray RenderCopy(const PictureCopy& copy, bool bSvg) {
    // A temporary metafile is built from the copied bytes and deleted before returning. If it
    // can't be built, the rendering is empty.
    HMETAFILE hMF = MetaFileFromBytes(std::span<const BYTE>(copy.bytes.data(), copy.bytes.size()));
    if (!hMF) return {};
    QByteArray out;
    if (bSvg) {
        out = RenderMetaFileSvg(hMF, copy.picture);
    } else {
        // Twice the screen's 96 pixels an inch, for screens of high
        // density, or fewer for a picture larger than 4096 pixels.
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        const QSize at192 = PictureSize(copy.picture, 192);
        const int longest = std::max(at192.width(), at192.height());
        // A picture 8192 pixels long at 192 dpi is drawn at 192 * 4096 / 8192 = 96 dpi, so its
        // longer side comes to about 4096. The lower bound of 1 keeps an enormous picture from
        // getting 0 dpi.
        const int dpi = longest > 4096 ? std::max(1, 192 * 4096 / longest) : 192;
        RenderMetaFilePainted(hMF, copy.picture, dpi).save(&buffer, "PNG");
    }
    DeleteMetaFile(hMF);
    return out;
}

// Copies the whole block, terminators and padding included; the handle remains the caller's.
QByteArray BlockBytes(HGLOBAL h) {
    const DWORD size = GlobalSize(h);
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return {};
    QByteArray out(p, static_cast<qsizetype>(size));
    GlobalUnlock(h);
    return out;
}

HGLOBAL NewBlock(const QByteArray& bytes) {
    if (bytes.size() > 0xFFFFFF) return 0;
    // At least one byte is asked for, so empty data still yields a valid handle, to a block
    // holding a zero.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(std::max<qsizetype>(bytes.size(), 1)));
    if (!h) return 0;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return 0;
    }
    std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
    GlobalUnlock(h);
    return h;
}

bool ReadPicture(HGLOBAL h, METAFILEPICT& out) {
    // The size is checked before the copy, which would otherwise read past a short block. Success
    // also needs hMF to name a metafile whose bytes can be found, so callers may use them without
    // a null check.
    if (GlobalSize(h) < sizeof(METAFILEPICT)) return false;
    const void* p = GlobalLock(h);
    if (!p) return false;
    std::memcpy(&out, p, sizeof(METAFILEPICT));
    GlobalUnlock(h);
    return MetaFileBytes(out.hMF) != nullptr;
}

// Low byte first, whatever the machine. GetWord restores the sign through INT16: -1000 is stored
// as 18 FC and read back as -1000.
void PutWord(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
// Reads in[at] and in[at + 1] unchecked; the caller makes sure both exist.
int GetWord(const QByteArray& in, qsizetype at) {
    return static_cast<INT16>(static_cast<BYTE>(in[at]) | (static_cast<BYTE>(in[at + 1]) << 8));
}

// Takes over hMF: on success the returned block refers to it, and on failure it is deleted here,
// so the caller has nothing to free.
HANDLE PictureHandle(HMETAFILE hMF, int mm, int xExt, int yExt) {
    if (!hMF) return 0;
    METAFILEPICT pict{static_cast<INT16>(mm), static_cast<INT16>(xExt), static_cast<INT16>(yExt), hMF};
    HGLOBAL h = NewBlock(QByteArray(reinterpret_cast<const char*>(&pict), sizeof(pict)));
    if (!h) DeleteMetaFile(hMF);
    return h;
}

HANDLE ImportPicture(const QMimeData& mime) {
    // Our own record first: it keeps the mapping mode and the extent.
    if (mime.hasFormat(kMimeMetaPict)) {
        const QByteArray d = mime.data(kMimeMetaPict);
        // Three words, the mapping mode and the two extents, precede the metafile. A record of six
        // bytes or fewer has no metafile in it, and the WMF types are tried instead.
        if (d.size() > 6) {
            HMETAFILE hMF = MetaFileFromBytes(std::span<const BYTE>(reinterpret_cast<const BYTE*>(d.constData()) + 6,
                                                                    static_cast<size_t>(d.size() - 6)));
            return PictureHandle(hMF, GetWord(d, 0), GetWord(d, 2), GetWord(d, 4));
        }
    }
    for (const QString& type : {kMimeWmf, kMimeOfficeWmf}) {
        if (!mime.hasFormat(type)) continue;
        const QByteArray d = mime.data(type);
        std::span<const BYTE> bytes(reinterpret_cast<const BYTE*>(d.constData()), static_cast<size_t>(d.size()));
        RECT bounds{};
        int perInch = 0;
        // Moves the span past a placeable header, if there is one, because MetaFileFromBytes is
        // given the bare metafile. perInch left at 0 means no scale is known, and the extent stays
        // 0 by 0.
        StripPlaceableHeader(bytes, &bounds, &perInch);
        HMETAFILE hMF = MetaFileFromBytes(bytes);
        if (!hMF) continue;
        // A placeable picture scales: its extent in HIMETRIC, as Windows gives it.
        int x = 0, y = 0;
        if (perInch > 0) {
            // There are 2540 HIMETRIC units to the inch: bounds 2880 wide at 1440 units per inch
            // give 5080. The cap of 32767 lets the result fit the INT16 field, and the absolute
            // value accepts reversed bounds.
            x = static_cast<int>(std::min<long long>(32767, std::llabs(bounds.right - bounds.left) * 2540LL / perInch));
            y = static_cast<int>(std::min<long long>(32767, std::llabs(bounds.bottom - bounds.top) * 2540LL / perInch));
        }
        return PictureHandle(hMF, MM_ANISOTROPIC, x, y);
    }
    return 0;
}

QImage ImageIn(const QMimeData& mime) {
    // The sources go from most to least specific, and one that fails to decode passes on to the
    // next. Our own bitmap type leads because Publish sets it only for a real bitmap.
    if (mime.hasFormat(kMimeBitmap)) {
        QImage image = QImage::fromData(mime.data(kMimeBitmap), "PNG");
        if (!image.isNull()) return image;
    }
    if (mime.hasFormat(kMimePng)) {
        QImage image = QImage::fromData(mime.data(kMimePng), "PNG");
        if (!image.isNull()) return image;
    }
    if (mime.hasImage()) {
        QImage image = qvariant_cast<QImage>(mime.imageData());
        if (!image.isNull()) return image;
    }
    for (const QString& type : mime.formats())
        if (type.startsWith(QStringLiteral("image/")) && type != kMimeWmf && type != kMimeSvg) {
            QImage image = QImage::fromData(mime.data(type));
            if (!image.isNull()) return image;
        }
    return {};
}

bool HasPicture(const QMimeData& mime) {
    return mime.hasFormat(kMimeMetaPict) || mime.hasFormat(kMimeWmf) || mime.hasFormat(kMimeOfficeWmf);
}

// An image that is not only the rendering of a picture offered beside it.
bool HasImage(const QMimeData& mime) {
    // This type settles the question even with a picture beside it. Otherwise a picture's presence
    // hides other images: a lone CF_METAFILEPICT is also offered as PNG, but must not be announced
    // as CF_BITMAP.
    if (mime.hasFormat(kMimeBitmap)) return true;
    if (HasPicture(mime)) return false;
    if (mime.hasImage()) return true;
    for (const QString& type : mime.formats())
        if (type.startsWith(QStringLiteral("image/")) && type != kMimeWmf && type != kMimeSvg) return true;
    return false;
}

}  // namespace

QMimeData* NewMimeData() { return new RenderedMimeData; }

bool Acceptable(UINT format, HANDLE h) {
    if (!h) return false;
    if (format == CF_BITMAP) return FindBitmap(h) != nullptr;
    if (format == CF_METAFILEPICT) {
        METAFILEPICT pict{};
        // The handle's kind is tested first, so ReadPicture locks only global memory.
        return KindOfHandle(h) == HandleKind::GlobalMemory && ReadPicture(h, pict);
    }
    return KindOfHandle(h) == HandleKind::GlobalMemory;
}

void Publish(QMimeData& mime, UINT format, HANDLE h) {
    if (format == CF_BITMAP) {
        QImage* image = BitmapImage(h);
        if (!image) return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image->save(&buffer, "PNG");
        // The same PNG goes out twice: the common type serves other programs, the private one lets
        // HasImage recognise a bitmap.
        mime.setData(kMimePng, png);
        mime.setData(kMimeBitmap, png);
        return;
    }
    if (format == CF_METAFILEPICT) {
        METAFILEPICT pict{};
        if (!ReadPicture(h, pict)) return;
        const MetaPicture picture{pict.mm, pict.xExt, pict.yExt};
        const std::vector<BYTE>* raw = MetaFileBytes(pict.hMF);
        // The layout ImportPicture expects: words at offsets 0, 2 and 4, the bare metafile from 6.
        QByteArray own;
        PutWord(own, pict.mm);
        PutWord(own, pict.xExt);
        PutWord(own, pict.yExt);
        own.append(reinterpret_cast<const char*>(raw->data()), static_cast<qsizetype>(raw->size()));
        mime.setData(kMimeMetaPict, own);
        const std::vector<BYTE> placeable = PlaceableMetaFile(pict.hMF, picture);
        const QByteArray wmf(reinterpret_cast<const char*>(placeable.data()), static_cast<qsizetype>(placeable.size()));
        mime.setData(kMimeWmf, wmf);
        mime.setData(kMimeOfficeWmf, wmf);
        auto* rendered = dynamic_cast<RenderedMimeData*>(&mime);
        // One copy is shared by both renderers and lives until the last of them is gone.
        auto copy = std::make_shared<PictureCopy>(PictureCopy{*raw, picture});
        if (rendered) {
            rendered->AddRenderer(kMimeSvg, [copy] { return RenderCopy(*copy, true); });
            // A bitmap beside the picture keeps the type.
            if (!mime.hasFormat(kMimePng)) rendered->AddRenderer(kMimePng, [copy] { return RenderCopy(*copy, false); });
        } else {
            // MIME data of another class can't render on demand, so the renderings are made at
            // once.
            mime.setData(kMimeSvg, RenderCopy(*copy, true));
            if (!mime.hasFormat(kMimePng)) mime.setData(kMimePng, RenderCopy(*copy, false));
        }
        return;
    }
    if (format == CF_TEXT) {
        QByteArray bytes = BlockBytes(h);
        // The text ends at the first NUL and the rest of the block is ignored; without a NUL the
        // whole block is text.
        const qsizetype end = bytes.indexOf('\0');
        if (end >= 0) bytes.truncate(end);
        const QString text = AnsiToQString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        mime.setText(text);
        // The type editors ask for by name, beside X's UTF8_STRING.
        mime.setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
        return;
    }
    // A format that is neither handled above nor registered by name publishes nothing.
    if (auto name = RegisteredName(format)) mime.setData(RegisteredMime(*name), BlockBytes(h));
}

std::vector<UINT> FormatsIn(const QMimeData& mime) {
    std::vector<UINT> out;
    auto add = [&](UINT f) {
        // Drops zero and repeats: a picture offered under three MIME types yields one
        // CF_METAFILEPICT.
        if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    for (const QString& type : mime.formats()) {
        if (auto name = NameOfMime(type))
            add(Register(*name));
        else if (type == kMimeMetaPict || type == kMimeWmf || type == kMimeOfficeWmf)
            add(CF_METAFILEPICT);
    }
    // Bitmap and text are added after the loop, so they follow the registered formats and the
    // picture whatever the MIME order.
    if (HasImage(mime)) add(CF_BITMAP);
    if (mime.hasText()) add(CF_TEXT);
    return out;
}

// Each success is a newly made handle, which Release can free under the same format; 0 means the
// data is absent or couldn't be converted.
HANDLE Import(const QMimeData& mime, UINT format) {
    if (format == CF_METAFILEPICT) return ImportPicture(mime);
    if (format == CF_BITMAP) {
        if (!HasImage(mime)) return 0;
        QImage image = ImageIn(mime);
        return image.isNull() ? 0 : CreateBitmapFromImage(image);
    }
    if (format == CF_TEXT) {
        if (!mime.hasText()) return 0;
        QByteArray bytes = QByteArray::fromStdString(QStringToAnsi(mime.text()));
        // CF_TEXT must end in a NUL, which Publish cut off on the way out.
        bytes.append('\0');
        return NewBlock(bytes);
    }
    if (auto name = RegisteredName(format)) {
        const QString type = RegisteredMime(*name);
        if (mime.hasFormat(type)) return NewBlock(mime.data(type));
    }
    return 0;
}

void Release(UINT format, HANDLE h) {
    if (!h) return;
    if (format == CF_BITMAP) {
        DeleteObject(h);
        return;
    }
    if (format == CF_METAFILEPICT) {
        METAFILEPICT pict{};
        // The metafile goes first, since its handle is stored inside the block. If the block can't
        // be read as a picture, only the block is freed.
        if (ReadPicture(h, pict)) DeleteMetaFile(pict.hMF);
    }
    GlobalFree(h);
}

}  // namespace platform::clipboard
