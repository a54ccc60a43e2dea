#pragma once

#include "runtime/display/Clip.h"

#include <memory>
#include <string>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// The row of the users and friends screens, made from the library clip of
// the same name: a nick on the left, and on the right, from the row's end
// inwards, the online icon (only while online), the level star and the points.
class ItemFriend {
public:
    struct Values {
        std::string nick;
        int level = 0;
        long long points = 0;
        bool online = false;
    };

    // A row whose background spans rowWidth; its selection mark hidden.
    static std::shared_ptr<runtime::Clip> make(const app::ZiboMobileiOS& root, double rowWidth,
                                               const Values& values);
    // The height of a fresh row, which sets how many fit on a page.
    static double height(const app::ZiboMobileiOS& root);
    // What a tap on a row does, on both screens: an idle player online is
    // challenged; a playing or offline one gets the alert that says so.
    static void onTapped(app::ZiboMobileiOS& root, const std::string& nick, bool online, bool playing);
};

} // namespace orvex
