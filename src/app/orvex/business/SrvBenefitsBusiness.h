#pragma once

#include "netclient/TypedObject.h"
#include "orvex/objects/Benefit.h"

#include <vector>

namespace orvex {

class SrvController;

// The benefits a player's items give. Static operations over the one live controller.
class SrvBenefitsBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    static Benefit srvBenefitToObj(const netclient::TypedObject& object);
    // The benefits of a server user's variable "ben", in order; none when it is absent or empty.
    static std::vector<Benefit> getBenefitsData(const netclient::TypedObject& userVariables);
};

} // namespace orvex
