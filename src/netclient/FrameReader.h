#pragma once

#include "netclient/Codec.h"
#include "netclient/TypedObject.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace netclient {

// Cuts a byte stream into frames and decodes them. Bytes arrive in any
// pieces; a frame is handed out once it is whole. The first bad frame stops
// the reader for good: the stream cannot be trusted past it, so the owner
// closes the connection with error() as the reason.
class FrameReader {
public:
    void feed(std::span<const std::uint8_t> bytes);
    // The next whole frame, or nothing when more bytes are needed or the
    // stream has failed.
    std::optional<TypedObject> next();

    bool failed() const { return error_ != DecodeError::None; }
    DecodeError error() const { return error_; }
    const std::string& reason() const { return reason_; }
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    void compact();

    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    DecodeError error_ = DecodeError::None;
    std::string reason_;
};

} // namespace netclient
