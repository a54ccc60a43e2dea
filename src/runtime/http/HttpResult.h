#pragma once

#include <string>

namespace runtime {

// A finished request that the server answered with a 2xx status.
struct HttpResponse {
    long status = 0;
    std::string body;
};

// The numbers are what the app shows as the load error's code.
enum class HttpErrorCode {
    Refused = 1,       // an address the client must not reach (plain http to a remote host)
    BadAddress = 2,    // not a well-formed http(s) address or local path
    ConnectFailed = 3, // nothing answered
    Timeout = 4,
    BodyTooLarge = 5,
    Status = 6,   // the server answered with a status other than 2xx
    Transfer = 7, // the connection broke or the answer was malformed
    NotFound = 8, // a local file that does not exist or cannot be read
};

struct HttpError {
    HttpErrorCode code = HttpErrorCode::Transfer;
    long status = 0; // the server's status, for Status
    std::string message;
    std::string body; // the server's answer, for Status
};

} // namespace runtime
