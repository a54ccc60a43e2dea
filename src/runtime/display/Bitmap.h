#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/Node.h"

#include <memory>

namespace runtime {

// Shows a pixel buffer; several bitmaps may share one buffer.
class Bitmap : public Node {
public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<BitmapData> data, bool smoothing = false);

    const std::shared_ptr<BitmapData>& data() const { return data_; }
    void setData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);
    // Call after writing pixels so the stage redraws.
    void pixelsChanged() { markChanged(); }

    Rect contentBounds() const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
};

} // namespace runtime
