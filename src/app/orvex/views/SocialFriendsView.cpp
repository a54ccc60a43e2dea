/*
 * Shows the player's social-network friends in a paged grid, lets them be ticked, and sends
 * invitations or a gift to those chosen. init() places the screen and asks for the friends; the
 * answer fills the full list, applies the shortcut flags and draws the first page. The grid always
 * draws from _list, which is a copy of either the full or the filtered list, while the chosen ids
 * are kept separately and so outlast page changes and searches. Invitations go out in groups, each
 * started by the answer to the one before, and then the choice starts over.
 */
#include "orvex/views/SocialFriendsView.h"

#include "ZiboMobileiOS.h"
#include "extensions/SocialNetwork.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ViewParts.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenProps.h"

#include <algorithm>
#include <charconv>

namespace orvex {

namespace {

constexpr std::string_view logClass = "SocialFriendsView";
constexpr double openingSlide = 20;
constexpr double itemGap = 5;
constexpr double fadeSeconds = 0.4;
constexpr double fadeSlide = 5;

void replaceFirst(std::string& text, std::string_view what, const std::string& with) {
    // Replaces one occurrence; a text without the marker, such as a translation that leaves it
    // out, stays as it is.
    if (const auto at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Characters, not bytes: a name typed in Cyrillic counts as it reads.
std::size_t characters(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: four Cyrillic letters
    // take 8 bytes, 4 of them continuations, and count as 4.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

std::string join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        // The comma goes in front of an id once something has been written, so "5" and "6" give
        // "5,6" and an empty list gives an empty string.
        out += (out.empty() ? "" : ",") + id;
    }
    return out;
}

std::shared_ptr<runtime::Clip> box(const runtime::Container& in, std::string_view path) {
    // Null both when the path leads nowhere and when the node is no clip, so callers need a single
    // test before touching frames.
    return std::dynamic_pointer_cast<runtime::Clip>(in.findPath(path));
}

} // namespace

SocialFriendsView::SocialFriendsView(app::ZiboMobileiOS* root)
    : ROOT(root) {
    _art = std::dynamic_pointer_cast<runtime::Clip>(root->createArt("SocialFriendsViewArt"));
    _art->setName("socialfriendsView");
    _art->setVisible(false);
    _art->setAlpha(0);
    // Starts 20 lower and fully transparent; the tween in init() brings it to its place and fades
    // it in.
    _art->setY(_art->y() + openingSlide);
}

SocialFriendsView::~SocialFriendsView() {
    // Page changes wait in the scheduler under this owner and would otherwise run on a destroyed
    // view. Network answers are guarded separately, through alive_.
    ROOT->runtime().scheduler().cancelAll(this);
}

std::string SocialFriendsView::lang(std::string_view key) const {
    return ROOT->lang(key);
}

std::shared_ptr<runtime::Container> SocialFriendsView::gallery() const {
    return parts::container(*_art, "container.gallery");
}

void SocialFriendsView::init(runtime::Rect rect, int mode) {
    MODE = mode;
    _deviceSize = rect;
    _art->setVisible(true);
    ROOT->createBlackBackground(*ROOT->_clipTop);
    ROOT->_clipTop->addChild(_art);
    if (auto bg = _art->childByName("bg")) {
        bg->setAlpha(0);
    }
    setPositions();
    // The goal is the absolute rect.y, so the slide ends in the same place whatever offset the
    // constructor gave the art.
    ROOT->runtime().tweens().to(_art, 1, runtime::TweenProps().alpha(1).y(rect.y));
    setLanguageTexts();
    initPanel();
}

// Five pixels free on either side, as at the top.
void SocialFriendsView::setPositions() {
    _art->setWidthKeepAspect(_deviceSize.width - _deviceSize.x);
    _art->setX(_deviceSize.x);
}

void SocialFriendsView::setLanguageTexts() {
    std::string title = lang("SOCIAL_FRIENDS_TITLE_PRIZE");
    replaceFirst(title, "000", "50");
    replaceFirst(title, "%%%", "500");
    parts::setText(*_art, "title.txt", title);
    parts::setText(*_art, "btnFBInvite.invite", lang("INVITE"));
    parts::setText(*_art, "btnFBInvite.friends", lang("FRIENDS"));
    parts::setText(*_art, "searchFriends.txt", lang("SEARCH_DOTS"));
    parts::setText(*_art, "select50.txt", lang("SELECT") + " 50");
    parts::setText(*_art, "selectAll.txt", lang("SELECT_ALL"));
    updateCounter();
}

void SocialFriendsView::initPanel() {
    if (auto close = parts::button(*_art, "btnClose")) {
        close->addListener(runtime::EventType::tap, this, &SocialFriendsView::closePanel);
    }
    if (auto first50 = parts::button(*_art, "select50")) {
        first50->addListener(runtime::EventType::tap, this, &SocialFriendsView::onSelect50);
    }
    if (auto all = parts::button(*_art, "selectAll")) {
        all->addListener(runtime::EventType::tap, this, &SocialFriendsView::onSelectAll);
    }
    if (auto search = _art->findPath("searchFriends.txt")) {
        search->addListener(runtime::EventType::focusIn, this, &SocialFriendsView::onSearchFocusIn);
        search->addListener(runtime::EventType::focusOut, this, &SocialFriendsView::onSearchFocusOut);
    }
    // Returns before the friends are known; the grid stays unfilled until onFriendsListRecieved
    // runs.
    getFriendsToInvite();
    _art->setVisible(true);
    if (auto* parent = _art->parent()) {
        parent->setVisible(true);
    }
}

void SocialFriendsView::closePanel() {
    if (auto close = _art->findPath("btnClose")) {
        close->removeListener(runtime::EventType::tap, this, &SocialFriendsView::closePanel);
    }
    destroy();
}

void SocialFriendsView::destroy() {
    // Closing goes through the root, on the same clip that init() put the background and the art
    // on.
    ROOT->removeBackground(*ROOT->_clipTop);
}

// --- the friends --------------------------------------------------------------------

void SocialFriendsView::getFriendsToInvite() {
    auto& network = ROOT->services().facebook;
    // Without a login the present list and choice stay as they are, since only an answer replaces
    // them.
    if (!network.isSessionOpen()) {
        runtime::Log::info(logClass, "getFriendsToInvite", "no open social-network login; nothing asked");
        return;
    }
    // The answer may come after the view is destroyed. The weak pointer expires together with
    // alive_, and it is tested before this is used.
    network.requestWithGraphPath(friendsPath, "GET",
                                 [this, alive = std::weak_ptr<int>(alive_)](const nlohmann::json& answer) {
                                     if (!alive.expired()) {
                                         onFriendsListRecieved(answer);
                                     }
                                 });
}

std::vector<SocialFriendsView::Friend> SocialFriendsView::readFriends(const nlohmann::json& data) {
    std::vector<Friend> out;
    std::size_t skipped = 0;
    for (const auto& entry : data) {
        const auto* id = entry.is_object() && entry.contains("id") ? &entry.at("id") : nullptr;
        // The id is the one thing a friend cannot lack: it is what gets ticked and sent. A string
        // or an integer will do, and both are kept as text. Entries without one are counted and
        // reported in a single warning.
        if (id == nullptr || !(id->is_string() || id->is_number_integer())) {
            ++skipped;
            continue;
        }
        Friend item;
        item.id = id->is_string() ? id->get<std::string>() : std::to_string(id->get<std::int64_t>());
        if (entry.contains("name") && entry.at("name").is_string()) {
            item.name = entry.at("name").get<std::string>();
        }
        // Follows picture, data, url one step at a time. The first missing or non-object step sets
        // the pointer to null, and it stays null for the rest, so the friend is kept with an empty
        // picture.
        const nlohmann::json* at = &entry;
        for (const char* key : {"picture", "data", "url"}) {
            at = at != nullptr && at->is_object() && at->contains(key) ? &at->at(key) : nullptr;
        }
        if (at != nullptr && at->is_string()) {
            item.picture = at->get<std::string>();
        }
        out.push_back(std::move(item));
    }
    if (skipped > 0) {
        runtime::Log::warn(logClass, "onFriendsListRecieved",
                           std::to_string(skipped) + " entries without an id; skipped");
    }
    return out;
}

int SocialFriendsView::pagesOf(std::size_t count) {
    // Rounds up: at 20 to a page, 41 friends give (41 + 19) / 20 = 3 pages, 40 give 2 and none
    // gives 0.
    return static_cast<int>((count + limitPerPage - 1) / limitPerPage);
}

void SocialFriendsView::onFriendsListRecieved(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
        runtime::Log::warn(logClass, "onFriendsListRecieved", "an answer without friends; the screen closes");
        destroy();
        return;
    }
    _friendsList = readFriends(answer["data"]);
    // Each answer rebuilds the choice from the shortcut flags alone, so single ticks made before
    // are dropped. The shortcut boxes rely on this: they set their flags and ask for the friends
    // again.
    _friendsToInvite.clear();
    // Select-all is tested first and so wins if both flags are set. The other shortcut takes the
    // first perDialog friends, or all of them when there are fewer.
    const std::size_t ticked = SELECT_ALL  ? _friendsList.size()
                               : SELECT_50 ? std::min(perDialog, _friendsList.size())
                                           : 0;
    for (std::size_t i = 0; i < ticked; ++i) {
        _friendsToInvite.push_back(_friendsList[i].id);
    }
    updateCounter();
    // An answer also ends a running search: the grid goes back to the full list, page 1, with the
    // placeholder in the search field.
    _list = _friendsList;
    FILTERED = false;
    _currentPage = 1;
    parts::setText(*_art, "searchFriends.txt", lang("SEARCH_DOTS"));
    _pages = pagesOf(_friendsList.size());
    goToFriends();
}

// --- the grid and its pages -------------------------------------------------------

void SocialFriendsView::goToFriends() {
    // Old items fade out rather than vanish, so they can still be in the gallery while showFriends
    // adds the new ones.
    removeItemsFromGallery(true);
    if (auto numbers = parts::container(*_art, "container.pagesmc")) {
        numbers->removeAllChildren();
    }
    for (const char* name : {"container.gallery", "container.btnPrev", "container.btnNext"}) {
        parts::setVisible(*_art, name, false);
    }
    // With a single page the arrows stay hidden and no numbers are made.
    if (_pages > 1) {
        if (auto prev = parts::button(*_art, "container.btnPrev")) {
            prev->addListener(runtime::EventType::tap, this, &SocialFriendsView::onPrevPage);
        }
        if (auto next = parts::button(*_art, "container.btnNext")) {
            next->addListener(runtime::EventType::tap, this, &SocialFriendsView::onNextPage);
        }
        addPageNumbers();
    }
    showFriends(_currentPage);
}

void SocialFriendsView::addPageNumbers() {
    auto numbers = parts::container(*_art, "container.pagesmc");
    auto next = _art->findPath("container.btnNext");
    if (!numbers || !next) {
        return;
    }
    double right = 0;
    for (int page = 1; page <= _pages; ++page) {
        auto number = ROOT->createArt("TileListPageNumber");
        if (auto holder = std::dynamic_pointer_cast<runtime::Container>(number)) {
            holder->setChildrenTappable(false);
            parts::setText(*holder, "txt", std::to_string(page));
        }
        // The handler is shared by all the numbers and learns its page from this field.
        number->setField("p", page);
        number->setX((page - 1) * (number->width() + 2));
        number->addListener(runtime::EventType::tap, this, &SocialFriendsView::onPageNumber);
        numbers->addChild(number);
        right = number->x() + number->width();
    }
    // Shifts the strip so that its right end meets the next arrow: three numbers 18 wide start at
    // 0, 20 and 40 and end at 58, so with the arrow at 300 the strip begins at 242.
    numbers->setX(next->x() - right);
}

// Leaving items slide the way the pages go and are gone when faded.
void SocialFriendsView::removeItemsFromGallery(bool forward) {
    auto grid = gallery();
    if (!grid) {
        return;
    }
    for (const auto& item : grid->children()) {
        // The item remains a child of the grid until its fade is over, so it is marked as leaving
        // and closed to taps in the meantime.
        item->setField("leaving", true);
        item->setTappable(false);
        runtime::TweenOptions options;
        // The grid is held strongly so that it exists when the fade ends, the item weakly so that
        // one already gone is simply left alone. Removal waits for this callback, after the loop
        // over the children has finished.
        options.onComplete = [grid, weak = std::weak_ptr<runtime::Node>(item)] {
            if (auto gone = weak.lock()) {
                grid->removeChild(gone);
            }
        };
        ROOT->runtime().tweens().to(
            item, fadeSeconds, runtime::TweenProps().alpha(0).byX(forward ? -fadeSlide : fadeSlide), options);
    }
}

void SocialFriendsView::showFriends(int page) {
    auto grid = gallery();
    if (!grid) {
        runtime::Log::warn(logClass, "showFriends", "the art has no gallery");
        return;
    }
    _currentPage = page;
    // Pages count from 1, list places from 0. At 20 to a page and 45 friends, page 2 covers places
    // 20 to 39 and page 3 covers 40 to 44, cut off by the list's size. An empty list draws
    // nothing.
    const auto first = static_cast<std::size_t>(std::max(0, page - 1) * limitPerPage);
    const auto end = std::min(_list.size(), static_cast<std::size_t>(page) * limitPerPage);
    for (std::size_t index = first; index < end; ++index) {
        auto item = makeItem(_list[index], index);
        const auto place = static_cast<int>(index - first);
        // The remainder gives the column and the whole-number division the row. With 4 in a row
        // and items 100 by 40, place 6 is column 2 of row 1, at x 5 + 2 * 105 = 215 and y 5 + 45 =
        // 50.
        item->setPosition(itemGap + (place % perRow) * (item->width() + itemGap),
                          itemGap + static_cast<double>(place / perRow) * (item->height() + itemGap));
        grid->addChild(item);
    }
    grid->setVisible(true);
    parts::setVisible(*_art, "container", true);
    // An arrow shows only when there is a page in its direction, so the first page has no previous
    // and the last no next.
    parts::setVisible(*_art, "container.btnPrev", _pages > 1 && page > 1);
    parts::setVisible(*_art, "container.btnNext", _pages > 1 && page < _pages);
    if (auto send = parts::button(*_art, "btnFBInvite")) {
        send->addListener(runtime::EventType::tap, this, &SocialFriendsView::prepareToSendInvitations);
    }
}

// The picture's address comes from the network: the loader confines it and logs a refusal.
std::shared_ptr<runtime::Node> SocialFriendsView::makeItem(const Friend& entry, std::size_t index) {
    auto item = std::dynamic_pointer_cast<runtime::Container>(ROOT->createArt("SocialFriendItem"));
    item->setName(entry.name);
    // The place in the whole current list, not on the page.
    item->setField("indexCollection", index);
    item->setField("id", entry.id);
    item->setField("picture", entry.picture);
    item->setChildrenTappable(false);
    // The tick is looked up by id each time an item is made, which is how a choice reappears after
    // a page change or a search.
    const bool ticked =
        std::find(_friendsToInvite.begin(), _friendsToInvite.end(), entry.id) != _friendsToInvite.end();
    if (auto check = box(*item, "checkbox")) {
        check->stopAt(ticked ? 2 : 1);
    }
    if (!entry.picture.empty()) {
        auto picture = std::make_shared<runtime::Loader>(ROOT->myLoaderContext);
        picture->setName("picture");
        if (auto mask = item->childByName("mk")) {
            picture->setMask(mask);
        }
        // Inserted at the checkbox's own place, which pushes the box one up and keeps it drawn
        // over the picture. If no place is found, the picture goes on top.
        const auto under = item->indexOf(item->childByName("checkbox").get());
        item->addChildAt(picture, under.value_or(item->children().size()));
        picture->load(entry.picture);
    }
    item->addListener(runtime::EventType::tap, this, &SocialFriendsView::showCheckBoxBehaivour);
    return item;
}

void SocialFriendsView::showPageLater(int page, bool forward) {
    // The inner max matters for an empty list: with 0 pages the upper bound would lie below the
    // lower one, which std::clamp does not allow.
    const int target = std::clamp(page, 1, std::max(1, _pages));
    removeItemsFromGallery(forward);
    // The wait gives the leaving items time before the new ones are added. Passing this as the
    // owner is what lets the destructor cancel it.
    ROOT->runtime().scheduler().callLater(
        pageWaitMs, [this, target] { showFriends(target); }, this);
}

void SocialFriendsView::onNextPage() {
    showPageLater(_currentPage + 1, true);
}

void SocialFriendsView::onPrevPage() {
    showPageLater(_currentPage - 1, false);
}

void SocialFriendsView::onPageNumber(runtime::Event& event) {
    const auto* number = event.currentTargetAs<runtime::Node>();
    if (number != nullptr) {
        // Numbers always slide forward, even towards an earlier page; a node without the field
        // leads back to the current page.
        showPageLater(number->fieldOr<int>("p", _currentPage), true);
    }
}

// --- choosing -----------------------------------------------------------------------

void SocialFriendsView::showCheckBoxBehaivour(runtime::Event& event) {
    auto* item = event.currentTargetAs<runtime::Container>();
    const auto* id = item != nullptr ? item->field<std::string>("id") : nullptr;
    auto check = item != nullptr ? box(*item, "checkbox") : nullptr;
    if (id == nullptr || !check) {
        return;
    }
    // Frame 1 is unticked and frame 2 ticked. Frame and list of ids are changed together, because
    // makeItem later restores the frame from that list.
    if (check->currentFrame() == 1) {
        check->stopAt(2);
        _friendsToInvite.push_back(*id);
    } else {
        check->stopAt(1);
        _friendsToInvite.erase(std::remove(_friendsToInvite.begin(), _friendsToInvite.end(), *id),
                               _friendsToInvite.end());
    }
    updateCounter();
}

void SocialFriendsView::updateCounter() {
    parts::setText(*_art, "btnFBInvite.friendsCounterTxt", std::to_string(_friendsToInvite.size()));
}

void SocialFriendsView::setShortcutBoxes(bool first50, bool all) {
    if (auto check = box(*_art, "select50.ch")) {
        check->stopAt(first50 ? 2 : 1);
    }
    if (auto check = box(*_art, "selectAll.ch")) {
        check->stopAt(all ? 2 : 1);
    }
    // Changes the boxes and flags but not the chosen ids; those follow when the next answer
    // arrives.
    SELECT_50 = first50;
    SELECT_ALL = all;
}

void SocialFriendsView::onSelect50() {
    const auto check = box(*_art, "select50.ch");
    const bool wasTicked = check && check->currentFrame() == 2;
    // Ticking this box clears the other, while unticking it leaves the other alone. With
    // select-all on, a tap here gives first50 true and all false.
    setShortcutBoxes(!wasTicked, wasTicked && SELECT_ALL);
    getFriendsToInvite();
}

void SocialFriendsView::onSelectAll() {
    const auto check = box(*_art, "selectAll.ch");
    const bool wasTicked = check && check->currentFrame() == 2;
    // The mirror of onSelect50: ticking select-all clears the first-50 box.
    setShortcutBoxes(wasTicked && SELECT_50, !wasTicked);
    getFriendsToInvite();
}

// --- searching ----------------------------------------------------------------------

void SocialFriendsView::onSearchFocusIn() {
    // The placeholder is ordinary text in the field, so it is recognised by comparing it with the
    // translated string.
    if (parts::text(*_art, "searchFriends.txt") == lang("SEARCH_DOTS")) {
        parts::setText(*_art, "searchFriends.txt", "");
    }
}

void SocialFriendsView::onSearchFocusOut() {
    const auto typed = parts::text(*_art, "searchFriends.txt");
    // An emptied field brings back the full list, and four or more characters start a search. One
    // to three characters, or the placeholder itself, leave the grid as it was.
    if (typed.empty()) {
        parts::setText(*_art, "searchFriends.txt", lang("SEARCH_DOTS"));
        FILTERED = false;
        _list = _friendsList;
        _currentPage = 1;
        _pages = pagesOf(_friendsList.size());
        goToFriends();
    } else if (characters(typed) > 3 && typed != lang("SEARCH_DOTS")) {
        filterFriends(typed);
    }
}

void SocialFriendsView::filterFriends(const std::string& typed) {
    FILTERED = true;
    setShortcutBoxes(false, false);
    const auto wanted = lower(typed);
    // Each search runs over the full list, so a second one does not narrow the first. Chosen ids
    // are not touched: friends hidden by the filter remain chosen and are still sent to.
    _filteredFriendsList.clear();
    std::copy_if(
        _friendsList.begin(), _friendsList.end(), std::back_inserter(_filteredFriendsList),
        [&wanted](const Friend& entry) { return lower(entry.name).find(wanted) != std::string::npos; });
    _list = _filteredFriendsList;
    _currentPage = 1;
    _pages = pagesOf(_filteredFriendsList.size());
    goToFriends();
}

// --- sending ------------------------------------------------------------------------

void SocialFriendsView::prepareToSendInvitations() {
    if (_friendsToInvite.empty()) {
        ROOT->showAlertWarning(lang("INVITATIONS_NOT_ENOUGH"), std::nullopt, lang("ATTENTION"));
        return;
    }
    // Gifts go to the server in one call, without dialogs or groups.
    if (MODE == giftMode) {
        std::vector<std::int64_t> recipients;
        for (const auto& id : _friendsToInvite) {
            std::int64_t number = 0;
            const auto* end = id.data() + id.size();
            // The whole id has to be a number that fits: for "12a" the parse stops before the end,
            // and the id is left out while the others still go.
            if (auto [at, error] = std::from_chars(id.data(), end, number);
                error == std::errc() && at == end) {
                recipients.push_back(number);
            } else {
                runtime::Log::warn(logClass, "prepareToSendInvitations",
                                   "a friend id that is no number; left out");
            }
        }
        if (ROOT->_srv) {
            ROOT->_srv->onSendItem(giftItemId, 1, 0, recipients);
        }
        return;
    }
    if (_friendsToInvite.size() <= perDialog) {
        // Marks the whole choice as handed out, so onInvitationsDone finds no further group to
        // send.
        START_INDEX = _friendsToInvite.size();
        openDialog(_friendsToInvite);
        return;
    }
    sendInvitationsByGroup(0);
}

void SocialFriendsView::sendInvitationsByGroup(std::size_t from) {
    const auto end = std::min(from + perDialog, _friendsToInvite.size());
    // Set before the dialog opens, because its answer reads it to find the next group. With 50 to
    // a dialog, 120 friends go as places 0 to 49, 50 to 99 and 100 to 119.
    START_INDEX = end;
    openDialog(std::vector<std::string>(_friendsToInvite.begin() + static_cast<std::ptrdiff_t>(from),
                                        _friendsToInvite.begin() + static_cast<std::ptrdiff_t>(end)));
}

void SocialFriendsView::openDialog(const std::vector<std::string>& ids) {
    const nlohmann::json params = {
        {"title", "Zibos Rururi"}, {"message", lang("SOCIAL_INVITATIONS_MESSAGE")}, {"to", join(ids)}};
    // The answer can arrive after the view is gone, so it is guarded by alive_ like the friends
    // request.
    ROOT->services().facebook.dialog("apprequests", params,
                                     [this, alive = std::weak_ptr<int>(alive_)](const std::string& answer) {
                                         if (!alive.expired()) {
                                             onInvitationsDone(answer);
                                         }
                                     });
}

void SocialFriendsView::onInvitationsDone(const std::string& params) {
    int sent = 0;
    // Cuts the answer at each "&" and counts the pieces that contain "to":
    // "request=1&to[0]=5&to[1]=6" gives 2. For the last piece find returns npos, min turns that
    // into the size, and begin then passes the end and stops the loop.
    for (std::size_t begin = 0; !params.empty() && begin <= params.size();) {
        const auto end = std::min(params.find('&', begin), params.size());
        if (params.substr(begin, end - begin).find("to") != std::string::npos) {
            ++sent;
        }
        begin = end + 1;
    }
    // No recipient means this dialog sent nothing; the groups still waiting are dropped and the
    // choice is cleared.
    if (sent == 0) {
        ROOT->showAlertWarning(lang("INVITATIONS_NOT_DONE"), std::nullopt, lang("ATTENTION"));
        startOver();
        return;
    }
    if (ROOT->_srv) {
        // Reported per dialog, so groups already sent stay counted if a later one is abandoned.
        ROOT->_srv->updateUserFriendsInvited(sent);
    }
    // START_INDEX is where the next group begins; once it equals the number chosen, everyone has
    // been covered.
    if (START_INDEX > 0 && START_INDEX < _friendsToInvite.size()) {
        sendInvitationsByGroup(START_INDEX);
        return;
    }
    ROOT->showAlert(lang("INVITATIONS_DONE"));
    startOver();
}

void SocialFriendsView::startOver() {
    // The flags must be cleared before the friends are asked for again, or the answer would tick
    // the same shortcut choice anew.
    setShortcutBoxes(false, false);
    START_INDEX = 0;
    getFriendsToInvite();
}

} // namespace orvex
