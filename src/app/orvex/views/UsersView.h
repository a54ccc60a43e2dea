#pragma once

#include "orvex/objects/UserLobbyObject.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/PagedList.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The players in the lobby room, in pages of rows, with the lobby and
// online counters; a row challenges an idle player, play now a random one.
// Made once and opened again and again; the lobby module keeps its list
// current whether it is open or not.
class UsersView : public BasicView {
public:
    static constexpr int maxRowsPerPage = 16;

    UsersView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;
    std::vector<UserLobbyObject> LIST_USERS;
    std::optional<runtime::Rect> _deviceSize;
    int PAGE_INDEX = 0;
    int MAX_PAGE = 0;
    int MAX_ITEMS = 1;

    void init(runtime::Rect rect);
    void actListado(const std::vector<UserLobbyObject>& users);
    void actUserNumber(int users);
    void onBtnClose();
    void nextPage();
    void prevPage();
    void onBtnPlayNowClick();
    // Open: visible on the top layer.
    bool isOpen() const;

private:
    void setPositions();
    void setLanguageTexts();
    void setHandlers();
    void calculateMaxItems();
    void createPageList();
    void showPage(int page);
    void onTapFriend(runtime::Event& event);
    void writeLobbyCount();
    runtime::Rect rect() const;
    PagedList::Controls controls() const;

    std::shared_ptr<runtime::Container> layer_;
    PagedList pages_;
    // The last count of the lobby, written again in the language of each opening.
    std::optional<int> lobbyCount_;
};

} // namespace orvex
