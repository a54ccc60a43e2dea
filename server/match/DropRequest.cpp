/*
 * Converts between a drop request and its message form, with two kinds of failure. A bad "c", "p"
 * or "type" yields no request at all, while a bad target key yields a request that carries
 * targetError, so that the match can still treat it as a played special and end the turn.
 */
#include "server/match/DropRequest.h"

#include <climits>
#include <utility>

namespace server::match {

namespace {

// An absent key is fine; a present one must be a whole number that fits an int.
bool readOptional(const netclient::TypedObject& payload, const char* key, std::optional<int>& out,
                  std::string& error) {
    if (!payload.has(key)) {
        return true;
    }
    const auto value = payload.findInteger(key);
    if (!value || *value < INT_MIN || *value > INT_MAX) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    out = static_cast<int>(*value);
    return true;
}

bool readRequired(const netclient::TypedObject& payload, const char* key, int& out, std::string& error) {
    std::optional<int> value;
    if (!readOptional(payload, key, value, error)) {
        return false;
    }
    // An absent key passes readOptional without an error, so absence is caught here.
    if (!value) {
        error = std::string("\"") + key + "\" is missing";
        return false;
    }
    out = *value;
    return true;
}

} // namespace

std::optional<DropRequest> DropRequest::parse(const netclient::TypedObject& payload, std::string& error) {
    DropRequest request;
    // The chain stops at the first failure, so error describes that key alone.
    const bool ok = readRequired(payload, "c", request.c, error) &&
                    readRequired(payload, "p", request.p, error) &&
                    readOptional(payload, "type", request.type, error);
    if (!ok) {
        return std::nullopt;
    }
    if (!request.type) {
        return request; // a drop without "type" is plain whatever else it holds
    }
    const std::pair<const char*, std::optional<int>*> targets[] = {
        {"r", &request.r}, {"nr", &request.nr}, {"nc", &request.nc}, {"d", &request.d}};
    for (const auto& [key, value] : targets) {
        // The first bad key ends the reading: if "r" is a text, the request keeps its type, leaves
        // the later targets unset and names "r" in targetError.
        if (!readOptional(payload, key, *value, request.targetError)) {
            break;
        }
    }
    return request;
}

netclient::TypedObject DropRequest::toPayload() const {
    netclient::TypedObject out;
    out.putInt("c", c);
    out.putInt("p", p);
    if (!type) {
        return out;
    }
    out.putInt("type", *type);
    const std::pair<const char*, const std::optional<int>*> keys[] = {
        {"r", &r}, {"nr", &nr}, {"nc", &nc}, {"d", &d}};
    for (const auto& [key, value] : keys) {
        // Zero is a set value and is sent; only an empty optional is left out.
        if (*value) {
            out.putInt(key, **value);
        }
    }
    return out;
}

} // namespace server::match
