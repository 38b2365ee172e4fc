// Build tool: writes the program's icon as the PNGs of the icon theme, one
// per size: icon_png ICON.ico ICON.svg OUTDIR SIZE...  -> OUTDIR/SIZE.png
// The small sizes come from the icon resource, enlarged without smoothing
// as it was drawn on a grid; from 64 pixels up the scalable drawing is
// rendered at the size itself, so the large icons stay sharp.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

const int kFirstDrawnSize = 64;

QImage FromResource(const QImage& icon, int size) {
    const Qt::TransformationMode mode = size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.scaled(size, size, Qt::KeepAspectRatio, mode);
}

QImage FromDrawing(QSvgRenderer& drawing, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon_png ICON.ico ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[2]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[2]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int size = QString(argv[i]).toInt();
        if (size <= 0) return 2;
        const QImage image = size < kFirstDrawnSize ? FromResource(icon, size) : FromDrawing(drawing, size);
        const QString path = QString::fromLocal8Bit(argv[3]) + "/" + QString::number(size) + ".png";
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "icon_png: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
