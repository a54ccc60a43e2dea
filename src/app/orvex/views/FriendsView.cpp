/*
 * Runs the friends screen: it lays out the art, splits the friend list into pages of rows and
 * answers taps on buttons and rows. init shows the art on the top layer, places its parts, and
 * then works out the rows per page, builds the pages and shows one; updateListFriends repeats
 * those last three steps in the same order. Rows are built for either normal or edit mode, so a
 * mode change takes effect through a rebuild. Selected nicknames gather in SELECTED_FRIENDS until
 * they are deleted or the selection is dropped. The last handlers answer pop-ups that offer a
 * random match or a way to get friends.
 */
#include "orvex/views/FriendsView.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ItemFriend.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenProps.h"

#include <algorithm>
#include <cctype>

namespace orvex {

namespace {

constexpr std::string_view logClass = "FriendsView";
constexpr double rowSlide = 20;

// A path that leads to no text field is skipped silently, so art without one of the labels still
// works.
void setText(const runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

// Refers to the list held by SrvController's root link, so each call sees its present content.
const std::vector<MyFriendObject>& friendsList() {
    return SrvController::rootLink.LIST_FRIENDS;
}

} // namespace

FriendsView::FriendsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    // Waits off screen, faded out a little below its place, for its first opening.
    _art = std::dynamic_pointer_cast<runtime::Clip>(root->createArt("FriendsViewArt"));
    _art->setName("friendsView");
    _art->setVisible(false);
    // These are the starting values of the tween in init. Closing the screen hides the art without
    // restoring them, so a later opening starts from wherever the last tween left it.
    _art->setAlpha(0);
    _art->setY(_art->y() + rowSlide);
}

FriendsView::~FriendsView() {
    // Delayed calls capture this and name it as their owner; cancelling by owner keeps them from
    // running on a destroyed screen.
    ROOT->runtime().scheduler().cancelAll(this);
}

std::shared_ptr<runtime::Container> FriendsView::part(std::string_view name) const {
    return _art->childAs<runtime::Container>(name);
}

// Opens the screen inside the given rectangle. The order matters: setPositions sizes the buttons
// that calculateMaxItems measures, and createPageList needs the row count that comes out of it.
void FriendsView::init(runtime::Rect rect) {
    _deviceSize = rect;
    _art->setVisible(true);
    // The background goes in before the art, so that the art is drawn above it.
    ROOT->createBlackBackground(*ROOT->_clipTop);
    ROOT->_clipTop->addChild(_art);
    if (auto bg = _art->childByName("bg")) {
        bg->setWidth(rect.width);
        bg->setHeight(rect.height);
        bg->setAlpha(0);
    }
    if (auto frame = _art->childByName("frame")) {
        frame->setWidth(rect.width);
        frame->setHeight(rect.height);
    }
    _art->setX(rect.x);
    ROOT->runtime().tweens().to(_art, 1, runtime::TweenProps().alpha(1).y(rect.y));
    setPositions();
    setLanguageTexts();
    setHandlers();
    // addRow reads EDIT_MODE, so it is reset before the pages are built. PAGE_INDEX is left alone,
    // which lets showKeptPage return to the page seen last.
    EDIT_MODE = false;
    SELECTED_FRIENDS.clear();
    showEditButtons(false);
    calculateMaxItems();
    createPageList();
    showKeptPage();
}

// Sizes derive from the screen width and later parts are placed from earlier ones, so the add
// button must be sized before the others. With a width of 1000, the add button is about 333 wide
// at x 50, and the play button is 350 wide at x 615.
void FriendsView::setPositions() {
    const double w = _deviceSize.width;
    const double h = _deviceSize.height;
    const auto close = _art->childByName("btnClose");
    const auto title = _art->childByName("logoFriends");
    const auto add = _art->childByName("btnAddFriend");
    const auto edit = _art->childByName("btnEditList");
    const auto remove = _art->childByName("btnDelete");
    const auto cancel = _art->childByName("btnCancel");
    const auto playNow = _art->childByName("btnPlayNow");
    const auto left = _art->childByName("leftArrow");
    const auto right = _art->childByName("rightArrow");
    const auto counter = _art->childByName("pagesNText");
    // The parts depend on one another, so a missing one leaves the whole layout as it is in the
    // art; the remaining steps of init still run.
    if (!close || !title || !add || !edit || !remove || !cancel || !playNow || !left || !right || !counter) {
        runtime::Log::warn(logClass, "setPositions", "the art lacks a part of the screen");
        return;
    }
    close->setWidthKeepAspect(w / 10);
    close->setPosition(w - close->width(), 0);
    title->setWidthKeepAspect(w / 3);
    title->setPosition((w - title->width()) / 2, 0);
    add->setWidthKeepAspect(w / 3);
    add->setPosition(w * 0.05, title->y() + title->height());
    // These three share the add button's size. Cancel lies exactly on edit, which works because
    // showEditButtons shows one or the other.
    for (const auto& button : {edit, remove, cancel}) {
        button->setWidth(add->width());
        button->setHeight(add->height());
    }
    playNow->setWidth(1.05 * add->width());
    playNow->setHeight(1.05 * add->height());
    playNow->setPosition(w - 1.1 * playNow->width(), add->y());
    edit->setPosition(w - 1.2 * edit->width(), h - 1.5 * edit->height());
    cancel->setPosition(edit->x(), edit->y());
    remove->setPosition(add->x(), edit->y());
    for (const auto& arrow : {left, right}) {
        arrow->setWidthKeepAspect(w / 16);
        arrow->setY(edit->y() - 1.2 * arrow->height());
    }
    left->setX(0);
    right->setX(w - right->width());
    counter->setPosition((w - counter->width()) / 2, left->y() + (left->height() - counter->height()) / 2);
    // Both arrows stay hidden until showPage knows whether there are neighbouring pages.
    left->setVisible(false);
    right->setVisible(false);
}

void FriendsView::setLanguageTexts() {
    setText(*_art, "logoFriends.txt", ROOT->lang("FRIENDS"));
    setText(*_art, "btnAddFriend.txt", ROOT->lang("ADD_NEW_FRIEND"));
    setText(*_art, "btnEditList.txt", ROOT->lang("EDIT_LIST"));
    setText(*_art, "btnDelete.txt", ROOT->lang("DELETE"));
    setText(*_art, "btnCancel.txt", ROOT->lang("CANCEL"));
    setText(*_art, "btnPlayNow.txt0", ROOT->lang("PLAY_NOW"));
    setText(*_art, "btnPlayNow.txt1", ROOT->lang("RANDOM_OPPONENT"));
}

void FriendsView::setHandlers() {
    const auto hook = [this](std::string_view name, void (FriendsView::*method)()) {
        if (auto button = _art->childByName(name)) {
            // With its children out of tapping, a tap on a label or picture inside counts as a tap
            // on the button itself.
            button->setChildrenTappable(false);
            button->addListener(runtime::EventType::tap, this, method);
        }
    };
    hook("leftArrow", &FriendsView::prevPage);
    hook("rightArrow", &FriendsView::nextPage);
    hook("btnClose", &FriendsView::onBtnClose);
    hook("btnAddFriend", &FriendsView::onBtnAddFriendClick);
    hook("btnEditList", &FriendsView::onBtnEditListClick);
    hook("btnCancel", &FriendsView::onBtnCancelClick);
    hook("btnDelete", &FriendsView::onBtnDeleteClick);
    hook("btnPlayNow", &FriendsView::onBtnPlayNowClick);
    if (auto counter = _art->childByName("pagesNText")) {
        counter->setTappable(false);
        counter->setChildrenTappable(false);
    }
}

// Changes the buttons' visibility alone; callers set EDIT_MODE themselves and rebuild the rows if
// their look has to follow.
void FriendsView::showEditButtons(bool editing) {
    for (const auto* name : {"btnDelete", "btnCancel"}) {
        if (auto button = _art->childByName(name)) {
            button->setVisible(editing);
        }
    }
    if (auto edit = _art->childByName("btnEditList")) {
        edit->setVisible(!editing);
    }
}

// Works out how many rows fit between the add button and the edit button, less one row as a
// margin. For a height of 600, an add button at y 60 and both buttons 40 high, the space is 600 -
// 60 - 48 - 60 = 432; rows of 50 fit 8 times, which gives 7, subject to maxRowsPerPage.
void FriendsView::calculateMaxItems() {
    const auto add = _art->childByName("btnAddFriend");
    const auto edit = _art->childByName("btnEditList");
    const double rowHeight = ItemFriend::height(*ROOT);
    if (!add || !edit || rowHeight <= 0) {
        // One is the least value allowed here and in the clamp below, because createPageList takes
        // a remainder by MAX_ITEMS and zero would be undefined.
        MAX_ITEMS = 1;
        return;
    }
    const double space = _deviceSize.height - add->y() - 1.2 * add->height() - 1.5 * edit->height();
    const int fits = static_cast<int>(space / rowHeight) - 1;
    MAX_ITEMS = std::clamp(fits, 1, maxRowsPerPage);
}

// Rebuilds the pages from the friend list, each a hidden container that showPage can reveal. With
// MAX_ITEMS 7, 15 friends give pages of 7, 7 and 1 rows; an empty list gives no page and MAX_PAGE
// 0.
void FriendsView::createPageList() {
    auto container = part("itemsContainer");
    const auto add = _art->childByName("btnAddFriend");
    pages_.clear();
    if (!container || !add) {
        MAX_PAGE = 0;
        return;
    }
    container->removeAllChildren();
    container->setPosition(0, add->y() + 1.2 * add->height());
    std::shared_ptr<runtime::Container> page;
    double offset = 0;
    const auto& friends = friendsList();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (i % static_cast<std::size_t>(MAX_ITEMS) == 0) {
            page = std::make_shared<runtime::Container>();
            page->setName("page" + std::to_string(pages_.size()));
            page->setVisible(false);
            container->addChild(page);
            pages_.push_back(page);
            offset = 0;
        }
        addRow(*page, friends[i], static_cast<int>(i), offset);
        // The row just added is the page's last child; its real height sets where the next one
        // starts.
        offset += page->childAt(page->numChildren() - 1)->height();
    }
    MAX_PAGE = static_cast<int>(pages_.size());
}

