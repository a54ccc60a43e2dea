#include "orvex/business/SrvCurrencyBusiness.h"

#include "orvex/controllers/SrvController.h"

namespace orvex {

void SrvCurrencyBusiness::onOfferComplete(const netclient::TypedObject&) {
    SrvController::notHandledYet("SrvCurrencyBusiness", "onOfferComplete", SrvController::dispatching());
}

} // namespace orvex
