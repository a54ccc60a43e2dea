/*
 * Turns the server's achievement messages into Achievement values and passes two of the lists on.
 * Each handler ends up in read, which picks the keys by the Form it is given; three of them get
 * there through readList, which adds the array check and an optional filter on the id. The
 * completed and unread lists then go out through the callbacks on SrvController::rootLink, while
 * the other two handlers end in a log line.
 */
#include "orvex/business/SrvAchievementBusiness.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvAchievementBusiness";

// An absent key and a value of another type both give an empty string; getText is reached only for
// a Text value.
std::string textOr(const netclient::TypedObject& params, std::string_view key) {
    return params.typeOf(key) == netclient::ValueType::Text ? params.getText(key) : std::string();
}

// The scenario and skin-purchase achievements belong to other screens.
bool shownInProfile(const std::string& id) {
    // The match is case-sensitive and may fall anywhere in the id, so "daily_scenario_2" is hidden
    // just like "scenario_2".
    return id.find("scenario") == std::string::npos && id.find("buyskin") == std::string::npos;
}

} // namespace

std::vector<Achievement> SrvAchievementBusiness::readList(const netclient::TypedObject& params,
                                                          std::string_view key, Form form,
                                                          bool (*keep)(const std::string&)) {
    std::vector<Achievement> list;
    // An absent key gives the same empty list as an empty array, and nothing is logged, so a
    // caller that cares must test for the key itself.
    if (params.typeOf(key) != netclient::ValueType::Array) {
        return list;
    }
    for (const auto& value : params.getArray(key).items()) {
        const auto* entry = value.as<netclient::TypedObject>();
        if (entry == nullptr) {
            runtime::Log::warn(logClass, "readList", "an achievement that is no object; skipped");
            continue;
        }
        auto achievement = read(*entry, form);
        // The filter judges the parsed id, so it runs after read; a null keep lets every entry
        // through. Order is that of the array.
        if (keep == nullptr || keep(achievement.id)) {
            list.push_back(std::move(achievement));
        }
    }
    return list;
}

Achievement SrvAchievementBusiness::read(const netclient::TypedObject& entry, Form form) {
    Achievement out;
    out.id = textOr(entry, "id");
    if (entry.typeOf("image") == netclient::ValueType::Text) {
        out.image = entry.getText("image");
    }
    out.points = entry.getInt("points");
    out.title = textOr(entry, "title");
    // List entries hold their text under "desc", the other forms under "description". The early
    // return leaves anim and done at their defaults.
    if (form == Form::List) {
        out.achieved = entry.getBool("achieved");
        out.desc = textOr(entry, "desc");
        return out;
    }
    out.anim = textOr(entry, "anim");
    out.desc = textOr(entry, "description");
    // The same key "achieved" fills done here but achieved in the List form; a Pushed entry has
    // neither flag read.
    if (form == Form::Achieved) {
        out.done = entry.getBool("achieved");
    }
    return out;
}

void SrvAchievementBusiness::onCompletedAchievements(const netclient::TypedObject& params) {
    const auto list = readList(params, "ca", Form::List, &shownInProfile);
    runtime::Log::info(logClass, "onCompletedAchievements", std::to_string(list.size()) + " shown");
    RootLink::call(SrvController::rootLink.onAllAchievements, "onAllAchievements", list);
}

void SrvAchievementBusiness::onUnreadAchievements(const netclient::TypedObject& params) {
    // Marked done before the list is read, so a message without a usable "ua" still counts as
    // answered and sends an empty list on.
    LobbyController::setFunctionDone("onUnreadAchievements");
    const auto list = readList(params, "ua", Form::List, nullptr);
    runtime::Log::info(logClass, "onUnreadAchievements", std::to_string(list.size()) + " unread");
    RootLink::call(SrvController::rootLink.onUnreadAchievements, "onUnreadAchievements", list);
}

// No screen shows a pushed achievement or an achieved list: they are read and logged.
void SrvAchievementBusiness::onAchievement(const netclient::TypedObject& params) {
    const auto achievement = read(params, Form::Pushed);
    runtime::Log::info(logClass, "onAchievement", achievement.id);
}

void SrvAchievementBusiness::setAchievementOk(const netclient::TypedObject& params) {
    // Tells an absent "a" from one of the wrong type: readList would turn both into an empty list,
    // and the log would say 0 achievements for each.
    if (!params.has("a")) {
        runtime::Log::info(logClass, "setAchievementOk", "no \"a\"; ignored");
        return;
    }
    const auto list = readList(params, "a", Form::Achieved, nullptr);
    runtime::Log::info(logClass, "setAchievementOk", std::to_string(list.size()) + " achievements");
}

} // namespace orvex
