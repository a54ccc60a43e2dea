#pragma once

#include "orvex/objects/MyFriendObject.h"
#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The friends screen: the server's friends list in pages, a challenge for a
// friend who is online and idle, adding by nick, removing in an edit mode,
// and a match against anyone. Made once and opened again and again; the
// list it shows is the one the social module last wrote.
class FriendsView : public BasicView {
public:
    static constexpr int maxRowsPerPage = 16;

    FriendsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);
    ~FriendsView() override;

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;
    runtime::Rect _deviceSize;
    int PAGE_INDEX = 0;
    int MAX_PAGE = 0;
    int MAX_ITEMS = 1;
    bool EDIT_MODE = false;
    // The nicks chosen for removal, each once, in the order chosen.
    std::vector<std::string> SELECTED_FRIENDS;

    void init(runtime::Rect rect);
    // Rebuilds an open screen from the friends list; a closed one waits for its next opening.
    void updateListFriends();
    // The friends who are online and not in a match, in list order.
    std::vector<MyFriendObject> isAnyoneOnline() const;
    void onBtnClose();
    void nextPage();
    void prevPage();

    // The answers to the play-now questions.
    void onNobodyIsOnline(runtime::Event& event);
    void onCantLoadFacebookFriends(runtime::Event& event);
    void onDontHaveFriends(runtime::Event& event);

    void onBtnAddFriendClick();
    void onAddFriendResponse(runtime::Event& event);
    void onBtnEditListClick();
    void onBtnCancelClick();
    void onBtnDeleteClick();
    void onBtnPlayNowClick();

private:
    void setPositions();
    void setLanguageTexts();
    void setHandlers();
    void calculateMaxItems();
    void createPageList();
    void addRow(runtime::Container& page, const MyFriendObject& friendRecord, int index, double y);
    void showPage(int page);
    void showKeptPage();
    void showEditButtons(bool editing);
    void onTapFriend(runtime::Event& event);
    void onSelectFriend(runtime::Event& event);
    bool onTopLayer() const;
    std::shared_ptr<runtime::Container> part(std::string_view name) const;

    std::shared_ptr<runtime::Container> layer_;
    std::vector<std::shared_ptr<runtime::Container>> pages_;
};

} // namespace orvex
