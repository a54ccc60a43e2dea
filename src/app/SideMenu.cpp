/*
 * Slides the lobby and the side menu together and connects taps on their controls to handlers of
 * the root. Taps on the menu button go through the root's onOpenMenu and onCloseMenu, chosen by
 * open_, rather than straight to open and close. layout returns both the flag and the positions to
 * the closed state, so it can run again at any time, even in the middle of a slide.
 */
#include "SideMenu.h"

#include "ZiboMobileiOS.h"
#include "runtime/core/Event.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweens.h"

#include <string>
#include <utility>

namespace app {

namespace {

// One key for every handler this menu attaches: attaching again keeps one.
constexpr std::uint64_t tapTag = 1;

using Opener = void (ZiboMobileiOS::*)(runtime::Event*);

struct Entry {
    const char* name;
    Opener opener;
};

// Each name is looked up inside the menu clip by setListeners, and an entry the clip lacks is
// skipped.
constexpr Entry entries[] = {
    {"btnShop", &ZiboMobileiOS::onBtnShopClick},        {"btnCoin", &ZiboMobileiOS::onBtnCoinClick},
    {"btnThings", &ZiboMobileiOS::onBtnInventoryClick}, {"btnRanking", &ZiboMobileiOS::onBtnRankingClick},
    {"btnSetup", &ZiboMobileiOS::onBtnSetupClick},      {"btnFriends", &ZiboMobileiOS::onBtnFriendsClick},
    {"btnHelper", &ZiboMobileiOS::onBtnHelperClick},    {"btnUsers", &ZiboMobileiOS::onBtnUsersClick},
    {"btnChallenge", &ZiboMobileiOS::onPlayNowClick},
};

// The lobby's own controls, outside the menu.
constexpr Entry lobbyControls[] = {
    {"userCoins", &ZiboMobileiOS::onBtnCoinClick},
    {"userRanking", &ZiboMobileiOS::onBtnRankingClick},
    {"infoUser", &ZiboMobileiOS::onBtnProfileClick},
};

} // namespace

SideMenu::SideMenu(ZiboMobileiOS& root)
    : root_(root) {}

SideMenu::~SideMenu() = default;

void SideMenu::open() {
    root_.playSound("successChime");
    // With a width of 900 the lobby goes to -600 and the menu to 300. The menu is 600 wide after
    // layout, so it ends at the right edge.
    const double width = root_.deviceRect().width;
    // Always to the same place: a second opening leaves the lobby where the first put it.
    slide(-width * 2 / 3, width / 3);
    open_ = true;
    // Needed because layout hides the menu.
    root_._menuMobile->setVisible(true);
}

void SideMenu::close() {
    root_.playSound("success2");
    // The menu moves to just past the right edge and stays visible, so its way out can be seen.
    slide(0, root_.deviceRect().width);
    open_ = false;
}

// One duration for all three keeps the lobby, its background and the menu moving as one.
void SideMenu::slide(double lobbyX, double menuX) {
    auto& tweens = root_.runtime().tweens();
    const auto props = [](double x) { return runtime::TweenProps().x(x); };
    tweens.to(root_._clipLobby, slideSeconds, props(lobbyX));
    tweens.to(root_.clipBg, slideSeconds, props(lobbyX));
    tweens.to(root_._menuMobile, slideSeconds, props(menuX));
}

void SideMenu::setLanguage() {
    const auto label = [this](const char* entry, const std::string& text) {
        // The label is the "txt" child of the entry, such as "btnShop.txt". A missing one, or one
        // that is not a text field, is passed over.
        if (auto field = std::dynamic_pointer_cast<runtime::TextField>(
                root_._menuMobile->findPath(std::string(entry) + ".txt"))) {
            field->setText(text);
        }
    };
    label("btnShop", root_.lang("SHOP"));
    label("btnCoin", root_.lang("GET_MORE_COINS"));
    label("btnThings", root_.lang("MY_INVENTORY"));
    label("btnRanking", root_.lang("RANKING"));
    label("btnSetup", root_.lang("SETUP"));
    label("btnFriends", root_.lang("FRIENDS"));
    label("btnHelper", root_.lang("TIP_HELP"));
    label("btnUsers", root_.lang("USERS_ONLINE"));
    label("btnChallenge", root_.lang("CHALLENGE") + " " + root_.lang("TO_A_FRIEND"));
}

template <class Handler>
void SideMenu::wire(runtime::Container& clip, const char* path, Handler handler) {
    auto node = clip.findPath(path);
    if (!node) {
        return;
    }
    // The entry, not its label or icon, is the tap's target: the opener reads its background.
    node->setChildrenTappable(false);
    node->addListener(runtime::EventType::tap, runtime::ListenerKey::tagged(this, tapTag),
                      std::move(handler));
}

void SideMenu::setListeners() {
    for (const Entry& entry : entries) {
        // The member pointer is copied into the handler, which calls it on the root with the tap's
        // event, so the opener can find the entry tapped.
        const auto opener = entry.opener;
        wire(*root_._menuMobile, entry.name,
             [this, opener](runtime::Event& event) { (root_.*opener)(&event); });
    }
    for (const Entry& control : lobbyControls) {
        const auto opener = control.opener;
        wire(*root_._clipLobby, control.name,
             [this, opener](runtime::Event& event) { (root_.*opener)(&event); });
    }
}

void SideMenu::layout() {
    // A layout starts the lobby afresh: the menu closed, nothing shifted.
    auto& tweens = root_.runtime().tweens();
    for (const runtime::Node* node : {static_cast<runtime::Node*>(root_._clipLobby.get()),
                                      static_cast<runtime::Node*>(root_.clipBg.get()),
                                      static_cast<runtime::Node*>(root_._menuMobile.get())}) {
        // A slide still running would go on moving the nodes after their positions are set below.
        tweens.killTweensOf(node);
    }
    open_ = false;
    root_._clipLobby->setX(0);
    root_.clipBg->setX(0);
    const double width = root_.deviceRect().width;
    auto& menu = *root_._menuMobile;
    // With a width of 900 the menu becomes 600 wide and waits at x 900, just outside the screen.
    menu.setWidthKeepAspect(width * 2 / 3);
    menu.setPosition(width, 0);
    menu.setVisible(false);
    wire(*root_._clipLobby, "topMenu.btnMenu", [this](runtime::Event&) { onMenuButtonTap(); });
}

void SideMenu::onMenuButtonTap() {
    if (open_) {
        root_.onCloseMenu();
    } else {
        root_.onOpenMenu();
    }
}

void SideMenu::beforeOpening(runtime::Event* event, bool closesMenu) {
    if (closesMenu) {
        root_.onCloseMenu();
    }
    // An opener called without a tap has no entry to mark, but the menu has still been closed
    // above if asked.
    if (event == nullptr) {
        return;
    }
    // The current target is the entry the listener sits on, so the background dimmed is that of
    // the entry tapped.
    if (auto* entry = event->currentTargetAs<runtime::Container>()) {
        if (auto bg = entry->childByName("bg")) {
            bg->setAlpha(0.8);
        }
    }
}

} // namespace app
