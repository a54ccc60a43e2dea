#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <memory>

namespace runtime {

// The root of the display list: the window's size, the focused text field,
// and the flag that tells the host the picture is out of date.
class Stage : public Container {
public:
    Stage(double width = 480, double height = 800);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    double fullScreenWidth() const { return fullWidth_; }
    double fullScreenHeight() const { return fullHeight_; }
    // Sets both sizes and sends a resize event when they changed.
    void resize(double width, double height);
    void setFullScreenSize(double width, double height);

    // The field that typed text goes to; null when none.
    std::shared_ptr<TextField> focus() const;
    // Moves focus, sending focusOut to the old field and focusIn to the new.
    void setFocus(const std::shared_ptr<TextField>& field);

    bool needsRedraw() const { return needsRedraw_; }
    void requestRedraw() { needsRedraw_ = true; }
    // Returns the flag and clears it, for the host once it has drawn.
    bool takeRedraw();

    // The stage's size, not its content's.
    Rect contentBounds() const override { return Rect::of(0, 0, width_, height_); }

protected:
    void attachToStage(Stage*) override {}

private:
    double width_;
    double height_;
    double fullWidth_;
    double fullHeight_;
    std::weak_ptr<TextField> focus_;
    bool needsRedraw_ = true;
};

} // namespace runtime