void FriendsView::addRow(runtime::Container& page, const MyFriendObject& friendRecord, int index, double y) {
    auto row = ItemFriend::make(*ROOT, 0.9 * _deviceSize.width,
                                {friendRecord.nickname, friendRecord.level,
                                 static_cast<long long>(friendRecord.score), friendRecord.online});
    // Named by place, so a script can tap a row.
    row->setName("row" + std::to_string(index));
    // The tap handlers read the record back from "obj", so the field's name and type must match
    // the ones they ask for.
    row->setField("index", index);
    row->setField("obj", friendRecord);
    // Edit mode trades the status parts for a selection mark and moves the nickname to its right.
    // The tap handler is chosen here too, so an existing row keeps its behaviour until it is
    // rebuilt.
    if (EDIT_MODE) {
        for (const char* hidden : {"onLineIco", "levelStar", "txtPoints"}) {
            if (auto part = row->childByName(hidden)) {
                part->setVisible(false);
            }
        }
        const auto mark = row->childAs<runtime::Clip>("radioButton");
        const auto nick = row->childByName("nick");
        if (mark && nick) {
            mark->setVisible(true);
            // Frame 1 is the unselected look and frame 2 the selected one; onSelectFriend reads
            // the frame as the row's state.
            mark->stopAt(1);
            nick->setX(mark->x() + mark->width());
        }
        row->addListener(runtime::EventType::tap, this, &FriendsView::onSelectFriend);
    } else {
        row->addListener(runtime::EventType::tap, this, &FriendsView::onTapFriend);
    }
    row->setPosition((_deviceSize.width - row->width()) / 2, y);
    page.addChild(row);
}

