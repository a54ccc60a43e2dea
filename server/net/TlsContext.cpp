/*
 * Builds the server's TLS context in order: protocol limits, certificate chain, private key, then
 * a check that the two belong together. Any failure on the way throws, so a caller that gets a
 * context back has a matching pair loaded.
 */
#include "server/net/TlsContext.h"

#include <openssl/ssl.h>
#include <stdexcept>

namespace server::net {

namespace {

// Turns a failed load into an exception that names the file; without an error it does nothing.
void use(const std::string& what, const std::string& file, asio::error_code error) {
    if (error) {
        throw std::runtime_error("cannot use the TLS " + what + " " + file + ": " + error.message());
    }
}

} // namespace

std::unique_ptr<asio::ssl::context> TlsContext::make(const std::string& certificateFile,
                                                     const std::string& keyFile) {
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    asio::error_code error;
    context->use_certificate_chain_file(certificateFile, error);
    use("certificate", certificateFile, error);
    context->use_private_key_file(keyFile, asio::ssl::context::pem, error);
    use("key", keyFile, error);
    // Compares the key and certificate already in the context, so it has to come after both loads.
    if (SSL_CTX_check_private_key(context->native_handle()) != 1) {
        throw std::runtime_error("the TLS key " + keyFile + " does not match the certificate " +
                                 certificateFile);
    }
    return context;
}

} // namespace server::net
