/*
 * Builds a player's row, measures its height and answers a tap on it. The caller supplies the
 * player's state both to make and to onTapped, as nothing is kept here between calls.
 */
#include "orvex/views/ItemFriend.h"

#include "ZiboMobileiOS.h"
#include "orvex/views/ViewParts.h"

namespace orvex {

std::shared_ptr<runtime::Clip> ItemFriend::make(const app::ZiboMobileiOS& root, double rowWidth,
                                                const Values& values) {
    auto row = root.createClip("ItemFriend");
    row->setChildrenTappable(false);
    const auto bg = row->childByName("bg");
    if (bg) {
        bg->setWidth(rowWidth);
    }
    // Nicks come from other players: set as plain text, never as mark-up.
    parts::setText(*row, "nick", values.nick);
    parts::setText(*row, "levelStar.txt", std::to_string(values.level));
    parts::setText(*row, "txtPoints", std::to_string(values.points));
    parts::setVisible(*row, "radioButton", false);
    // The left edge of what is already placed, moving inwards. In a 300-wide row from x 0, an icon
    // of 20 goes to 280, a star of 30 to 250 and points of 60 to 190; offline, the star takes the
    // icon's place at 270.
    double right = bg ? bg->x() + bg->width() : row->width();
    if (auto icon = row->childByName("onLineIco")) {
        icon->setVisible(values.online);
        if (values.online) {
            icon->setX(right - icon->width());
            right = icon->x();
        }
    }
    for (const char* name : {"levelStar", "txtPoints"}) {
        if (auto part = row->childByName(name)) {
            part->setX(right - part->width());
            right = part->x();
        }
    }
    return row;
}

// Creates the art just to measure it, so a caller with many rows should keep the result.
double ItemFriend::height(const app::ZiboMobileiOS& root) {
    return root.createArt("ItemFriend")->height();
}

void ItemFriend::onTapped(app::ZiboMobileiOS& root, const std::string& nick, bool online, bool playing) {
    if (online && !playing) {
        // Playing is tested before offline, so a player marked as both gets the playing alert.
        root.showAlertChallenge(nick);
    } else if (playing) {
        root.showAlertWarning(root.lang("USER_IS_PLAYING"), std::nullopt, root.lang("ERROR_TITLE"));
    } else {
        root.showAlertWarning(root.lang("FRIEND_NOT_ONLINE_MSG"), std::nullopt,
                              root.lang("FRIEND_NOT_ONLINE"));
    }
}

} // namespace orvex
