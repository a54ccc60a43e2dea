#pragma once

#include "netclient/TypedObject.h"

namespace orvex {

class SrvController;

// Coins credited from outside the game (the offer wall). Static operations
// over the one live controller.
class SrvCurrencyBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    static void onOfferComplete(const netclient::TypedObject& params);
};

} // namespace orvex
