/*
 * Carries each GET from get() to one of its two handlers. Local reads and refusals put an outcome
 * in ready_ straight away, while remote requests live in transfers_ until poll() finds them
 * finished or late and finish() queues their outcome. Handlers run only from deliver(), which
 * poll() calls for each queued outcome. The request id ties the three containers together, and an
 * id with no entry in handlers_ counts as cancelled.
 */
#include "runtime/http/HttpClient.h"

#include "runtime/core/Log.h"
#include "runtime/http/HttpUrl.h"

#include <cctype>
#include <curl/curl.h>
#include <fstream>
#include <iterator>
#include <optional>

namespace runtime {

namespace {

constexpr std::string_view logClass = "HttpClient";

std::string lower(std::string text) {
    for (auto& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The parts of an address that decide whether it may be reached.
struct Target {
    std::string scheme;
    std::string host;
};

// Returns nothing when libcurl cannot parse the address. Scheme and host are lowercased so that
// get() can compare them exactly, "HTTP" being the same as "http".
std::optional<Target> parseRemote(const std::string& url) {
    CURLU* handle = curl_url();
    std::optional<Target> target;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        // A file address has no host; its scheme alone refuses it.
        curl_url_get(handle, CURLUPART_HOST, &host, 0);
        target = Target{lower(scheme), host ? lower(host) : std::string()};
    }
    // Strings from curl_url_get belong to the caller; both are still null if parsing failed, which
    // curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(handle);
    return target;
}

// Local addresses stay inside the local root: relative, no "..", no
// backslash, no NUL.
bool isConfinedPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

HttpErrorCode codeFor(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpErrorCode::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpErrorCode::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpErrorCode::BodyTooLarge;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpErrorCode::BadAddress;
    default:
        return HttpErrorCode::Transfer;
    }
}

} // namespace

// One running remote request. libcurl keeps raw pointers to it, so it must stay at the same
// address until its easy handle is cleaned up.
struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overflow = false;
    std::int64_t deadline = 0;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // A chunk that would pass the cap is dropped whole: with a cap of 10 and 8 bytes held, 3
        // more stop the transfer and the body stays at 8.
        if (self->body.size() + bytes > self->cap) {
            self->overflow = true;
            return 0; // makes curl stop with a write error
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient(const Clock& clock, std::filesystem::path localRoot)
    : clock_(clock)
    , localRoot_(std::move(localRoot)) {
    // A function static, so libcurl's global setup runs once per process however many clients are
    // made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) {
        multi_ = curl_multi_init();
    }
    if (!multi_) {
        Log::error(logClass, "init", "libcurl failed to start, remote requests will fail");
    }
}

// Requests still running are dropped without calling their handlers. Each easy handle leaves the
// multi handle before either is cleaned up.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : transfers_) {
        curl_multi_remove_handle(multi_, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    curl_multi_cleanup(multi_);
}

HttpClient::RequestId HttpClient::get(HttpRequest request, OnComplete onComplete, OnError onError) {
    const RequestId id = nextId_++;
    const std::string url = HttpUrl::withQuery(request.url, request.query);
    // Stored before any check, because fail() and finish() read the masked address from this entry
    // and deliver() needs the handlers even for a refusal.
    handlers_[id] = Handlers{std::move(onComplete), std::move(onError), HttpUrl::redacted(url)};
    if (url.find('\0') != std::string::npos) {
        fail(id, HttpErrorCode::BadAddress, "address holds a NUL");
    } else if (url.find("://") == std::string::npos) {
        readLocal(id, url);
    } else if (auto target = parseRemote(url); !target) {
        fail(id, HttpErrorCode::BadAddress, "not a well-formed address");
    } else if (target->scheme != "https" && target->scheme != "http") {
        fail(id, HttpErrorCode::BadAddress, "only http and https are spoken");
    } else if (target->scheme == "http" && !HttpUrl::isLoopbackHost(target->host)) {
        fail(id, HttpErrorCode::Refused, "plain http to a remote host refused, https only");
    } else if (startRemote(id, url, request)) {
        Log::debug(logClass, "get", handlers_[id].loggedUrl);
    }
    return id;
}

void HttpClient::fail(RequestId id, HttpErrorCode code, std::string message) {
    Log::warn(logClass, "get", handlers_[id].loggedUrl + " >> " + message);
    HttpError error;
    error.code = code;
    error.message = std::move(message);
    ready_.push_back({id, std::move(error)});
}

void HttpClient::readLocal(RequestId id, const std::string& address) {
    // The query and fragment are cut off before the path check, so only the file's path is tested
    // and opened.
    const std::string path = address.substr(0, address.find_first_of("?#"));
    if (localRoot_.empty() || !isConfinedPath(path)) {
        fail(id, HttpErrorCode::BadAddress, "local address outside the data directory");
        return;
    }
    std::ifstream in(localRoot_ / path, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, hence the separate test.
    if (!in || std::filesystem::is_directory(localRoot_ / path, ec)) {
        fail(id, HttpErrorCode::NotFound, "no such file");
        return;
    }
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reported as status 200, so the app handles a local file like a remote answer.
    ready_.push_back({id, HttpResponse{200, std::move(body)}});
}

bool HttpClient::startRemote(RequestId id, const std::string& url, const HttpRequest& request) {
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        fail(id, HttpErrorCode::Transfer, "libcurl could not make a request");
        return false;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->easy = easy;
    transfer->cap = request.maxBodyBytes;
    // The time limit is kept here and checked by expireTimeouts(), so it follows the client's
    // clock and takes effect only during a poll().
    transfer->deadline = clock_.nowMs() + request.timeoutMs;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore ends as a Status error carrying its 3xx code.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Lets libcurl refuse early when the server declares its length; onBody() enforces the same
    // cap on the bytes that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets collectFinished() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(multi_, easy);
    // Moving the unique_ptr into the map leaves the Transfer where it is, so the pointers given to
    // libcurl stay valid.
    transfers_.emplace(id, std::move(transfer));
    return true;
}

void HttpClient::cancel(RequestId id) {
    // This alone silences an outcome already queued, even one later in the batch poll() is
    // delivering, since deliver() skips ids without handlers.
    handlers_.erase(id);
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        curl_multi_remove_handle(multi_, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers_.erase(it);
    }
}

void HttpClient::poll() {
    if (multi_ && !transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        // Runs before the timeout check, so an answer completed in this poll counts even if its
        // deadline has passed.
        collectFinished();
        expireTimeouts();
    }
    // Handlers may start or cancel requests: work on what was ready before them.
    auto outcomes = std::move(ready_);
    // A moved-from vector has no guaranteed contents. Outcomes that handlers add from here on wait
    // for the next poll().
    ready_.clear();
    for (auto& outcome : outcomes) {
        deliver(outcome);
    }
}

void HttpClient::waitForActivity(int maxMs) {
    // With an outcome already queued there is nothing to wait for, and the next poll() can deliver
    // it.
    if (multi_ && !transfers_.empty() && ready_.empty()) {
        curl_multi_poll(multi_, nullptr, 0, maxMs, nullptr);
    }
}

void HttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out now, because finish() removes the easy handle and the message does not
        // outlive that.
        const CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 200 && status < 300) {
                finish(*transfer, HttpResponse{status, std::move(transfer->body)});
            } else {
                finish(*transfer, HttpError{HttpErrorCode::Status, status,
                                            "answered with status " + std::to_string(status),
                                            std::move(transfer->body)});
            }
        } else if (transfer->overflow) {
            finish(*transfer, HttpError{HttpErrorCode::BodyTooLarge, 0, "answer larger than the cap", {}});
        } else {
            finish(*transfer, HttpError{codeFor(code), 0, curl_easy_strerror(code), {}});
        }
    }
}

