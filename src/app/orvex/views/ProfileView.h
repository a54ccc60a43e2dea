#pragma once

#include "orvex/objects/Achievement.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/PagedList.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
struct EquippedItem;
} // namespace app

namespace runtime {
class Event;
}

namespace orvex {

// The player's own profile: name, level and points, rank, games played and
// won with their pie, coins and credits, the skin worn, and the achievements
// in pages. Made anew at each opening from what the root object holds; only
// the achievements are asked of the server.
class ProfileView : public BasicView {
public:
    ProfileView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;
    std::vector<Achievement> ACHIEVEMENTS;
    int MAX_ITEMS = 1;

    void init(runtime::Rect rect, const std::string& notifType = "");
    void onAllAchievements(const std::vector<Achievement>& list);
    void nextPage();
    void prevPage();
    void showYourSkin(const std::vector<app::EquippedItem>& list);
    int pageShown() const { return pages_.index(); }
    int pageCount() const { return pages_.count(); }

    // The win percentage as shown: the shortest decimal that reads back as the same number.
    static std::string winPercent(int won, int played);

private:
    void setPositions();
    void setLanguageTexts();
    void writeValues();
    void drawPie(int won, int played);
    void setHandlers();
    void addAchievement(runtime::Container& page, const Achievement& achievement, double x, double height);
    void onTapAchievement(runtime::Event& event);
    void onCloseAchievement();
    void closeAndThen(void (app::ZiboMobileiOS::*opener)(runtime::Event*));
    void onBtnClose();
    PagedList::Controls controls() const;

    std::shared_ptr<runtime::Container> layer_;
    runtime::Rect rect_;
    PagedList pages_;
};

} // namespace orvex
