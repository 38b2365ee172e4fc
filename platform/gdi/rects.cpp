// The rectangle helpers. A rectangle whose right <= left or bottom <= top
// is empty; right and bottom are outside it.
#include "platform/win16.h"

#include <algorithm>

namespace {
// Coordinates are computed as int and cut to 16 bits here, so a result out of range wraps: 32767 +
// 1 becomes -32768.
INT16 S(int v) { return static_cast<INT16>(v); }
}  // namespace

void SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) return;
    r->left = S(left);
    r->top = S(top);
    r->right = S(right);
    r->bottom = S(bottom);
}

void SetRectEmpty(LPRECT r) { SetRect(r, 0, 0, 0, 0); }

void CopyRect(LPRECT dest, const RECT* src) {
    if (dest && src) *dest = *src;
}

void InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return;
    // A negative amount shrinks the rectangle and may turn it inside out: 10..14 inflated by -3
    // becomes 13..11, which counts as empty.
    SetRect(r, r->left - dx, r->top - dy, r->right + dx, r->bottom + dy);
}

void OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return;
    SetRect(r, r->left + dx, r->top + dy, r->right + dx, r->bottom + dy);
}

BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) return FALSE;
    // Built in a local so that dest may be the same rectangle as a or b. Rectangles that merely
    // touch, such as 0..10 and 10..20, give 10..10 and so FALSE.
    RECT out;
    out.left = std::max(a->left, b->left);
    out.top = std::max(a->top, b->top);
    out.right = std::min(a->right, b->right);
    out.bottom = std::min(a->bottom, b->bottom);
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&out)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = out;
    return TRUE;
}

void UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) return;
    // An empty rectangle adds nothing to the union; otherwise one at 0, 0 would stretch the result
    // to the origin.
    const bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
    if (emptyA && emptyB) {
        SetRectEmpty(dest);
        return;
    }
    if (emptyA) {
        *dest = *b;
        return;
    }
    if (emptyB) {
        *dest = *a;
        return;
    }
    SetRect(dest, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
}

BOOL PtInRect(const RECT* r, POINT pt) {
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    // Compares coordinates, so two empty rectangles at different places are unequal, and null
    // equals nothing, not even null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
