#include "orvex/views/GameView.h"

#include "runtime/core/Log.h"

namespace orvex {

GameView::GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect>)
    : layer_(std::move(layer)) {
    _art = std::make_shared<runtime::Clip>();
    _art->setName("gameView");
    _art->setField<std::string>("className", "GameViewArt");
    layer_->addChild(_art);
}

void GameView::onFlagClick() {
    runtime::Log::info("GameView", "onFlagClick", "the give-up question comes with the match");
}

} // namespace orvex
