/*
 * Runs the reusable screen that lists lobby players in pages. A new list, whether from init or
 * actListado, goes through the same three steps: count the rows that fit, build the pages, show
 * the remembered page. The layout has to come before the counting, because the space for rows is
 * measured from the placed lobby counter. LIST_USERS, PAGE_INDEX and the last lobby count outlive
 * a close, so the next opening can rebuild the screen from them.
 */
#include "orvex/views/UsersView.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ItemFriend.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/TweenProps.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr std::string_view logClass = "UsersView";
// Added to y once, in the constructor; closing does not put it back, so a finished slide and fade
// are not repeated at later openings.
constexpr double openingSlide = 20;

} // namespace

UsersView::UsersView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    // Waits off screen, faded out a little below its place, for its first opening.
    _art = std::dynamic_pointer_cast<runtime::Clip>(root->createArt("UsersViewArt"));
    _art->setName("friendsView");
    _art->setVisible(false);
    _art->setAlpha(0);
    _art->setY(_art->y() + openingSlide);
}

// Both tests are needed: onBtnClose hides the art without taking it off the layer itself, while
// clearing the layer would leave the art marked visible.
bool UsersView::isOpen() const {
    return _art->visible() && ROOT->_clipTop->indexOf(_art.get()).has_value();
}

void UsersView::init(runtime::Rect rect) {
    // A second tap on an opener finds the screen open: nothing more to do, nothing sent twice.
    if (isOpen()) {
        return;
    }
    // Stored first, because rect() feeds the layout, the row count and the row widths below.
    _deviceSize = rect;
    _art->setVisible(true);
    ROOT->createBlackBackground(*ROOT->_clipTop);
    ROOT->_clipTop->addChild(_art);
    for (const char* name : {"bg", "frame"}) {
        if (auto part = _art->childByName(name)) {
            part->setWidth(rect.width);
            part->setHeight(rect.height);
        }
    }
    parts::setVisible(*_art, "bg", true);
    if (auto bg = _art->childByName("bg")) {
        bg->setAlpha(0);
    }
    _art->setX(rect.x);
    // x is set at once; alpha and y are what the tween moves.
    ROOT->runtime().tweens().to(_art, 1, runtime::TweenProps().alpha(1).y(rect.y));
    setPositions();
    setLanguageTexts();
    setHandlers();
    calculateMaxItems();
    createPageList();
    showPage(pages_.keptIndex(PAGE_INDEX));
    if (ROOT->_srv) {
        ROOT->_srv->sendPing();
    }
}

// A list can arrive before the first opening, when no rectangle is known yet; the stage size then
// stands in, and init builds the pages again with the real one.
runtime::Rect UsersView::rect() const {
    if (_deviceSize) {
        return *_deviceSize;
    }
    const auto& stage = ROOT->runtime().stage();
    return runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight());
}

PagedList::Controls UsersView::controls() const {
    return {_art->childByName("leftArrow"), _art->childByName("rightArrow"),
            parts::container(*_art, "pagesNText")};
}

// The page arrows sit at the foot of the list, left of play now: above the counters the
// right one would lie under the close button.
void UsersView::setPositions() {
    const double w = rect().width;
    const double h = rect().height;
    const auto close = _art->childByName("btnClose");
    const auto title = _art->childByName("logoUsers");
    const auto online = _art->childByName("zibsOnline");
    const auto lobby = _art->childByName("zibsAtLobby");
    const auto playNow = _art->childByName("btnPlayNow");
    const auto left = _art->childByName("leftArrow");
    const auto right = _art->childByName("rightArrow");
    const auto counter = _art->childByName("pagesNText");
    // All or nothing: if one part is missing, none is moved and the art keeps the positions it
    // had.
    if (!close || !title || !online || !lobby || !playNow || !left || !right || !counter) {
        runtime::Log::warn(logClass, "setPositions", "the art lacks a part of the screen");
        return;
    }
    close->setWidthKeepAspect(w / 10);
    close->setPosition(w - close->width(), 0);
    title->setWidthKeepAspect(w / 3);
    title->setPosition((w - title->width()) / 2, 0);
    for (const auto& count : {online, lobby}) {
        count->setWidthKeepAspect(w / 3);
        count->setY(title->y() + title->height());
    }
    online->setX(0);
    lobby->setX(w - lobby->width());
    // With w = 1000 the lobby counter is about 333 wide, so the button is 350 wide and runs from x
    // = 600 to 950, a twentieth of the width short of the edge.
    playNow->setWidth(1.05 * lobby->width());
    playNow->setHeight(1.05 * lobby->height());
    playNow->setPosition(w - 1.2 * lobby->width(), h - 1.5 * lobby->height());
    for (const auto& arrow : {left, right}) {
        arrow->setWidthKeepAspect(w / 16);
        arrow->setY(playNow->y() + (playNow->height() - arrow->height()) / 2);
        arrow->setVisible(false);
    }
    left->setX(0.05 * w);
    right->setX(playNow->x() - 0.05 * w - right->width());
    const double between = left->x() + left->width();
    // Centres the counter between the arrows. With w = 1000 the left arrow ends at 112.5 and the
    // right one starts at 487.5, so a counter 100 wide lands at x = 250.
    counter->setPosition(between + (right->x() - between - counter->width()) / 2,
                         left->y() + (left->height() - counter->height()) / 2);
    counter->setVisible(false);
}

void UsersView::setLanguageTexts() {
    parts::setText(*_art, "logoUsers.txt", ROOT->lang("USERS_ONLINE"));
    parts::setText(*_art, "btnPlayNow.txt0", ROOT->lang("PLAY_NOW"));
    parts::setText(*_art, "btnPlayNow.txt1", ROOT->lang("RANDOM_OPPONENT"));
    writeLobbyCount();
}

