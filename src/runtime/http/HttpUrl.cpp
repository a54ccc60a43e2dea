/*
 * Builds, masks and classifies addresses, leaning on libcurl for escaping and for parsing absolute
 * ones. Both withQuery() and redacted() try ParsedUrl first and fall back to plain text handling
 * when the address does not parse. For a parsed address the finished query goes through
 * ParsedUrl::joined(), which clears the query held in the handle, so the old query is read
 * beforehand.
 */
#include "runtime/http/HttpUrl.h"

#include "runtime/core/Redact.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>

namespace runtime {

namespace {

// Takes over a string allocated by libcurl: copies it, then frees it with curl_free(). Null, which
// libcurl gives on failure, becomes an empty string.
std::string taken(char* text, std::size_t size) {
    std::string out = text ? std::string(text, size) : std::string();
    curl_free(text);
    return out;
}

std::string decode(std::string_view text) {
    int size = 0;
    char* plain = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size);
    return taken(plain, static_cast<std::size_t>(size));
}

// libcurl's parsed form of an absolute address; relative asset addresses
// ("es_ES.xml?123") have no scheme and do not parse.
class ParsedUrl {
public:
    explicit ParsedUrl(std::string_view url)
        : handle_(curl_url()) {
        // The view need not end in a null character, so libcurl gets a std::string copy. A failed
        // curl_url() leaves parsed_ false as well.
        parsed_ = handle_ && curl_url_set(handle_, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
    }
    ~ParsedUrl() { curl_url_cleanup(handle_); }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    bool parsed() const { return parsed_; }
    // Tells an absent part from a present one, which get() cannot do: it returns an empty string
    // for an absent part.
    bool has(CURLUPart part) const {
        char* text = nullptr;
        const bool found = curl_url_get(handle_, part, &text, 0) == CURLUE_OK;
        curl_free(text);
        return found;
    }
    std::string get(CURLUPart part) const {
        char* text = nullptr;
        curl_url_get(handle_, part, &text, 0);
        return taken(text, text ? std::strlen(text) : 0);
    }
    void set(CURLUPart part, const char* text) { curl_url_set(handle_, part, text, 0); }
    // libcurl writes the hex digits of a query or fragment it is given in
    // lower case; ours keep the upper case of RFC 3986 by being joined on here.
    std::string joined(std::string_view query) {
        // Read before the fragment is cleared below, then put back last, after the query.
        const auto fragment = get(CURLUPART_FRAGMENT);
        set(CURLUPART_QUERY, nullptr);
        set(CURLUPART_FRAGMENT, nullptr);
        auto out = get(CURLUPART_URL);
        out += query.empty() ? "" : "?" + std::string(query);
        return fragment.empty() ? out : out + "#" + fragment;
    }

private:
    CURLU* handle_;
    bool parsed_ = false;
};

// Masks values pair by pair, keeping the order, the keys as written and the separators. If
// access_token counts as secret, "id=7&access_token=abc" loses only "abc" to the mask.
std::string redactQuery(std::string_view query) {
    std::string out;
    std::size_t start = 0;
    // Using <= lets an empty last pair through, so "a=1&" keeps its trailing "&".
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        std::string_view pair = query.substr(start, end - start);
        const auto eq = pair.find('=');
        if (start > 0) {
            out += '&';
        }
        // The key is decoded only for the test, so "access%5Ftoken" is matched as "access_token"
        // while the output keeps its escaped spelling.
        if (eq != std::string_view::npos && HttpUrl::isSecretQueryKey(decode(pair.substr(0, eq)))) {
            out += std::string(pair.substr(0, eq + 1)) + std::string(Redact::mask);
        } else {
            out += pair;
        }
        start = end + 1;
    }
    return out;
}

// An asset address carries no user information and no fragment.
std::string redactedRelative(std::string_view url) {
    const auto mark = url.find('?');
    if (mark == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, mark + 1)) + redactQuery(url.substr(mark + 1));
}

} // namespace

std::string HttpUrl::encode(std::string_view text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    return taken(escaped, escaped ? std::strlen(escaped) : 0);
}

std::string HttpUrl::withQuery(std::string_view url, const Query& query) {
    std::string pairs;
    for (const auto& [key, value] : query) {
        // Escaping before joining keeps a "&" or "=" inside a key or value from splitting the
        // pair: "a b" with "1&2" gives "a%20b=1%262".
        pairs += (pairs.empty() ? "" : "&") + encode(key) + "=" + encode(value);
    }
    if (pairs.empty()) {
        return std::string(url);
    }
    ParsedUrl parsed(url);
    if (!parsed.parsed()) {
        // "es_ES.xml?123" already has a query, so the pairs follow an "&"; without a "?" they
        // start one.
        return std::string(url) + (url.find('?') == std::string_view::npos ? "?" : "&") + pairs;
    }
    const auto existing = parsed.get(CURLUPART_QUERY);
    return parsed.joined(existing.empty() ? pairs : existing + "&" + pairs);
}

bool HttpUrl::isSecretQueryKey(std::string_view key) {
    std::string plain;
    std::copy_if(key.begin(), key.end(), std::back_inserter(plain),
                 [](char c) { return c != '_' && c != '-'; });
    return Redact::isSecretKey(key) || Redact::isSecretKey(plain);
}

std::string HttpUrl::redacted(std::string_view url) {
    ParsedUrl parsed(url);
    if (!parsed.parsed()) {
        return redactedRelative(url);
    }
    if (parsed.has(CURLUPART_USER) || parsed.has(CURLUPART_PASSWORD)) {
        // The mask replaces the user name and the password is removed, so a password given without
        // a user name also shows as the mask.
        parsed.set(CURLUPART_USER, std::string(Redact::mask).c_str());
        parsed.set(CURLUPART_PASSWORD, nullptr);
    }
    return parsed.joined(parsed.has(CURLUPART_QUERY) ? redactQuery(parsed.get(CURLUPART_QUERY)) : "");
}

bool HttpUrl::isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") {
        return true;
    }
    // A dotted quad whose first part is 127.
    if (host.substr(0, 4) != "127.") {
        return false;
    }
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // Three dots alone would also admit "127.0.0." and "127..0.1", so an empty part is ruled out
    // here. "127.1" fails on the count.
    return dots == 3 && host.back() != '.' && host.find("..") == std::string_view::npos;
}

} // namespace runtime
