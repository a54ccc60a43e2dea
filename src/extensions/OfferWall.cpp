/*
 * Answers connect and showOffers with failure events. Both go through later, which queues the
 * event on the scheduler and dispatches it from connection_, so listeners belong on the connection
 * and not on the wall. Log lines need the settings' flag and the one given to connect.
 */
#include "extensions/OfferWall.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"

namespace extensions {

namespace {
constexpr std::string_view logClass = "OfferWall";
}

OfferWall::OfferWall(runtime::Scheduler& scheduler, OfferWallSettings settings)
    : scheduler_(scheduler)
    , settings_(std::move(settings)) {}

OfferWall::~OfferWall() {
    // Queued events capture this to reach connection_, so they are cancelled before the members
    // go.
    scheduler_.cancelAll(this);
}

void OfferWall::say(std::string_view operation, std::string_view details) const {
    if (logging_ && settings_.logging) {
        runtime::Log::info(logClass, operation, details);
    }
}

void OfferWall::later(OfferWallEvent event) {
    // The event is moved into the call because the parameter is gone by the time it runs; mutable
    // lets dispatchEvent have it as non-const.
    scheduler_.callLater(
        0, [this, event = std::move(event)]() mutable { connection_.dispatchEvent(event); }, this);
}

void OfferWall::connect(const std::string& applicationId, const std::string& secretKey,
                        const ConnectOptions& options) {
    // Set before the first say, which would otherwise go by the previous connect's choice.
    logging_ = options.logging;
    connection_.setUserId(options.userId);
    // The keys are the app's account details: only whether they are there is told.
    say("connect", !applicationId.empty() && !secretKey.empty() ? "keys given" : "keys missing");
    if (options.collectMacAddress) {
        say("connect", "no device address is collected here");
    }
    later(OfferWallEvent(OfferWallEvent::connectFailed, 0, "not supported here"));
}

void OfferWall::setDisplayAdSize(int width, int height) {
    say("setDisplayAdSize", std::to_string(width) + "x" + std::to_string(height));
}

void OfferWall::showOffers() {
    say("showOffers", "not supported here");
    later(OfferWallEvent(OfferWallEvent::offerWallFailed, 0, "not supported here"));
}

} // namespace extensions
