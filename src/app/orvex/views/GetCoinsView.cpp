/*
 * Puts up a panel over a dark background from which the player opens an offer wall to earn coins.
 * The constructor adds the art unseen, and init then sizes it to the given rectangle, fills in the
 * texts, lays out the parts and wires the two buttons. A tap on the panel connects the shared
 * offer wall under the player's id, listens to its connection and shows the offers. The wall's own
 * events are only logged; the message about received coins comes through showOfferComplete.
 */
#include "orvex/views/GetCoinsView.h"

#include "ZiboMobileiOS.h"
#include "extensions/OfferWall.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/device/Device.h"

#include <cmath>

namespace orvex {

namespace {

constexpr const char* logClass = "GetCoinsView";
// The offer wall's own name in the server's word of a completed offer.
constexpr const char* offerWallService = "rewardo";

// A missing node is skipped, and so is one of zero width, which has no ratio to scale from.
void fitWidth(const std::shared_ptr<runtime::Node>& node, double width) {
    if (node && node->width() > 0) {
        node->setWidthKeepAspect(width);
    }
}

} // namespace

GetCoinsView::GetCoinsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    // root is used at once, so it must not be null. The background goes in before the art, which
    // is added to the same layer after it.
    ROOT->createBlackBackground(*layer_);
    art_ = ROOT->createClip("GetCoinsViewArt");
    art_->setName("getCoinsView");
    art_->setAlpha(0);
    layer_->addChild(art_);
}

GetCoinsView::~GetCoinsView() {
    // The connection belongs to the shared services, not to this view, so its listeners must go
    // before the view does, or a later event would call a destroyed object.
    ROOT->services().offerWall.connection().removeListenersOf(this);
}

void GetCoinsView::init(const runtime::Rect& rect) {
    // Stored first because layOut takes its width from here.
    deviceSize_ = rect;
    if (auto bg = art_->childByName("bg")) {
        bg->setWidth(rect.width);
        bg->setHeight(rect.height);
        bg->setAlpha(0);
    }
    art_->setPosition(rect.x, rect.y);
    art_->setAlpha(1);
    parts::setText(*art_, "titleMc.txt", ROOT->lang("GET_MORE_COINS"));
    parts::setText(*art_, "supplier.txt0", ROOT->lang("FREE_COINS"));
    parts::setText(*art_, "supplier.txt1", ROOT->lang("GET_THEM_FOR_FREE"));
    layOut();
    using runtime::EventType::tap;
    if (auto close = parts::button(*art_, "btnClose")) {
        close->addListener(tap, this, &GetCoinsView::onBtnClose);
    }
    if (auto panel = parts::button(*art_, "supplier")) {
        panel->addListener(tap, this, &GetCoinsView::onBtnEarnFreeCoins);
    }
}

// Sizes follow the screen width alone. At a width of 600 the close button is 60 wide at x 540, the
// title 200 wide at x 200 and the panel 300 wide at x 150.
void GetCoinsView::layOut() {
    const double W = deviceSize_.width;
    if (auto close = art_->childByName("btnClose")) {
        fitWidth(close, W / 10);
        close->setPosition(W - close->width(), 0);
    }
    auto title = art_->childByName("titleMc");
    fitWidth(title, W / 3);
    // Read after the title is scaled, since its height changes with its width. With y 20 and
    // height 40 the panel lands at y 100; without a title it lands at y 0.
    const double titleY = title ? title->y() : 0;
    const double titleH = title ? title->height() : 0;
    if (title) {
        title->setX((W - title->width()) / 2);
    }
    if (auto panel = art_->childByName("supplier")) {
        fitWidth(panel, W / 2);
        panel->setPosition((W - panel->width()) / 2, titleY + 2 * titleH);
    }
}

void GetCoinsView::onBtnEarnFreeCoins() {
    // Filled before use: both the MAC address option and the choice of keys below depend on it.
    if (ROOT->OS.empty()) {
        ROOT->OS = SimpleUtils::getMobileOS(ROOT->device().osName());
    }
    // Coins earned for nobody would be lost: the wall opens only for a known player.
    if (ROOT->LOCAL_ID <= 0) {
        runtime::Log::warn(logClass, "onBtnEarnFreeCoins", "the player's id is not known yet; no offer wall");
        ROOT->showAlertWarning(ROOT->lang("CANT_CONNECT"), std::nullopt, ROOT->lang("ERROR_TITLE"));
        return;
    }
    auto& wall = ROOT->services().offerWall;
    extensions::OfferWall::ConnectOptions options;
    options.userId = std::to_string(static_cast<std::int64_t>(ROOT->LOCAL_ID));
    options.logging = true;
    options.collectMacAddress = ROOT->OS != "android";
    const auto& keys = wall.settings().keysFor(ROOT->OS);
    wall.connect(keys.applicationId, keys.secretKey, options);
    wall.connection().setUserId(options.userId);
    listenToOfferWall();
    // Either condition is enough: an iOS device 1080 wide still gets 320 by 50, while an Android
    // one of that width gets 640 by 100.
    const bool small =
        ROOT->device().fullScreenWidth() < 640 || ROOT->device().osName().find("iOS") != std::string::npos;
    wall.setDisplayAdSize(small ? 320 : 640, small ? 50 : 100);
    wall.showOffers();
}

void GetCoinsView::listenToOfferWall() {
    using extensions::OfferWallEvent;
    auto& connection = ROOT->services().offerWall.connection();
    // Every type goes to the same handler, and the destructor removes them by owner, so a type
    // added here needs no removal of its own.
    for (const auto type :
         {OfferWallEvent::connectSucceeded, OfferWallEvent::connectFailed, OfferWallEvent::pointsEarned,
          OfferWallEvent::pointsAwarded, OfferWallEvent::pointsTotal, OfferWallEvent::offerWallOpened,
          OfferWallEvent::offerWallClosed, OfferWallEvent::offerWallFailed}) {
        connection.addListener(type, this, &GetCoinsView::onOfferWallEvent);
    }
}

// What the wall reports changes nothing the player sees: the server credits the coins.
void GetCoinsView::onOfferWallEvent(runtime::Event& event) {
    // An event of another class gives null here and is logged by its type alone.
    const auto* wallEvent = dynamic_cast<const extensions::OfferWallEvent*>(&event);
    const auto details = wallEvent && !wallEvent->data.empty() ? ": " + wallEvent->data : std::string();
    runtime::Log::info(logClass, "offer wall", std::string(event.type()) + details);
}

void GetCoinsView::showOfferComplete(const std::string& platform, int coins) {
    // The name must match exactly, case included.
    if (platform != offerWallService) {
        runtime::Log::info(logClass, "showOfferComplete", "not the offer wall's service; nothing shown");
        return;
    }
    ROOT->showAlertWarning(ROOT->lang("YOU_HAVE_RECEIVED") + " " + std::to_string(coins) + " " +
                               ROOT->lang("COINS"),
                           std::nullopt, ROOT->lang("CONGRATULATIONS"));
}

void GetCoinsView::onBtnClose() {
    ROOT->removeBackground(*ROOT->_clipTop);
}

} // namespace orvex
