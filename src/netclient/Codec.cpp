/*
 * Converts typed objects to bytes and back. A value is a one-byte tag followed by its body;
 * containers write a 32-bit count first and nest by recursion, with the top-level object at level
 * 1. Decoder and Encoder are each made for a single run, keep their position and first error as
 * members, and stop at that error, so a failed run hands out no partial data. Both apply the same
 * limits on depth, key length and UTF-8, so they need to be changed together.
 */
#include "netclient/Codec.h"

#include "netclient/TypedValue.h"
#include "netclient/Utf8.h"
#include "netclient/WireReader.h"
#include "netclient/WireWriter.h"

#include <bit>
#include <limits>

namespace netclient {

namespace {

// The only tag accepted at the top level, written by the encoder and demanded by the decoder.
constexpr std::uint8_t objectTag = static_cast<std::uint8_t>(ValueType::Object);
// The fewest bytes one element can take, per container kind; a count larger
// than the bytes left divided by this is refused before anything is reserved.
constexpr std::size_t minTextBytes = 4;
// Two bytes of key length, no key bytes and one tag byte. These are lower bounds: a real entry may
// need more, so a valid count is not refused by them.
constexpr std::size_t minEntryBytes = 3; // key length, empty key, tag
constexpr std::size_t minValueBytes = 1;

// The read methods return false once something went wrong, and callers pass that up without
// reading on.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> payload)
        : in_(payload) {}

    // Trailing bytes are looked for only after the object was read in full, since after a failure
    // the rest is unread anyway. Entries read before an error are thrown away, so a caller sees
    // either the whole object or an empty one.
    DecodeResult run() {
        DecodeResult result;
        std::uint8_t tag = 0;
        if (!in_.readU8(tag)) {
            fail(DecodeError::Truncated, "empty payload");
        } else if (tag != objectTag) {
            fail(DecodeError::NotAnObject, "top-level tag " + std::to_string(tag));
        } else if (readObject(result.object, 1) && in_.remaining() != 0) {
            fail(DecodeError::TrailingBytes, std::to_string(in_.remaining()) + " bytes after the object");
        }
        if (error_ != DecodeError::None) {
            result.object = TypedObject();
        }
        result.error = error_;
        result.reason = reason_;
        return result;
    }

private:
    // Keeps the first error only, because it names the real cause and the position where reading
    // stopped. Returns false so that readers can fail and leave in one statement.
    bool fail(DecodeError error, const std::string& detail) {
        if (error_ == DecodeError::None) {
            error_ = error;
            reason_ = std::string(describeDecodeError(error)) + " at byte " + std::to_string(in_.offset()) +
                      ": " + detail;
        }
        return false;
    }

    bool truncated() { return fail(DecodeError::Truncated, "value cut short"); }

    // Reads a count and checks that the remaining bytes could hold that many elements. This comes
    // before any allocation, so a few bytes cannot demand a huge vector: 1000 doubles need 8000
    // bytes and are refused if 100 are left.
    bool readCount(std::size_t minElementBytes, std::uint32_t& count) {
        if (!in_.readU32(count)) {
            return truncated();
        }
        // Multiplied in 64 bits, as the product could wrap around in 32 and pass the test.
        if (std::uint64_t{count} * minElementBytes > in_.remaining()) {
            return fail(DecodeError::CountTooLarge,
                        std::to_string(count) + " elements in " + std::to_string(in_.remaining()) + " bytes");
        }
        return true;
    }

    // The length counts bytes, not characters. Keys differ from texts only in having a 16-bit
    // length.
    bool readText(std::string& out) {
        std::uint32_t length = 0;
        if (!in_.readU32(length) || !in_.readBytes(length, out)) {
            return truncated();
        }
        return Utf8::isValid(out) || fail(DecodeError::InvalidUtf8, "text");
    }

    bool readKey(std::string& out) {
        std::uint16_t length = 0;
        if (!in_.readU16(length) || !in_.readBytes(length, out)) {
            return truncated();
        }
        return Utf8::isValid(out) || fail(DecodeError::InvalidUtf8, "key");
    }

