#pragma once

#include "runtime/display/Node.h"
#include "runtime/display/ShapeCommand.h"

#include <optional>
#include <vector>

namespace runtime {

// Vector drawing kept as commands for the renderer. A filled area takes taps,
// so a filled backdrop swallows everything beneath it.
class Shape : public Node {
public:
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<GradientStop> stops, GradientBox box);
    void endFill();
    void lineStyle(double thickness, std::uint32_t rgb, double alpha = 1);
    void noLineStyle();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void closePath();
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void clear();

    const std::vector<ShapeCommand>& commands() const { return commands_; }

    Rect contentBounds() const override;
    bool hitsContent(Point local) const override;

private:
    void add(ShapeCommand command);

    void edited();

    std::vector<ShapeCommand> commands_;
    // The walk over every command is asked for by each frame's layout and hit tests.
    mutable std::optional<Rect> bounds_;
};

} // namespace runtime
