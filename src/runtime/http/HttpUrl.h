#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

// Address helpers for the HTTP client: building queries and showing an
// address in a log line without the secrets it carries.
class HttpUrl {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;

    // RFC 3986 percent-encoding: everything but letters, digits and "-._~".
    static std::string encode(std::string_view text);
    static std::string withQuery(std::string_view url, const Query& query);
    // The address with every query value of a secret key, and any user
    // information, replaced by the redaction mask.
    static std::string redacted(std::string_view url);
    // "access_token" and "accessToken" are the same secret.
    static bool isSecretQueryKey(std::string_view key);
    // localhost, 127.0.0.0/8 and ::1.
    static bool isLoopbackHost(std::string_view host);
};

} // namespace runtime
