/*
 * Shows a shared pixel buffer, taking its bounds from the buffer's size; swapping the buffer or
 * the smoothing marks the node changed.
 */
#include "runtime/display/Bitmap.h"

namespace runtime {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data))
    , smoothing_(smoothing) {}

void Bitmap::setData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    markChanged();
}

void Bitmap::setSmoothing(bool smoothing) {
    smoothing_ = smoothing;
    markChanged();
}

Rect Bitmap::contentBounds() const {
    // No buffer, or one with a zero side, gives the default Rect.
    if (!data_ || data_->width() == 0 || data_->height() == 0) {
        return Rect{};
    }
    return Rect::of(0, 0, data_->width(), data_->height());
}

} // namespace runtime
