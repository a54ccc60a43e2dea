#include "orvex/views/GetCoinsView.h"

namespace orvex {

GetCoinsView::GetCoinsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
