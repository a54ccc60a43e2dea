/*
 * Creates a P-256 key and an X.509 certificate signed with it through OpenSSL, and writes both to
 * disk so that a server or client can load them by path. The constructor works in a fixed order:
 * folder, key, certificate fields, extension, signature, files. check() turns a failed step into
 * an exception, so the OpenSSL objects and the open file sit in owners that free them when the
 * scope ends.
 */
#include "TestCertificate.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <unistd.h>

namespace server {

namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// fclose returns int, but Freer takes a function returning void, hence this wrapper.
void closeFile(FILE* file) {
    std::fclose(file);
}

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificate: ") + what);
    }
}

std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("zibos-tls-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids come round again, so a folder left under the same name by an earlier process is
    // removed first; the counter keeps the folders of one process apart.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void writePem(const std::filesystem::path& file, const std::function<int(FILE*)>& write) {
    const Owned<FILE, closeFile> out(std::fopen(file.c_str(), "w"));
    check(out != nullptr, "cannot write a PEM file");
    check(write(out.get()) == 1, "cannot encode a PEM file");
}

} // namespace

TestCertificate::TestCertificate(const std::string& names)
    : folder_(freshFolder()) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    check(key != nullptr, "no key");
    const Owned<X509, X509_free> certificate(X509_new());
    X509* cert = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, which extensions such as the alternative
    // names need.
    check(X509_set_version(cert, 2) == 1, "version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("zibos test server"), -1, -1, 0);
    check(X509_set_issuer_name(cert, subject) == 1, "issuer");
    check(X509_set_pubkey(cert, key.get()) == 1, "public key");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> alternatives(
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, names.c_str()));
    check(alternatives != nullptr && X509_add_ext(cert, alternatives.get(), -1) == 1, "names");
    // The signature covers the fields and the extension set above, so it must come after them.
    // X509_sign returns the signature's length, not 1.
    check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");
    writePem(certificateFile(), [&](FILE* f) { return PEM_write_X509(f, cert); });
    writePem(keyFile(), [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TestCertificate::~TestCertificate() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace server
