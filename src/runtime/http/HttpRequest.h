#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace runtime {

struct HttpRequest {
    // "https://host/path" for remote hosts; "http://" only for loopback; a
    // relative address ("data/es_ES.xml?123") reads a file under the client's
    // local root, its query dropped.
    std::string url{};
    // Appended to the address, each key and value URL-encoded.
    std::vector<std::pair<std::string, std::string>> query{};
    // Measured on the client's clock, from the call to get().
    std::int64_t timeoutMs = 15000;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

} // namespace runtime
