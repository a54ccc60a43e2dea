#include "orvex/views/StoreView.h"

namespace orvex {

StoreView::StoreView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : _ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