    // Raw is the unsigned type of the same width as T; it selects the reader, and the bits are
    // then reinterpreted. A byte of 255 therefore becomes -1 as std::int8_t. Different widths do
    // not compile, because std::bit_cast demands equal sizes.
    template <class T, class Raw>
    bool readNumber(T& out) {
        Raw raw = 0;
        bool ok = false;
        if constexpr (sizeof(Raw) == 1) {
            ok = in_.readU8(raw);
        } else if constexpr (sizeof(Raw) == 2) {
            ok = in_.readU16(raw);
        } else if constexpr (sizeof(Raw) == 4) {
            ok = in_.readU32(raw);
        } else {
            ok = in_.readU64(raw);
        }
        if (!ok) {
            return truncated();
        }
        out = std::bit_cast<T>(raw);
        return true;
    }

    template <class T, class Raw>
    bool readNumberArray(TypedValue& out) {
        std::uint32_t count = 0;
        if (!readCount(sizeof(Raw), count)) {
            return false;
        }
        std::vector<T> items(count);
        for (T& item : items) {
            // The result can be ignored: readCount has made sure that count times the element size
            // is available.
            readNumber<T, Raw>(item);
        }
        out = TypedValue(TypedValue::Storage(std::move(items)));
        return true;
    }

    bool readTextArray(TypedValue& out) {
        std::uint32_t count = 0;
        // The count check covers only the length fields, so each text can still run short and is
        // tested on its own.
        if (!readCount(minTextBytes, count)) {
            return false;
        }
        std::vector<std::string> items(count);
        for (std::string& item : items) {
            if (!readText(item)) {
                return false;
            }
        }
        out = TypedValue(TypedValue::Storage(std::move(items)));
        return true;
    }

    bool readBool(TypedValue& out) {
        std::uint8_t raw = 0;
        if (!in_.readU8(raw)) {
            return truncated();
        }
        // Other values are refused rather than read as true, so each bool has exactly one
        // encoding.
        if (raw > 1) {
            return fail(DecodeError::BadBool, std::to_string(raw));
        }
        out = TypedValue::ofBool(raw == 1);
        return true;
    }

    // The depth test bounds the recursion, so deeply nested input ends in an error and not in an
    // exhausted stack. Key and value are read in wire order, which the left-to-right ||
    // guarantees.
    bool readObject(TypedObject& out, int depth) {
        if (depth > Codec::maxDepth) {
            return fail(DecodeError::TooDeep, "level " + std::to_string(depth));
        }
        std::uint32_t count = 0;
        if (!readCount(minEntryBytes, count)) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string key;
            TypedValue value;
            if (!readKey(key) || !readValue(value, depth)) {
                return false;
            }
            // A second entry with the same key fails the whole payload instead of replacing the
            // first. The value has been read by then, so the reported byte lies behind it.
            if (out.has(key)) {
                return fail(DecodeError::DuplicateKey, key);
            }
            out.put(key, std::move(value));
        }
        return true;
    }

    // Elements carry their own tags, so types can be mixed here, whereas the typed arrays have one
    // tag for the whole array.
    bool readArray(TypedArray& out, int depth) {
        if (depth > Codec::maxDepth) {
            return fail(DecodeError::TooDeep, "level " + std::to_string(depth));
        }
        std::uint32_t count = 0;
        if (!readCount(minValueBytes, count)) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            TypedValue value;
            if (!readValue(value, depth)) {
                return false;
            }
            out.add(std::move(value));
        }
        return true;
    }

    // depth is the level of the container that holds this value.
    bool readValue(TypedValue& out, int depth) {
        std::uint8_t tag = 0;
        if (!in_.readU8(tag)) {
            return truncated();
        }
        // There is no default case: a tag that matches no listed type leaves the switch and is
        // reported as unknown below it.
        switch (static_cast<ValueType>(tag)) {
        case ValueType::Bool:
            return readBool(out);
        case ValueType::Byte:
            return readScalar<std::int8_t, std::uint8_t>(out);
        case ValueType::Short:
            return readScalar<std::int16_t, std::uint16_t>(out);
        case ValueType::Int:
            return readScalar<std::int32_t, std::uint32_t>(out);
        case ValueType::Long:
            return readScalar<std::int64_t, std::uint64_t>(out);
        case ValueType::Float:
            return readScalar<float, std::uint32_t>(out);
        case ValueType::Double:
            return readScalar<double, std::uint64_t>(out);
        case ValueType::Text: {
            std::string text;
            if (!readText(text)) {
                return false;
            }
            out = TypedValue(std::move(text));
            return true;
        }
        case ValueType::TextArray:
            return readTextArray(out);
        case ValueType::IntArray:
            return readNumberArray<std::int32_t, std::uint32_t>(out);
        case ValueType::LongArray:
            return readNumberArray<std::int64_t, std::uint64_t>(out);
        case ValueType::DoubleArray:
            return readNumberArray<double, std::uint64_t>(out);
        case ValueType::Object: {
            TypedObject object;
            // The nested container is one level deeper than the one holding this value; scalars
            // and texts add no level.
            if (!readObject(object, depth + 1)) {
                return false;
            }
            out = TypedValue(std::move(object));
            return true;
        }
        case ValueType::Array: {
            TypedArray array;
            if (!readArray(array, depth + 1)) {
                return false;
            }
            out = TypedValue(std::move(array));
            return true;
        }
        }
        return fail(DecodeError::UnknownTag, "tag " + std::to_string(tag));
    }

    // T decides the type the value ends up holding, Raw only how many bytes are read.
    template <class T, class Raw>
    bool readScalar(TypedValue& out) {
        T value{};
        if (!readNumber<T, Raw>(value)) {
            return false;
        }
        out = TypedValue(TypedValue::Storage(value));
        return true;
    }

    // The single read position, advanced by all the read methods, so their call order has to
    // follow the wire layout.
    WireReader in_;
    DecodeError error_ = DecodeError::None;
    std::string reason_;
};

