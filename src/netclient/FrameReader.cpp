#include "netclient/FrameReader.h"

namespace netclient {

void FrameReader::feed(std::span<const std::uint8_t> bytes) {
    if (failed()) {
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<TypedObject> FrameReader::next() {
    if (failed() || buffered() < Codec::headerBytes) {
        return std::nullopt;
    }
    const std::uint8_t* head = buffer_.data() + start_;
    const std::uint32_t length = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) |
                                 (std::uint32_t{head[2]} << 8) | head[3];
    // Refused on the header alone, so an announced giant is never waited for.
    if (length > Codec::maxFrameBytes) {
        error_ = DecodeError::FrameTooLarge;
        reason_ = std::string(describeDecodeError(error_)) + ": " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    if (buffered() < Codec::headerBytes + length) {
        return std::nullopt;
    }
    DecodeResult result = Codec::decode({head + Codec::headerBytes, length});
    start_ += Codec::headerBytes + length;
    compact();
    if (!result.ok()) {
        error_ = result.error;
        reason_ = result.reason;
        return std::nullopt;
    }
    return std::move(result.object);
}

void FrameReader::compact() {
    // Moving the tail down only once half the buffer is consumed keeps a
    // burst of small frames linear.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
}

} // namespace netclient
