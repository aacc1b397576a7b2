/*
 * Does the coordinate arithmetic for points and rectangles. move, grow and intersect change the
 * rectangle in place and return it, so calls can be chained; none of them keeps a before b, and
 * empty() tells when nothing is left.
 */
#pragma once
// Points and half-open rectangles in screen cells.

namespace framework {

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint& operator+=(TPoint d) { x += d.x; y += d.y; return *this; }
    TPoint& operator-=(TPoint d) { x -= d.x; y -= d.y; return *this; }
    friend TPoint operator+(TPoint a, TPoint b) { return a += b; }
    friend TPoint operator-(TPoint a, TPoint b) { return a -= b; }
};

// a is the top-left cell, b the cell past the bottom-right one.
struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}

    friend bool operator==(const TRect&, const TRect&) = default;

    TRect& move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
    // Both sides move, so grow(1, 1) turns a 4 x 3 rectangle into 6 x 5; negative values shrink
    // it.
    TRect& grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
    TRect& intersect(const TRect& r);
    bool contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool empty() const { return a.x >= b.x || a.y >= b.y; }
    int width() const { return b.x - a.x; }
    int height() const { return b.y - a.y; }
};

} // namespace framework