void HttpClient::expireTimeouts() {
    // Gathered first because finish() erases from transfers_, which would break the loop over it.
    // A request made at 1000 with a timeout of 15000 is late from 16000 on.
    std::vector<Transfer*> late;
    for (auto& [id, transfer] : transfers_) {
        if (clock_.nowMs() >= transfer->deadline) {
            late.push_back(transfer.get());
        }
    }
    for (Transfer* transfer : late) {
        finish(*transfer, HttpError{HttpErrorCode::Timeout, 0, "no answer in time", {}});
    }
}

// Ends a remote request for success and failure alike. The Transfer is destroyed here, so callers
// must not touch it afterwards.
void HttpClient::finish(Transfer& transfer, std::variant<HttpResponse, HttpError> result) {
    // Copied, since erasing by a reference into the Transfer would outlive its owner.
    const RequestId id = transfer.id;
    const std::string& url = handlers_[id].loggedUrl;
    if (auto* error = std::get_if<HttpError>(&result)) {
        Log::warn(logClass, "get", url + " >> " + error->message);
    } else {
        Log::debug(logClass, "complete",
                   url + " >> " + std::to_string(std::get<HttpResponse>(result).body.size()) + " bytes");
    }
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfers_.erase(id);
    ready_.push_back({id, std::move(result)});
}

void HttpClient::deliver(Outcome& outcome) {
    auto it = handlers_.find(outcome.id);
    if (it == handlers_.end()) {
        return; // cancelled
    }
    // Taken out of the map before the call, so a handler may cancel its own id or start new
    // requests without destroying the function that is running.
    Handlers handlers = std::move(it->second);
    handlers_.erase(it);
    if (auto* response = std::get_if<HttpResponse>(&outcome.result)) {
        if (handlers.onComplete) {
            handlers.onComplete(*response);
        }
    } else if (handlers.onError) {
        handlers.onError(std::get<HttpError>(outcome.result));
    }
}

} // namespace runtime