// Makes one page visible, slides its rows in and updates the arrows and counter. Page 0 of 3 shows
// the right arrow and "1/3"; a single page or an empty list shows neither arrows nor counter.
void FriendsView::showPage(int page) {
    PAGE_INDEX = page;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(static_cast<int>(i) == page);
    }
    if (page >= 0 && page < MAX_PAGE) {
        const auto& rows = pages_[static_cast<std::size_t>(page)]->children();
        for (std::size_t j = 0; j < rows.size(); ++j) {
            // Ends a slide still running on the row, so that two tweens don't drive the same
            // properties.
            ROOT->runtime().tweens().killTweensOf(rows[j].get());
            runtime::TweenOptions options;
            // Rows enter one after another: the first at once, the third after 0.4 seconds.
            options.delaySeconds = 0.2 * static_cast<double>(j);
            ROOT->runtime().tweens().from(rows[j], 0.5,
                                          runtime::TweenProps().alpha(0).x(rows[j]->x() + rowSlide), options);
        }
    }
    const bool hasNext = page + 1 < MAX_PAGE;
    const bool hasPrev = page > 0 && page - 1 < MAX_PAGE;
    if (auto right = _art->childByName("rightArrow")) {
        right->setVisible(hasNext);
    }
    if (auto left = _art->childByName("leftArrow")) {
        left->setVisible(hasPrev);
    }
    if (auto counter = _art->childByName("pagesNText")) {
        counter->setVisible(hasNext || hasPrev);
        setText(*_art, "pagesNText.txt", std::to_string(page + 1) + "/" + std::to_string(MAX_PAGE));
    }
}

