#include "orvex/views/HelperView.h"

namespace orvex {

HelperView::HelperView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
