#pragma once

namespace runtime {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, ExpoIn, ExpoOut, BounceIn, BounceOut };

// The ease a tween gets when it names none.
inline constexpr Ease defaultEase = Ease::QuadOut;

// Maps time fraction 0..1 to progress; every ease maps 0 to 0 and 1 to 1.
double applyEase(Ease ease, double t);

} // namespace runtime
