// WinMain of orvane-thumbnailer: the command line is "SIZE CHART.FLO
// OUT.png", and the only work is the thumbnail, the same picture as
// `orvane --thumbnail` writes. No window is made.
#include "model/diagnostic.h"
#include "output/export.h"

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    (void)hPrevInstance;
    (void)nCmdShow;
    hInst = hInstance;
    return DoThumbnailCommandLine(hInstance, lpszCmdLine);
}
