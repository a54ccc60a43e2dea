/*
 * Checks the server's notice of a completed offer and shows it on the free-coins screen, provided
 * that screen exists.
 */
#include "orvex/business/SrvCurrencyBusiness.h"

#include "ZiboMobileiOS.h"
#include "netclient/TypedValue.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/GetCoinsView.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {
constexpr const char* logClass = "SrvCurrencyBusiness";
}

void SrvCurrencyBusiness::onOfferComplete(const netclient::TypedObject& params) {
    if (cont == nullptr || !cont->checkStatus(params)) {
        return;
    }
    // Both types are tested up front because getText and getInt below read the fields without a
    // fallback.
    if (params.typeOf("p") != netclient::ValueType::Text || params.typeOf("c") != netclient::ValueType::Int) {
        runtime::Log::warn(logClass, "onOfferComplete", "no text \"p\" or int \"c\"; ignored");
        return;
    }
    auto* root = cont->ROOT;
    // The notice is not kept for later: a screen opened afterwards will not show it.
    if (root == nullptr || !root->GETCOINS) {
        runtime::Log::info(logClass, "onOfferComplete", "no free-coins screen was opened; nothing shown");
        return;
    }
    // The balance follows the server's user variables; this only congratulates.
    root->GETCOINS->showOfferComplete(params.getText("p"), params.getInt("c"));
}

} // namespace orvex