// Write methods mostly return nothing: they record an error, and the loops and run look at it.
class Encoder {
public:
    EncodeResult run(const TypedObject& object) {
        out_.writeU8(objectTag);
        writeObject(object, 1);
        EncodeResult result;
        // full() makes the loops stop without recording an error, so this test is what turns an
        // oversized payload into a failure. Without it a payload cut short would be returned as
        // good.
        if (error_.empty() && out_.size() > Codec::maxFrameBytes) {
            error_ = "payload of " + std::to_string(out_.size()) + " bytes over " +
                     std::to_string(Codec::maxFrameBytes);
        }
        result.error = error_;
        if (error_.empty()) {
            // Bytes are handed out only on success. They are moved, so the encoder is not usable
            // for a second run.
            result.bytes = std::move(out_.bytes());
        }
        return result;
    }

private:
    // An empty error_ means success, so the reason must not be empty. The first one stays.
    bool fail(const std::string& why) {
        if (error_.empty()) {
            error_ = why;
        }
        return false;
    }

    // Past the frame limit nothing more is written: the result is refused
    // anyway, and a runaway object should not eat memory on the way.
    bool full() { return out_.size() > Codec::maxFrameBytes; }

    // The wire has 32 bits for a count, while size_t may be wider; a larger count is refused
    // instead of being cut down.
    bool writeCount(std::size_t count) {
        if (count > std::numeric_limits<std::uint32_t>::max()) {
            return fail("count " + std::to_string(count) + " too large");
        }
        out_.writeU32(static_cast<std::uint32_t>(count));
        return true;
    }

    // Invalid UTF-8 is refused here because the decoder would reject it at the other end. The
    // length written is in bytes, so "é" has length 2.
    void writeText(const std::string& text) {
        if (!Utf8::isValid(text)) {
            fail("text is not UTF-8");
            return;
        }
        if (writeCount(text.size())) {
            out_.writeBytes(text);
        }
    }

    void writeKey(const std::string& key) {
        // Keys have a 16-bit length field. This check makes the cast below lossless.
        if (key.size() > std::numeric_limits<std::uint16_t>::max()) {
            fail("key longer than 65535 bytes");
            return;
        }
        if (!Utf8::isValid(key)) {
            fail("key is not UTF-8");
            return;
        }
        out_.writeU16(static_cast<std::uint16_t>(key.size()));
        out_.writeBytes(key);
    }

    // The counterpart of readNumber: the bits are kept and only the type changes, so -1 as
    // std::int8_t is written as 255.
    template <class T>
    void writeNumber(T value) {
        if constexpr (sizeof(T) == 1) {
            out_.writeU8(std::bit_cast<std::uint8_t>(value));
        } else if constexpr (sizeof(T) == 2) {
            out_.writeU16(std::bit_cast<std::uint16_t>(value));
        } else if constexpr (sizeof(T) == 4) {
            out_.writeU32(std::bit_cast<std::uint32_t>(value));
        } else {
            out_.writeU64(std::bit_cast<std::uint64_t>(value));
        }
    }

