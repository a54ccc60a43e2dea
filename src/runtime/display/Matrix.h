#pragma once

#include "runtime/display/Point.h"
#include "runtime/display/Rect.h"

#include <optional>

namespace runtime {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    Point apply(Point p) const;
    // The bounding box of a box's four transformed corners.
    Rect apply(const Rect& r) const;
    // This after other: (this * other)(p) = this(other(p)).
    Matrix operator*(const Matrix& other) const;
    // None when the transform collapses space (a scale of 0).
    std::optional<Matrix> inverted() const;

    bool operator==(const Matrix&) const = default;
};

} // namespace runtime