// A rebuilt list may have fewer pages than before: with index 2 kept and two pages left, page 0 is
// shown.
void FriendsView::showKeptPage() {
    showPage(PAGE_INDEX > 0 && PAGE_INDEX < MAX_PAGE ? PAGE_INDEX : 0);
}

// A hidden screen needs no refresh, because init builds the rows from the list as it is at the
// next opening.
void FriendsView::updateListFriends() {
    if (!_art->visible()) {
        return;
    }
    calculateMaxItems();
    createPageList();
    showKeptPage();
}

// Gives the friends who are online and not in a match, as copies that don't depend on the list
// staying unchanged. The result is empty when nobody qualifies.
std::vector<MyFriendObject> FriendsView::isAnyoneOnline() const {
    std::vector<MyFriendObject> out;
    std::copy_if(friendsList().begin(), friendsList().end(), std::back_inserter(out),
                 [](const MyFriendObject& f) { return f.online && !f.isPlaying; });
    return out;
}

void FriendsView::onBtnClose() {
    showEditButtons(false);
    SELECTED_FRIENDS.clear();
    EDIT_MODE = false;
    // The art is hidden but stays a child of the top layer, which is why onTopLayer tests
    // visibility as well.
    _art->setVisible(false);
    ROOT->removeBackground(*ROOT->_clipTop);
    if (auto container = part("itemsContainer")) {
        container->removeAllChildren();
    }
    pages_.clear();
    if (auto close = _art->childByName("btnClose")) {
        close->removeListener(runtime::EventType::tap, this, &FriendsView::onBtnClose);
    }
}

// Paging stops at both ends instead of wrapping round; here the last page is the limit, in
// prevPage the first.
void FriendsView::nextPage() {
    if (PAGE_INDEX + 1 < MAX_PAGE) {
        showPage(PAGE_INDEX + 1);
    }
}

void FriendsView::prevPage() {
    if (PAGE_INDEX > 0) {
        showPage(PAGE_INDEX - 1);
    }
}

// Hands the row's record on to ItemFriend, which decides what the tap leads to; a row without a
// record is ignored.
void FriendsView::onTapFriend(runtime::Event& event) {
    const auto* row = event.currentTargetAs<runtime::Node>();
    const auto* record = row ? row->field<MyFriendObject>("obj") : nullptr;
    if (record == nullptr) {
        return;
    }
    ItemFriend::onTapped(*ROOT, record->nickname, record->online, record->isPlaying);
}

// Toggles one friend. The mark's frame decides the direction, and the search by nickname keeps a
// name from entering the selection twice or being erased when it is absent.
void FriendsView::onSelectFriend(runtime::Event& event) {
    auto* row = event.currentTargetAs<runtime::Container>();
    const auto* record = row ? row->field<MyFriendObject>("obj") : nullptr;
    const auto mark = row ? row->childAs<runtime::Clip>("radioButton") : nullptr;
    if (record == nullptr || !mark) {
        return;
    }
    const auto found = std::find(SELECTED_FRIENDS.begin(), SELECTED_FRIENDS.end(), record->nickname);
    if (mark->currentFrame() == 1) {
        if (found == SELECTED_FRIENDS.end()) {
            SELECTED_FRIENDS.push_back(record->nickname);
        }
        mark->stopAt(2);
    } else {
        if (found != SELECTED_FRIENDS.end()) {
            SELECTED_FRIENDS.erase(found);
        }
        mark->stopAt(1);
    }
}

void FriendsView::onBtnEditListClick() {
    showEditButtons(true);
    // Must be set before updateListFriends, as the rebuilt rows take their look and tap handler
    // from it.
    EDIT_MODE = true;
    updateListFriends();
}

// Drops the selection and rebuilds the rows in their normal form, again with the mode changed
// before the rebuild.
void FriendsView::onBtnCancelClick() {
    SELECTED_FRIENDS.clear();
    showEditButtons(false);
    EDIT_MODE = false;
    updateListFriends();
}

// The rows keep their edit look until the list that follows the answer arrives.
void FriendsView::onBtnDeleteClick() {
    showEditButtons(false);
    EDIT_MODE = false;
    if (ROOT->_srv) {
        // The request takes the selected nicknames, so it has to come before the clear below.
        ROOT->_srv->removeFriends(SELECTED_FRIENDS);
    }
    SELECTED_FRIENDS.clear();
}

