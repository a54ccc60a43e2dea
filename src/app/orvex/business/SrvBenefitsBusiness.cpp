/*
 * Reads the benefit objects in a user's variable "ben" into Benefit values, with the number in
 * "type" deciding which value field of each is filled.
 */
#include "orvex/business/SrvBenefitsBusiness.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

std::string textOr(const netclient::TypedObject& object, std::string_view key) {
    return object.typeOf(key) == netclient::ValueType::Text ? object.getText(key) : std::string();
}

} // namespace

Benefit SrvBenefitsBusiness::srvBenefitToObj(const netclient::TypedObject& object) {
    Benefit out;
    out.desc = textOr(object, "desc");
    // A missing type reads as 0, which matches no case below, so only desc is filled. With type 2
    // and intval 5, out.intval becomes 5 and any "graph" or "strval" sent along is ignored.
    out.type = static_cast<int>(object.findInteger("type").value_or(0));
    switch (out.type) {
    case 1:
        out.graph = textOr(object, "graph");
        break;
    case 2:
        out.intval = static_cast<int>(object.findInteger("intval").value_or(0));
        break;
    case 3:
        out.strval = textOr(object, "strval");
        break;
    default:
        break;
    }
    return out;
}

std::vector<Benefit> SrvBenefitsBusiness::getBenefitsData(const netclient::TypedObject& userVariables) {
    std::vector<Benefit> out;
    if (userVariables.typeOf("ben") != netclient::ValueType::Array) {
        // An absent "ben" is an ordinary case and stays quiet; only a present one of the wrong
        // type is logged.
        if (userVariables.has("ben")) {
            runtime::Log::warn("SrvBenefitsBusiness", "getBenefitsData",
                               "\"ben\" is not an array; none read");
        }
        return out;
    }
    for (const auto& value : userVariables.getArray("ben").items()) {
        // Values that are not objects are passed over, so the result can be shorter than the
        // array.
        if (const auto* object = value.as<netclient::TypedObject>()) {
            out.push_back(srvBenefitToObj(*object));
        }
    }
    return out;
}

} // namespace orvex
