#pragma once

#include "netclient/TypedObject.h"
#include "server/match/Special.h"

#include <optional>
#include <string>

namespace server::match {

// A "step.drop" as a client sends it: a plain drop, or a special with the
// target keys that apply to it.
struct DropRequest {
    int c = 0;
    int p = 0;
    std::optional<int> type;
    std::optional<int> r;
    std::optional<int> nr;
    std::optional<int> nc;
    std::optional<int> d;
    // A target key of the wrong kind: the special is malformed, not unread.
    std::string targetError;

    bool isSpecial() const { return type.has_value(); }
    std::optional<Special> special() const { return type ? specialFromId(*type) : std::nullopt; }

    // Reads the keys; a missing "c" or "p", or a "c", "p" or "type" of a kind
    // other than a whole number, leaves the request unread and says why.
    static std::optional<DropRequest> parse(const netclient::TypedObject& payload, std::string& error);
    // The request as the other seat and the spectators receive it: ints, in
    // the order "c", "p", "type", "r", "nr", "nc", "d", only the keys set.
    netclient::TypedObject toPayload() const;

    static DropRequest plain(int column, int seat) {
        DropRequest request;
        request.c = column;
        request.p = seat;
        return request;
    }

    bool operator==(const DropRequest&) const = default;
};

} // namespace server::match