void UsersView::setHandlers() {
    // Registers object and method rather than a lambda, so that onBtnClose can name the same pair
    // to remove it; init hooks the close button again.
    const auto hook = [this](std::string_view name, void (UsersView::*method)()) {
        if (auto button = parts::button(*_art, name)) {
            button->addListener(runtime::EventType::tap, this, method);
        }
    };
    hook("leftArrow", &UsersView::prevPage);
    hook("rightArrow", &UsersView::nextPage);
    hook("btnClose", &UsersView::onBtnClose);
    hook("btnPlayNow", &UsersView::onBtnPlayNowClick);
    if (auto counter = parts::container(*_art, "pagesNText")) {
        counter->setTappable(false);
        counter->setChildrenTappable(false);
    }
}

void UsersView::calculateMaxItems() {
    const auto lobby = _art->childByName("zibsAtLobby");
    const double rowHeight = ItemFriend::height(*ROOT);
    if (!lobby || rowHeight <= 0) {
        MAX_ITEMS = 1;
        return;
    }
    // One row is held back for the controls at the foot. With height 1000, the counter at y = 100
    // and 40 high, and rows of 60, space is 840, which gives 14 - 1 = 13 rows; they end at 928,
    // above play now at 940. The lower bound of 1 also keeps the modulo in createPageList from
    // dividing by zero.
    const double space = rect().height - lobby->y() - 1.5 * lobby->height();
    MAX_ITEMS = std::clamp(static_cast<int>(space / rowHeight) - 1, 1, maxRowsPerPage);
}

void UsersView::createPageList() {
    const auto area = parts::container(*_art, "itemsContainer");
    const auto lobby = _art->childByName("zibsAtLobby");
    if (!area || !lobby) {
        MAX_PAGE = 0;
        return;
    }
    // The old rows go before new ones are added, since this runs again on every list update.
    pages_.clear(*area);
    area->setPosition(0, lobby->y() + 1.2 * lobby->height());
    const double width = rect().width;
    std::shared_ptr<runtime::Container> page;
    double offset = 0;
    for (std::size_t i = 0; i < LIST_USERS.size(); ++i) {
        // True at i = 0, so page is set before the first row is added. With 13 rows a page, 30
        // users start pages at 0, 13 and 26; an empty list makes no page.
        if (i % static_cast<std::size_t>(MAX_ITEMS) == 0) {
            page = pages_.addPage(*area);
            offset = 0;
        }
        const auto& user = LIST_USERS[i];
        auto row =
            ItemFriend::make(*ROOT, 0.9 * width, {user.nickName, user.level, user.points, user.online});
        // Named by place, so a script can tap a row.
        row->setName("row" + std::to_string(i));
        row->setField("index", static_cast<int>(i));
        // onTapFriend reads this back by the same name and type, so the two must change together.
        row->setField("obj", user);
        row->addListener(runtime::EventType::tap, this, &UsersView::onTapFriend);
        PagedList::rest(*row, (width - row->width()) / 2, offset);
        offset += row->height();
        page->addChild(row);
    }
    MAX_PAGE = pages_.count();
}

void UsersView::showPage(int page) {
    // An empty list also forgets the remembered page, so a later list starts from the first.
    if (pages_.count() == 0) {
        PagedList::hideControls(controls());
        PAGE_INDEX = 0;
        return;
    }
    pages_.show(page, ROOT->runtime().tweens(), controls());
    PAGE_INDEX = pages_.index();
}

// Does not ask whether the screen is open: the rows are rebuilt even while it is hidden.
void UsersView::actListado(const std::vector<UserLobbyObject>& users) {
    LIST_USERS = users;
    calculateMaxItems();
    createPageList();
    showPage(pages_.keptIndex(PAGE_INDEX));
}

void UsersView::actUserNumber(int users) {
    lobbyCount_ = users;
    writeLobbyCount();
}

void UsersView::writeLobbyCount() {
    // Until a first count has come, the text in the art is left alone.
    if (lobbyCount_) {
        parts::setText(*_art, "zibsAtLobby.txt",
                       std::to_string(*lobbyCount_) + " " + ROOT->lang("USERS_AT_LOBBY"));
    }
}

void UsersView::nextPage() {
    if (pages_.next(ROOT->runtime().tweens(), controls())) {
        PAGE_INDEX = pages_.index();
    }
}

void UsersView::prevPage() {
    if (pages_.prev(ROOT->runtime().tweens(), controls())) {
        PAGE_INDEX = pages_.index();
    }
}

// Drops the rows but keeps LIST_USERS and PAGE_INDEX, from which init builds the pages again.
void UsersView::onBtnClose() {
    _art->setVisible(false);
    ROOT->removeBackground(*ROOT->_clipTop);
    const int kept = PAGE_INDEX;
    if (auto area = parts::container(*_art, "itemsContainer")) {
        pages_.clear(*area);
    }
    PAGE_INDEX = kept;
    if (auto close = _art->childByName("btnClose")) {
        close->removeListener(runtime::EventType::tap, this, &UsersView::onBtnClose);
    }
}

void UsersView::onBtnPlayNowClick() {
    onBtnClose();
    ROOT->onPlayRandomOponent();
}

void UsersView::onTapFriend(runtime::Event& event) {
    // The current target is the row that holds the listener, whichever piece of it was touched;
    // without a stored user the tap is ignored.
    const auto* row = event.currentTargetAs<runtime::Node>();
    const auto* user = row ? row->field<UserLobbyObject>("obj") : nullptr;
    if (user == nullptr) {
        return;
    }
    ItemFriend::onTapped(*ROOT, user->nickName, user->online, user->imPlaying);
}

} // namespace orvex
