/*
 * Answers session, graph and dialog requests with failures, each in the form its callback expects.
 * The callback is moved into a scheduler call owned by this object, so destroying the object first
 * cancels the answer. init only records its id and a flag, and the requests don't consult either.
 */
#include "extensions/SocialNetwork.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"

namespace extensions {

namespace {

constexpr const char* logClass = "SocialNetwork";
// Kept as a C string so that it can be appended to a std::string in the log lines below.
constexpr const char* unsupported = "There is no social network on this device.";

} // namespace

SocialNetwork::SocialNetwork(runtime::Scheduler& scheduler)
    : scheduler_(scheduler) {}

SocialNetwork::~SocialNetwork() {
    scheduler_.cancelAll(this);
}

void SocialNetwork::init(const std::string& applicationId) {
    applicationId_ = applicationId;
    initialised_ = true;
    runtime::Log::info(logClass, "init",
                       applicationId.empty() ? "without an application id" : "with its application id");
}

void SocialNetwork::openSessionWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                   SessionCallback done) {
    runtime::Log::info(logClass, "openSessionWithReadPermissions", unsupported);
    scheduler_.callLater(
        0,
        [done = std::move(done)] {
            // userCancelled stays false, so the caller can tell this failure from a player backing
            // out.
            done({false, false, unsupported});
        },
        this);
}

void SocialNetwork::requestWithGraphPath(const std::string& path, const std::string& /*method*/,
                                         GraphCallback done) {
    runtime::Log::info(logClass, "requestWithGraphPath", path + " >> " + unsupported);
    scheduler_.callLater(
        0,
        [done = std::move(done)] {
            // The inner pair becomes a member, giving an object with the single key "error".
            done({{"error", unsupported}});
        },
        this);
}

void SocialNetwork::dialog(const std::string& name, const nlohmann::json& /*params*/, DialogCallback done) {
    runtime::Log::info(logClass, "dialog", name + " >> " + unsupported);
    // The empty answer is the same one a cancelled dialog gives, so the callback can't tell the
    // two apart.
    scheduler_.callLater(
        0, [done = std::move(done)] { done(""); }, this);
}

} // namespace extensions
