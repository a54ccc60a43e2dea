#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/Pollable.h"
#include "runtime/http/HttpRequest.h"
#include "runtime/http/HttpResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace runtime {

// GET requests over libcurl's multi interface, driven by poll() once per
// tick; nothing blocks and every outcome, even a refusal, is delivered from
// a later poll(). Remote hosts are reached over https only, redirects are not
// followed, answers are capped in size, and log lines show addresses with
// their secret query values masked.
class HttpClient : public Pollable {
public:
    using RequestId = std::uint64_t;
    using OnComplete = std::function<void(const HttpResponse&)>;
    using OnError = std::function<void(const HttpError&)>;

    // `localRoot` serves relative addresses; empty refuses them.
    explicit HttpClient(const Clock& clock, std::filesystem::path localRoot = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId get(HttpRequest request, OnComplete onComplete, OnError onError);
    // Drops a request; neither of its handlers will run.
    void cancel(RequestId id);
    std::size_t pending() const { return transfers_.size() + ready_.size(); }

    void poll() override;
    // Waits at most maxMs of real time for socket activity, for a headless run
    // whose peer is another process; the window host never needs it.
    void waitForActivity(int maxMs);

private:
    struct Transfer;
    struct Outcome {
        RequestId id;
        std::variant<HttpResponse, HttpError> result;
    };

    void fail(RequestId id, HttpErrorCode code, std::string message);
    void readLocal(RequestId id, const std::string& address);
    bool startRemote(RequestId id, const std::string& url, const HttpRequest& request);
    void collectFinished();
    void expireTimeouts();
    void finish(Transfer& transfer, std::variant<HttpResponse, HttpError> result);
    void deliver(Outcome& outcome);

    const Clock& clock_;
    std::filesystem::path localRoot_;
    void* multi_ = nullptr; // libcurl's CURLM, which its header declares as void
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    struct Handlers {
        OnComplete onComplete;
        OnError onError;
        std::string loggedUrl;
    };
    std::map<RequestId, Handlers> handlers_;
    std::vector<Outcome> ready_;
};

} // namespace runtime
