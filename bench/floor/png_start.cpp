// The start-up floor of an export: a Qt program that saves a one-pixel PNG
// and ends.
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    QImage pixel(1, 1, QImage::Format_Grayscale8);
    pixel.fill(255);
    return pixel.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