    // Uses the same depth rule as readObject, so nesting that is accepted here can also be read
    // back.
    void writeObject(const TypedObject& object, int depth) {
        if (depth > Codec::maxDepth) {
            fail("nesting deeper than " + std::to_string(Codec::maxDepth));
            return;
        }
        writeCount(object.size());
        for (const std::string& key : object.keys()) {
            // Checked before each entry, so an error or an exceeded limit also ends the loops of
            // the outer containers one after another.
            if (!error_.empty() || full()) {
                return;
            }
            writeKey(key);
            writeValue(*object.find(key), depth);
        }
    }

    void writeArray(const TypedArray& array, int depth) {
        if (depth > Codec::maxDepth) {
            fail("nesting deeper than " + std::to_string(Codec::maxDepth));
            return;
        }
        writeCount(array.size());
        for (const TypedValue& item : array.items()) {
            if (!error_.empty() || full()) {
                return;
            }
            writeValue(item, depth);
        }
    }

    void writeValue(const TypedValue& value, int depth) {
        // The tag must describe the body that follows, as the decoder chooses its reader by the
        // tag alone.
        out_.writeU8(static_cast<std::uint8_t>(value.type()));
        std::visit([&](const auto& v) { writeBody(v, depth); }, value.storage());
    }

    // The writeBody overloads are chosen by the type held in the value. Plain functions win over
    // the templates on an equal match, so bool, text and the containers get their own form. Only
    // objects and arrays use the depth; the rest ignore it.
    void writeBody(bool v, int) { out_.writeU8(v ? 1 : 0); }
    void writeBody(const std::string& v, int) { writeText(v); }
    void writeBody(const TypedObject& v, int depth) { writeObject(v, depth + 1); }
    void writeBody(const TypedArray& v, int depth) { writeArray(v, depth + 1); }

    void writeBody(const std::vector<std::string>& v, int) {
        writeCount(v.size());
        for (const std::string& text : v) {
            writeText(text);
        }
    }

    // More specialised than the last template, so numeric vectors come here and single numbers go
    // there. The elements have no tags of their own.
    template <class T>
    void writeBody(const std::vector<T>& v, int) {
        writeCount(v.size());
        for (T item : v) {
            writeNumber(item);
        }
    }

    template <class T>
    void writeBody(T v, int) {
        writeNumber(v);
    }

    WireWriter out_;
    std::string error_;
};

} // namespace

// The texts begin the reason built in Decoder::fail. No default case is used, and the last return
// serves values outside the enum.
std::string_view describeDecodeError(DecodeError error) {
    switch (error) {
    case DecodeError::None:
        return "no error";
    case DecodeError::Truncated:
        return "truncated value";
    case DecodeError::UnknownTag:
        return "unknown tag";
    case DecodeError::FrameTooLarge:
        return "frame over 1 MiB";
    case DecodeError::InvalidUtf8:
        return "invalid UTF-8";
    case DecodeError::TooDeep:
        return "nesting deeper than 32";
    case DecodeError::CountTooLarge:
        return "count larger than the bytes left";
    case DecodeError::BadBool:
        return "bool not 0 or 1";
    case DecodeError::TrailingBytes:
        return "trailing bytes";
    case DecodeError::NotAnObject:
        return "frame is not an object";
    case DecodeError::DuplicateKey:
        return "duplicate key";
    }
    return "unknown error";
}

// A new encoder for each call, so an earlier error or leftover bytes cannot affect this one.
EncodeResult Codec::encode(const TypedObject& object) {
    return Encoder().run(object);
}

// Puts a 32-bit length in front of the payload, and that length does not include itself. An empty
// object is one tag byte and a four-byte count of 0, so the length is 5 and the frame has 9 bytes.
EncodeResult Codec::encodeFrame(const TypedObject& object) {
    EncodeResult payload = encode(object);
    // A failed payload goes back as it is, with its error and without a length prefix.
    if (!payload.ok()) {
        return payload;
    }
    WireWriter frame;
    // The cast is lossless for a payload within the frame limit, which encode has already
    // enforced.
    frame.writeU32(static_cast<std::uint32_t>(payload.bytes.size()));
    frame.bytes().insert(frame.bytes().end(), payload.bytes.begin(), payload.bytes.end());
    payload.bytes = std::move(frame.bytes());
    return payload;
}

// Expects the payload without the length prefix that encodeFrame adds; the first byte has to be
// the object tag.
DecodeResult Codec::decode(std::span<const std::uint8_t> payload) {
    return Decoder(payload).run();
}

} // namespace netclient
