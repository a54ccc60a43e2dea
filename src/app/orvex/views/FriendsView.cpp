#include "orvex/views/FriendsView.h"

#include "ZiboMobileiOS.h"

namespace orvex {

FriendsView::FriendsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    // Waits off screen, faded out a little below its place, for its first opening.
    _art = std::dynamic_pointer_cast<runtime::Clip>(root->createArt("FriendsViewArt"));
    _art->setName("friendsView");
    _art->setVisible(false);
    _art->setAlpha(0);
    _art->setY(_art->y() + 20);
}

} // namespace orvex
