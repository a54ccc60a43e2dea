#pragma once

namespace orvex {

class SrvController;

// The player's owned items. Static operations over the one live controller.
class SrvInventoryBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;
};

} // namespace orvex
