#pragma once

#include <asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace server::net {

// The server's TLS settings: its certificate chain and private key from PEM
// files, TLS 1.2 or later only.
class TlsContext {
public:
    // Throws, naming the file, when the certificate or key cannot be used.
    static std::unique_ptr<asio::ssl::context> make(const std::string& certificateFile,
                                                    const std::string& keyFile);
};

} // namespace server::net
