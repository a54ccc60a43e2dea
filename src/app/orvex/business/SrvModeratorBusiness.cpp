/*
 * Moderator kicks and bans pass through two stages: a privilege check followed by a yes/no
 * question, then, on yes, a lookup of the user by name and the request to the server client. The
 * second stage runs from the popup's callback, after the asking call has returned, so it relies on
 * copied arguments and tests the shared controller pointer again. Each confirmed action sends the
 * target a private reason and gives the room a separate announcement.
 */
#include "orvex/business/SrvModeratorBusiness.h"

#include "ZiboMobileiOS.h"
#include "netclient/Client.h"
#include "netclient/User.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/PopUpOptions.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvModeratorBusiness";
constexpr const char* kickMessage = "Has sido expulsado momentáneamente por un comportamiento incorrecto.";
constexpr int delaySeconds = 5;
constexpr int banMode = 1;

// The plural "s" is added only above 1: 1 gives "1 hora", 3 gives "3 horas".
std::string hoursText(int hours) {
    return std::to_string(hours) + " hora" + (hours > 1 ? "s" : "");
}

// A current target that is not a Node counts as a no, as does a button with another name.
bool isYes(runtime::Event& event) {
    const auto* button = event.currentTargetAs<runtime::Node>();
    return button != nullptr && button->name() == "btn01";
}

// Asks yes or no; on yes runs the action. Either way the question closes.
void confirm(app::ZiboMobileiOS& root, const std::string& question, std::function<void()> onYes) {
    PopUpOptions options;
    options.myType = "yesno";
    // The action is moved into the callback because it must outlive this call; root is held by
    // reference and so must still exist when the player answers.
    options.callback = [&root, onYes = std::move(onYes)](runtime::Event& event) {
        // The answer is read before the popup is removed, while the pressed button is still in
        // place.
        const bool yes = isYes(event);
        root.onRemoveTopPopup();
        if (yes) {
            onYes();
        }
    };
    root.showAlertWarning(question, options);
}

// Without a server client the result is null, so a non-null user also tells the caller that srv is
// set.
std::shared_ptr<netclient::User> knownUser(SrvController& controller, const std::string& user) {
    return controller.srv ? controller.srv->userByName(user) : nullptr;
}

} // namespace

std::string SrvModeratorBusiness::kickQuestion(const std::string& user) {
    return "¿Estás seguro que deseas hacer KICK al usuario " + user + "?";
}

std::string SrvModeratorBusiness::banQuestion(const std::string& user, int hours) {
    return "¿Estás seguro que deseas BANEAR " + hoursText(hours) + " al usuario " + user + "?";
}

std::string SrvModeratorBusiness::kickAnnouncement(const std::string& user) {
    return "El usuario " + user + " ha sido expulsado momentáneamente por un comportamiento indebido.";
}

// The room is told the ban's real length, never a fixed one.
std::string SrvModeratorBusiness::banAnnouncement(const std::string& user, int hours) {
    const std::string length = hours > 1 ? hoursText(hours) : "1 hora";
    return "El usuario " + user + " ha sido expulsado durante " + length + " por un comportamiento indebido.";
}

std::string SrvModeratorBusiness::banMessage(int hours) {
    return "Has sido expulsado por un comportamiento incorrecto durante " + hoursText(hours);
}

// Callers may dereference cont and ROOT only after this returns true; the null tests come first
// because the privilege is read through cont.
bool SrvModeratorBusiness::allowed(const char* operation) {
    if (cont == nullptr || cont->ROOT == nullptr) {
        runtime::Log::warn(logClass, operation, "no live controller; nothing asked");
        return false;
    }
    if (cont->getUserPrivilege() < netclient::User::moderatorPrivilege) {
        runtime::Log::warn(logClass, operation, "the player is no moderator; nothing asked");
        return false;
    }
    return true;
}

void SrvModeratorBusiness::kickUser(const std::string& user) {
    if (!allowed("kickUser")) {
        return;
    }
    // The name is captured by value, since the caller's string may be gone by the time of the
    // answer.
    confirm(*cont->ROOT, kickQuestion(user), [user] { onKickConfirmed(user); });
}

void SrvModeratorBusiness::banUser(const std::string& user, int hours) {
    if (!allowed("banUser")) {
        return;
    }
    confirm(*cont->ROOT, banQuestion(user, hours), [user, hours] { onBanConfirmed(user, hours); });
}

void SrvModeratorBusiness::onKickConfirmed(const std::string& user) {
    // The id is looked up at confirmation, so a name that no longer resolves by then sends
    // nothing.
    const auto target = cont ? knownUser(*cont, user) : nullptr;
    if (!target) {
        runtime::Log::warn(logClass, "kickUser", "no such user known; nothing sent");
        return;
    }
    cont->srv->kickUser(target->id(), kickMessage, delaySeconds);
    cont->miMensajePublico(kickAnnouncement(user));
}

// The room hears of a ban only once the user is known, so an unknown nick
// announces nothing that did not happen.
void SrvModeratorBusiness::onBanConfirmed(const std::string& user, int hours) {
    const auto target = cont ? knownUser(*cont, user) : nullptr;
    if (!target) {
        runtime::Log::warn(logClass, "banUser", "no such user known; nothing sent");
        return;
    }
    cont->miMensajePublico(banAnnouncement(user, hours));
    cont->srv->banUser(target->id(), banMessage(hours), banMode, delaySeconds, hours);
}

} // namespace orvex
