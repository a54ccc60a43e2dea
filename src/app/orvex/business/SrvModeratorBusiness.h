#pragma once

#include <string>

namespace orvex {

class SrvController;

// Moderator actions on other players, each confirmed first and announced to
// the room. Static operations over the one live controller. No screen offers
// them; they go out only while the player is a moderator, and the server has
// the last word.
class SrvModeratorBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    // Out of the game for a moment.
    static void kickUser(const std::string& user);
    // Out for whole hours.
    static void banUser(const std::string& user, int hours);

    // The texts the room and the player read; fixed, not language entries.
    static std::string kickQuestion(const std::string& user);
    static std::string banQuestion(const std::string& user, int hours);
    static std::string kickAnnouncement(const std::string& user);
    static std::string banAnnouncement(const std::string& user, int hours);
    static std::string banMessage(int hours);

private:
    static bool allowed(const char* operation);
    static void onKickConfirmed(const std::string& user);
    static void onBanConfirmed(const std::string& user, int hours);
};

} // namespace orvex
