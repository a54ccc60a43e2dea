#pragma once

namespace orvex {

class SrvController;

// The benefits a player's items give. Static operations over the one live controller.
class SrvBenefitsBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;
};

} // namespace orvex
