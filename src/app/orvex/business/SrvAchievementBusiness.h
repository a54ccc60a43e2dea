#pragma once

#include "netclient/TypedObject.h"
#include "orvex/objects/Achievement.h"

#include <string>
#include <string_view>
#include <vector>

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

    // The three shapes the server sends an achievement in.
    enum class Form { List, Pushed, Achieved };
    static Achievement read(const netclient::TypedObject& entry, Form form);

private:
    static std::vector<Achievement> readList(const netclient::TypedObject& params, std::string_view key,
                                             Form form, bool (*keep)(const std::string&));
};

} // namespace orvex
