#include "orvex/views/StoreView.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextField.h"

namespace orvex {

namespace {

constexpr const char* logClass = "StoreView";

std::shared_ptr<runtime::TextField> textAt(const std::shared_ptr<runtime::Container>& in,
                                           std::string_view path) {
    return in ? std::dynamic_pointer_cast<runtime::TextField>(in->findPath(path)) : nullptr;
}

} // namespace

StoreView::StoreView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    ROOT->createBlackBackground(*layer_);
    art_ = ROOT->createClip("StoreViewArt");
    art_->setName("storeView");
    art_->setAlpha(0);
    art_->setY(art_->y() + 20);
    layer_->addChild(art_);
}

void StoreView::init(const runtime::Rect& rect, int tab) {
    selectedTab_ = tab;
    art_->setPosition(rect.x, rect.y);
    if (art_->width() > 0 && art_->height() > 0) {
        art_->setWidth(rect.width);
        art_->setHeight(rect.height);
    }
    art_->setAlpha(1);
    copyLobbyCoins();
    if (!ROOT->_srv) {
        runtime::Log::warn(logClass, "init", "no controller; the catalogue is not asked for");
        return;
    }
    ROOT->_srv->getStore(catalogueStoreId);
}

void StoreView::copyLobbyCoins() {
    auto own = textAt(art_, "actualCoins.txt1");
    auto lobby = textAt(LOBBY, "userCoins.txt");
    if (!own || !lobby) {
        runtime::Log::info(logClass, "init", "no coin counter to copy; left as it is");
        return;
    }
    own->setText(lobby->text());
}

void StoreView::onBtnClose(runtime::Event* event) {
    art_->stopAt(1);
    layer_->removeAllChildren();
    if (event != nullptr && initColorSelection) {
        ROOT->ownSkin().showNoSkin();
    }
    if (skinChanged_) {
        skinChanged_ = false;
        ROOT->getYourMainSkin();
    }
    directToOneCollection = false;
}

} // namespace orvex
