#include "orvex/views/InventoryView.h"

namespace orvex {

InventoryView::InventoryView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
