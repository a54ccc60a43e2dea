#include "runtime/http/HttpUrl.h"

#include "runtime/core/Redact.h"

#include <algorithm>
#include <cctype>

namespace runtime {

namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::string redactQuery(std::string_view query) {
    std::string out;
    std::size_t start = 0;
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
        if (eq != std::string_view::npos && HttpUrl::isSecretQueryKey(decode(pair.substr(0, eq)))) {
            out += std::string(pair.substr(0, eq + 1)) + std::string(Redact::mask);
        } else {
            out += pair;
        }
        start = end + 1;
    }
    return out;
}

} // namespace

std::string HttpUrl::encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpUrl::withQuery(std::string_view url, const Query& query) {
    std::string out(url);
    for (const auto& [key, value] : query) {
        out += out.find('?') == std::string::npos ? '?' : '&';
        out += encode(key) + "=" + encode(value);
    }
    return out;
}

bool HttpUrl::isSecretQueryKey(std::string_view key) {
    std::string plain;
    std::copy_if(key.begin(), key.end(), std::back_inserter(plain),
                 [](char c) { return c != '_' && c != '-'; });
    return Redact::isSecretKey(key) || Redact::isSecretKey(plain);
}

std::string HttpUrl::redacted(std::string_view url) {
    std::string_view fragment;
    if (auto hash = url.find('#'); hash != std::string_view::npos) {
        fragment = url.substr(hash);
        url = url.substr(0, hash);
    }
    std::string_view query;
    bool hasQuery = false;
    if (auto mark = url.find('?'); mark != std::string_view::npos) {
        query = url.substr(mark + 1);
        url = url.substr(0, mark);
        hasQuery = true;
    }
    std::string out(url);
    if (auto scheme = out.find("://"); scheme != std::string::npos) {
        const auto authorityEnd = out.find('/', scheme + 3);
        const auto at = out.rfind('@', authorityEnd);
        if (at != std::string::npos && at > scheme) {
            out.replace(scheme + 3, at - scheme - 3, Redact::mask);
        }
    }
    if (hasQuery) {
        out += "?" + redactQuery(query);
    }
    return out + std::string(fragment);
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
    return dots == 3 && host.back() != '.' && host.find("..") == std::string_view::npos;
}

} // namespace runtime
