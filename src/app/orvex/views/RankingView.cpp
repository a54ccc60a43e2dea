#include "orvex/views/RankingView.h"

#include "ZiboMobileiOS.h"

namespace orvex {

// Its art is made when the screen first opens.
RankingView::RankingView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
