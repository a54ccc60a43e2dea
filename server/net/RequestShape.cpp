/*
 * Compares a request's fields with the kinds its handler expects and words the first misfit as a
 * reason.
 */
#include "server/net/RequestShape.h"

namespace server::net {

namespace {

bool fits(netclient::ValueType type, Field::Kind kind) {
    using netclient::ValueType;
    switch (kind) {
    case Field::Kind::Text:
        return type == ValueType::Text;
    case Field::Kind::Integer:
        // Every integer width is accepted; the value's range is not looked at here.
        return type == ValueType::Byte || type == ValueType::Short || type == ValueType::Int ||
               type == ValueType::Long;
    case Field::Kind::Object:
        return type == ValueType::Object;
    }
    return false;
}

std::string_view kindName(Field::Kind kind) {
    switch (kind) {
    case Field::Kind::Text:
        return "a text";
    case Field::Kind::Integer:
        return "an integer";
    case Field::Kind::Object:
        return "an object";
    }
    return "";
}

} // namespace

std::optional<std::string> misfit(const netclient::TypedObject& frame, std::initializer_list<Field> fields) {
    for (const auto& field : fields) {
        const auto type = frame.typeOf(field.key);
        // A missing field passes when it is optional, but a present one must have the right kind
        // even then. A text in an integer field "x" gives: "x" must be an integer.
        if (!type ? !field.optional : !fits(*type, field.kind)) {
            std::string out = "\"";
            out.append(field.key).append("\" must be ").append(kindName(field.kind));
            return out;
        }
    }
    return std::nullopt;
}

} // namespace server::net