void FriendsView::onBtnAddFriendClick() {
    PopUpOptions options;
    options.prompt = ROOT->lang("ADD_NEW_FRIEND_PROMPT");
    options.background = false;
    options.buttons = std::vector<std::string>{ROOT->lang("OK")};
    // The response handler receives the button's tap event and finds the pop-up, and the typed
    // text in it, through that button.
    options.callback = [this](runtime::Event& event) { onAddFriendResponse(event); };
    ROOT->showAlertWithTextInput(ROOT->lang("ADD_NEW_FRIEND_MESSAGE"), options, ROOT->lang("ADD_NEW_FRIEND"));
}

// Reads the nickname from the pop-up that holds the tapped button, sends it in lower case and then
// removes that pop-up. Without a text field the nickname stays empty.
void FriendsView::onAddFriendResponse(runtime::Event& event) {
    const auto* button = event.currentTargetAs<runtime::Node>();
    const auto* popup = button ? button->parent() : nullptr;
    std::string nick;
    if (popup != nullptr) {
        if (auto field = std::dynamic_pointer_cast<runtime::TextField>(popup->findPath("textInput.txt"))) {
            nick = field->text();
        }
    }
    // Works byte by byte through unsigned char, since tolower is undefined for negative values;
    // "ZiBo" becomes "zibo".
    std::transform(nick.begin(), nick.end(), nick.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ROOT->_srv) {
        ROOT->_srv->addFriend(nick);
    }
    // The event yields a raw pointer while the removal takes shared ones, so the pop-up is looked
    // up among the top layer's children. The list is complete before the removal starts, so the
    // loop doesn't walk children that are changing.
    std::vector<std::shared_ptr<runtime::Node>> clips;
    for (const auto& child : ROOT->_clipTop->children()) {
        if (child.get() == popup) {
            clips.push_back(child);
        }
    }
    ROOT->onRemoveTopPopup(clips);
}

void FriendsView::onBtnPlayNowClick() {
    // Closing first takes the screen and its background away before the random match is requested.
    onBtnClose();
    ROOT->onPlayRandomOponent();
}

// Button "btn01" accepts a random opponent; another button just takes the background away.
void FriendsView::onNobodyIsOnline(runtime::Event& event) {
    ROOT->removeBackground(*ROOT->_clipTop);
    const auto* button = event.currentTargetAs<runtime::Node>();
    if (button != nullptr && button->name() == "btn01") {
        ROOT->onPlayRandomOponent();
    }
}

// Button "btn00" goes to a random match, while "btn01" asks for the friend list again and then
// retries the play step.
void FriendsView::onCantLoadFacebookFriends(runtime::Event& event) {
    ROOT->removeBackground(*ROOT->_clipTop);
    const auto* button = event.currentTargetAs<runtime::Node>();
    const auto name = button ? button->name() : std::string();
    if (name == "btn00") {
        ROOT->onPlayRandomOponent();
    } else if (name == "btn01") {
        if (ROOT->_srv) {
            ROOT->_srv->getListFriends();
        }
        // The retry runs two seconds after the request and doesn't wait for an answer. Passing
        // this as owner lets the destructor cancel it.
        ROOT->runtime().callLater(
            2000, [this] { ROOT->onPlayNowClick(); }, this);
    }
}

// The add-friend pop-up waits a second for the screen; a screen closed by then gets none.
void FriendsView::onDontHaveFriends(runtime::Event& event) {
    // The pop-up's background goes first, because init brings in one for the screen.
    ROOT->removeBackground(*ROOT->_clipTop);
    const auto* button = event.currentTargetAs<runtime::Node>();
    const auto name = button ? button->name() : std::string();
    if (name == "btn00") {
        ROOT->onPlayRandomOponent();
    } else if (name == "btn01") {
        const auto device = ROOT->deviceRect();
        init(runtime::Rect::of(5, 5, device.width - 5, device.height));
        ROOT->runtime().callLater(
            1000,
            [this] {
                if (onTopLayer()) {
                    onBtnAddFriendClick();
                }
            },
            this);
    }
}

// Both tests are needed: a closed screen is still a child of the top layer, and a visible one may
// have been taken off it.
bool FriendsView::onTopLayer() const {
    return _art->visible() && ROOT->_clipTop->indexOf(_art.get()).has_value();
}

} // namespace orvex
