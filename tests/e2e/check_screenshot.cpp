// Checks a screenshot of the main window: a menu bar with text at the top,
// the centre cross in the client area's top-left corner below it, and the
// grid dots that the keyboard's choice of Display Grid turned on.
//   e2e_check_screenshot [--frame] IMAGE
// With --frame only the menu bar and the cross (the window has painted).
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

static bool Black(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    QRgb c = image.pixel(x, y);
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

int main(int argc, char** argv) {
    const bool frameOnly = argc > 2 && std::strcmp(argv[1], "--frame") == 0;
    if (argc < 2 + frameOnly) return 2;
    const char* path = argv[1 + frameOnly];
    QImage image(path);
    if (image.isNull()) {
        std::printf("FAIL: cannot read %s\n", path);
        return 1;
    }
    // The cross: a black vertical and horizontal run of 19 pixels meeting
    // at the client area's corner, at x = 0 below the menu bar.
    int corner = -1;
    for (int y = 5; y < image.height() / 2 && corner < 0; ++y) {
        bool arms = true;
        for (int i = 0; i < 19 && arms; ++i) arms = Black(image, 0, y + i) && Black(image, i, y);
        if (arms && !Black(image, 0, y - 1)) corner = y;
    }
    if (corner < 0) {
        std::printf("FAIL: no centre cross found\n");
        return 1;
    }
    int text = 0;
    for (int y = 0; y < corner; ++y)
        for (int x = 0; x < image.width(); ++x) text += Black(image, x, y);
    if (text < 50) {
        std::printf("FAIL: no menu bar text above the client area (%d dark pixels)\n", text);
        return 1;
    }
    if (frameOnly) {
        std::printf("ok: cross at client y=%d, %d menu text pixels\n", corner, text);
        return 0;
    }
    // Grid dots: isolated black pixels away from the cross.
    int dots = 0;
    for (int y = corner + 40; y < image.height() - 20; ++y)
        for (int x = 40; x < image.width() - 20; ++x)
            if (Black(image, x, y) && !Black(image, x + 1, y) && !Black(image, x, y + 1)) ++dots;
    if (dots < 20) {
        std::printf("FAIL: Display Grid chosen from the keyboard shows no grid (%d dots)\n", dots);
        return 1;
    }
    std::printf("ok: cross at client y=%d, %d menu text pixels, %d grid dots\n", corner, text, dots);
    return 0;
}
