#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The social network's invitable friends as a grid of pictures in pages of
// 35, searched by name and ticked one by one or by two shortcuts; the ticked
// ones are invited through the network's request dialog, at most 50 a
// dialog, each group that went out reported to the game server. In gift mode
// the same choice is sent a gift through the store instead. A new screen is
// made for every opening.
class SocialFriendsView : public BasicView {
public:
    struct Friend {
        std::string id;
        std::string name;
        std::string picture;
    };

    static constexpr int invitationMode = 0;
    static constexpr int giftMode = 1;
    static constexpr int limitPerPage = 35;
    static constexpr int perRow = 7;
    static constexpr std::size_t perDialog = 50;
    static constexpr const char* friendsPath = "/v2.2/me/invitable_friends";
    static constexpr int giftItemId = 9999;
    static constexpr std::int64_t pageWaitMs = 400;

    explicit SocialFriendsView(app::ZiboMobileiOS* root);
    ~SocialFriendsView() override;

    app::ZiboMobileiOS* ROOT = nullptr;
    std::shared_ptr<runtime::Clip> _art;
    int MODE = invitationMode;
    runtime::Rect _deviceSize;
    std::vector<Friend> _friendsList;
    std::vector<Friend> _filteredFriendsList;
    std::vector<Friend> _list;
    std::vector<std::string> _friendsToInvite;
    int _pages = 1;
    int _currentPage = 1;
    bool SELECT_50 = false;
    bool SELECT_ALL = false;
    bool FILTERED = false;
    std::size_t START_INDEX = 0;

    void init(runtime::Rect rect, int mode = invitationMode);
    void initPanel();
    void closePanel();
    void destroy();

    void getFriendsToInvite();
    void onFriendsListRecieved(const nlohmann::json& answer);
    void goToFriends();
    void showFriends(int page);
    void onNextPage();
    void onPrevPage();
    void onPageNumber(runtime::Event& event);
    void showCheckBoxBehaivour(runtime::Event& event);
    void onSelect50();
    void onSelectAll();
    void onSearchFocusIn();
    void onSearchFocusOut();
    void filterFriends(const std::string& typed);

    void prepareToSendInvitations();
    void sendInvitationsByGroup(std::size_t from);
    void onInvitationsDone(const std::string& params);

    std::shared_ptr<runtime::Container> gallery() const;

private:
    void setPositions();
    void setLanguageTexts();
    void removeItemsFromGallery(bool forward);
    void addPageNumbers();
    void showPageLater(int page, bool forward);
    std::shared_ptr<runtime::Node> makeItem(const Friend& entry, std::size_t index);
    void openDialog(const std::vector<std::string>& ids);
    void updateCounter();
    void setShortcutBoxes(bool first50, bool all);
    void startOver();
    std::string lang(std::string_view key) const;
    static std::vector<Friend> readFriends(const nlohmann::json& data);
    static int pagesOf(std::size_t count);

    // The network's answers come later; one for a screen already gone finds this expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace orvex
