#pragma once

namespace orvex {

class SrvController;

// Moderator actions on other players. Static operations over the one live controller.
class SrvModeratorBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;
};

} // namespace orvex
