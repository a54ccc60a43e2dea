#pragma once

#include <filesystem>
#include <string>

namespace server {

// A self-signed certificate and its key, made for one test run and written
// as PEM files into a folder of its own, removed at the end. Nothing real is
// ever trusted with it.
class TestCertificate {
public:
    // names: the subject alternative names, such as "DNS:localhost,IP:127.0.0.1".
    explicit TestCertificate(const std::string& names);
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    std::filesystem::path certificateFile() const { return folder_ / "certificate.pem"; }
    std::filesystem::path keyFile() const { return folder_ / "key.pem"; }

private:
    std::filesystem::path folder_;
};

} // namespace server
