/*
 * Builds, combines and inverts the transforms that place nodes, and carries points and boxes
 * through them.
 */
#include "runtime/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    if (rotationDegrees == 0) {
        return Matrix{scaleX, 0, 0, scaleY, x, y};
    }
    const double radians = rotationDegrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // With a rotation of 90 and both scales 1, a is about 0 and b is 1, so the point (1, 0) lands
    // at (x, y + 1).
    return Matrix{cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

Point Matrix::apply(Point p) const {
    return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Matrix::apply(const Rect& r) const {
    if (r.empty) {
        return r;
    }
    // Rotation or mirroring can make any corner the leftmost or topmost: with scaleX -1, a box
    // from 0 to 10 becomes -10 to 0.
    const Point corners[] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                             apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return Rect::of(left, top, right - left, bottom - top);
}

Matrix Matrix::operator*(const Matrix& o) const {
    return Matrix{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Matrix> Matrix::inverted() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone in the inverse's own scale: for scale 2 and tx 10, ia is 0.5 and the
    // new tx is -5, so 10 maps back to 0.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace runtime
