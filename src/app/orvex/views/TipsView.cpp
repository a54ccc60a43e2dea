/*
 * Puts a tip clip over a black background and turns a tap on its btnUnique into a store opened on
 * one collection. The two public calls differ just in clip name and collection number; showTip
 * builds the tip, and its listener carries the number on to openStore. ROOT has to be set before
 * the first call.
 */
#include "orvex/views/TipsView.h"

#include "ZiboMobileiOS.h"
#include "orvex/views/StoreView.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"

namespace orvex {

void TipsView::showTipXmas(std::shared_ptr<runtime::Container> clip) {
    showTip(std::move(clip), "TipXmas", xmasCollection);
}

void TipsView::showTipHeroes(std::shared_ptr<runtime::Container> clip) {
    showTip(std::move(clip), "TipHeroes", heroesCollection);
}

void TipsView::showTip(std::shared_ptr<runtime::Container> clip, const std::string& className,
                       int collection) {
    // A refused call leaves shown_ false, so a later one with a layer and ROOT set can still show
    // its tip.
    if (shown_ || !clip || ROOT == nullptr) {
        return;
    }
    const auto device = ROOT->deviceRect();
    layer_ = std::move(clip);
    tip_ = ROOT->createClip(className);
    tip_->setHeightKeepAspect(device.height / 2);
    tip_->setPosition(device.width / 2, device.height / 2);
    layer_->removeAllChildren();
    ROOT->createBlackBackground(*layer_);
    layer_->addChild(tip_);
    if (auto close = parts::button(*tip_, "btnClose")) {
        close->addListener(runtime::EventType::tap, [this](runtime::Event&) { ROOT->onRemoveTopPopup(); });
    }
    if (auto go = parts::button(*tip_, "btnUnique")) {
        go->addListener(runtime::EventType::tap,
                        [this, collection](runtime::Event&) { openStore(collection); });
    }
    shown_ = true;
}

void TipsView::openStore(int collection) {
    // The tip goes first; then the store's fields are filled before init runs.
    ROOT->onRemoveTopPopup();
    auto store = std::make_shared<StoreView>(ROOT->_clipTop, ROOT);
    store->LOBBY = ROOT->_clipLobby;
    store->GAME = ROOT->clipGame;
    store->directToOneCollection = true;
    store->DIRECT_COLLECTION_ID = collection;
    ROOT->STORE = store;
    const auto device = ROOT->deviceRect();
    store->init(runtime::Rect::of(5, 5, device.width - 5, device.height));
}

} // namespace orvex
