// The measures the shape drawers take (GetShapeGeometry), computed here on
// their own from a rectangle and origin, and the configurations every family
// is drawn in: two rectangles (one with odd sums against an odd origin, so
// that halving before or after subtracting the origin differ) and two
// cells (1 and 9), thin and wide pens.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

namespace shapestest {

struct G {
    int L, T, R, B;  // rcBound minus the origin
    int c, W, H, MX, MY;
    int w;       // pen width
    int SX, SY;  // centre of the stored rectangle, then minus the origin
    bool empty;  // the text is empty
};

struct Config {
    RECT rc;
    int xOrg, yOrg, c, w;
    bool empty;
};

inline G MakeG(const Config& k) {
    G g;
    g.L = k.rc.left - k.xOrg;
    g.T = k.rc.top - k.yOrg;
    g.R = k.rc.right - k.xOrg;
    g.B = k.rc.bottom - k.yOrg;
    g.c = k.c;
    g.W = g.R - g.L;
    g.H = g.T - g.B;
    g.MX = (g.L + g.R) / 2;
    g.MY = (g.T + g.B) / 2;
    g.w = k.w;
    g.SX = (k.rc.left + k.rc.right) / 2 - k.xOrg;
    g.SY = (k.rc.top + k.rc.bottom) / 2 - k.yOrg;
    g.empty = k.empty;
    return g;
}

inline std::vector<Config> Configs() {
    RECT rcOdd = {-40, 80, 101, -31};
    RECT rcLarge = {-300, 250, 284, -190};
    return {
        {rcOdd, 37, 30, 1, 0, true},
        {rcOdd, 37, 30, 9, 0, false},
        {rcLarge, -15, 12, 1, 3, false},
        {rcLarge, -15, 12, 9, 3, true},
    };
}

inline std::string Describe(const Config& k, int nType) {
    return "type " + std::to_string(nType) + " rect (" + std::to_string(k.rc.left) + ", " + std::to_string(k.rc.top) +
           ", " + std::to_string(k.rc.right) + ", " + std::to_string(k.rc.bottom) + ") cell " + std::to_string(k.c) +
           " pen " + std::to_string(k.w);
}

}  // namespace shapestest
