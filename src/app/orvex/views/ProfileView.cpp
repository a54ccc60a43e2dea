#include "orvex/views/ProfileView.h"

namespace orvex {

ProfileView::ProfileView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {}

} // namespace orvex
