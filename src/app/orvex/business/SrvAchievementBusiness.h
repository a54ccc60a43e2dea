#pragma once

#include "netclient/TypedObject.h"

namespace orvex {

class SrvController;

// The achievements the server reports. Static operations over the one live controller.
class SrvAchievementBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    static void setAchievementOk(const netclient::TypedObject& params);
    static void onAchievement(const netclient::TypedObject& params);
    static void onCompletedAchievements(const netclient::TypedObject& params);
    static void onUnreadAchievements(const netclient::TypedObject& params);
};

} // namespace orvex
