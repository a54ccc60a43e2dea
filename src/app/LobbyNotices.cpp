/*
 * Shows the lobby's pop-ups for level-ups, daily and extra coins, and achievements, building each
 * from a named clip and placing it in the root's top layer. Level-ups appear after a fixed delay,
 * achievements at once, and coin notices wait in a polling loop until the lobby is free. Delayed
 * work is registered with this object as owner, so that the destructor can cancel it, while button
 * listeners call back into the root to remove a pop-up.
 */
#include "LobbyNotices.h"

#include "ZiboMobileiOS.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/views/StoreView.h"
#include "orvex/views/ViewParts.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tweens.h"

#include <array>
#include <charconv>

namespace app {

namespace {

constexpr std::int64_t levelUpDelayMs = 2000;
constexpr std::int64_t windowPollMs = 250;
constexpr int days = 5;
constexpr std::array<std::uint32_t, days> dayColours{0xFF0000, 0xCC0066, 0xFF6600, 0xFFCC33, 0xFFFF00};

// A whole number written as text; 0 for anything else.
int wholeNumber(const std::vector<std::string>& texts, std::size_t index) {
    if (index >= texts.size()) {
        return 0;
    }
    const auto& text = texts[index];
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// A list shorter than expected reads as empty text, so the pop-ups can index the server's texts
// without checking lengths.
std::string entry(const std::vector<std::string>& texts, std::size_t index) {
    return index < texts.size() ? texts[index] : std::string();
}

} // namespace

LobbyNotices::LobbyNotices(ZiboMobileiOS& root)
    : root_(root) {}

LobbyNotices::~LobbyNotices() {
    root_.runtime().scheduler().cancelAll(this);
}

void LobbyNotices::onLevelUp(const orvex::LevelUpInfo& info) {
    // Only the number is copied into the delayed call, because info is a reference that may be
    // gone two seconds later.
    const int level = info.level;
    root_.runtime().callLater(
        levelUpDelayMs,
        [this, level] {
            auto popup = root_.createClip("StarsPopUp");
            popup->setName("starsPopUp");
            orvex::parts::setText(*popup, "txt0", root_.lang("LEVEL"));
            orvex::parts::setText(*popup, "txt1", root_.lang("LEVEL_UP_TXT0"));
            orvex::parts::setText(*popup, "level", std::to_string(level));
            const auto device = root_.deviceRect();
            if (popup->width() > 0) {
                popup->setWidthKeepAspect(device.width / 2);
            }
            const auto& stage = root_.runtime().stage();
            popup->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2);
            root_._clipTop->addChild(popup);
            // The listener belongs to a button inside the pop-up; a shared pointer there would
            // make the pop-up hold itself alive.
            std::weak_ptr<runtime::Clip> weak = popup;
            if (auto ok = orvex::parts::button(*popup, "btnOk")) {
                ok->addListener(runtime::EventType::tap, [this, weak](runtime::Event&) {
                    if (auto shown = weak.lock()) {
                        root_.onRemoveTopPopup({shown});
                    }
                });
            }
            root_.playSound("tada");
        },
        this);
}

// Free means no pop-up in the top layer, no login box and an island on view. The island becomes
// visible in IslandMap::showIslandZones, so a notice that comes earlier waits for the first scene.
bool LobbyNotices::lobbyFree() const {
    const auto island = root_._clipLobby->childByName("island");
    return root_._clipTop->numChildren() == 0 && !root_._loginBox->visible() && island && island->visible();
}

// The texts are captured by value and travel from one poll to the next. Even a lobby that is
// already free is first looked at after 250 ms.
void LobbyNotices::onLobbyWindow(const Texts& daily, const Texts& extra, const Texts&) {
    root_.runtime().callLater(
        windowPollMs, [this, daily, extra] { pollWindow(daily, extra); }, this);
}

// Each busy check schedules one further check, so a notice waits as long as needed. Once the lobby
// is free the chain ends: what the tutorial or the colour choice holds back at that moment is
// dropped, not postponed.
void LobbyNotices::pollWindow(const Texts& daily, const Texts& extra) {
    if (!lobbyFree()) {
        root_.runtime().callLater(
            windowPollMs, [this, daily, extra] { pollWindow(daily, extra); }, this);
        return;
    }
    // The first-colour store never hides the daily coins once it has left the
    // top layer; while it is there the lobby is not free anyway.
    const auto& store = root_.STORE;
    const bool choosingColour = store && store->initColorSelection && store->onScreen();
    if (daily && !choosingColour && !root_.TUTORIAL_MODE) {
        showDailyCoins(*daily);
    }
    // The lobby is not checked again between the two, so when both are present the extra coins are
    // added over the daily pop-up.
    if (extra && !root_.TUTORIAL_MODE) {
        showExtraCoins(*extra);
    }
}

std::shared_ptr<runtime::Clip> LobbyNotices::openCoinPopup(const std::string& className,
                                                           const std::string& name) {
    // Added before the pop-up so that the background lies beneath it.
    root_.createBlackBackground(*root_._clipTop);
    auto popup = root_.createClip(className);
    popup->setName(name);
    root_._clipTop->addChild(popup);
    const auto device = root_.deviceRect();
    if (popup->width() > 0) {
        // A device 405 wide gives a pop-up 320 wide placed at x 200. A clip without width has
        // nothing to scale from and is left alone.
        popup->setWidthKeepAspect(0.8 * (device.width - 5));
    }
    popup->setPosition((device.width - 5) / 2, (device.height - 5) / 2);
    return popup;
}

// A clip that lacks the part simply gets no listener. The action is a member function without
// arguments, so one helper wires every coin pop-up button.
void LobbyNotices::onTapOf(runtime::Clip& clip, const char* part, void (LobbyNotices::*action)()) {
    if (auto button = orvex::parts::button(clip, part)) {
        button->addListener(runtime::EventType::tap, [this, action](runtime::Event&) { (this->*action)(); });
    }
}

void LobbyNotices::clearTop() {
    root_.onRemoveTopPopup();
}

// The pop-up is removed first; in the other order the removal could strike whatever the coin click
// opens.
void LobbyNotices::openFreeCoins() {
    root_.onRemoveTopPopup();
    root_.onBtnCoinClick();
}

void LobbyNotices::showDailyCoins(const std::vector<std::string>& daily) {
    auto popup = openCoinPopup("DailyPopUp", "dailyPopUp");
    using orvex::parts::setText;
    setText(*popup, "txt0",
            root_.lang("DAILY_COINS_TXT0") + " " + entry(daily, 1) + " " + root_.lang("COINS"));
    setText(*popup, "txt1", root_.lang("DAILY_COINS_TXT1"));
    setText(*popup, "txt2", root_.lang("DAILY_COINS_TXT2"));
    // Hidden in advance, because showDays reveals the tag only when there is a next day among the
    // five.
    orvex::parts::setVisible(*popup, "tomorrow", false);
    // The second entry is the amount of coins, the third the day reached; a third entry that is no
    // number counts as day 0.
    showDays(*popup, wholeNumber(daily, 2));
    setText(*popup, "btnMoreFree.txt", root_.lang("DAILY_COINS_TXT3"));
    onTapOf(*popup, "btnMoreFree", &LobbyNotices::openFreeCoins);
    onTapOf(*popup, "btnClose", &LobbyNotices::clearTop);
    root_.playSound("tada");
}

// Days up to the one reached are tinted and later ones greyed. With 3 reached, bars 1 to 3 take
// their colours, the bright coin stands at bar 3, the "tomorrow" tag at bar 4, and 4 and 5 fade.
// With 0 all five fade and the tag goes to bar 1; with 5 no tag is shown.
void LobbyNotices::showDays(runtime::Clip& clip, int reached) {
    auto& tweens = root_.runtime().tweens();
    for (int c = 1; c <= days; ++c) {
        const auto n = std::to_string(c);
        orvex::parts::setText(clip, "day" + n, root_.lang("DAY") + " " + n + (c == days ? "..." : ""));
        const auto bar = clip.childByName("bar" + n);
        const auto coins = clip.childByName("coins" + n);
        if (c > reached) {
            for (const auto& part : {bar, coins}) {
                if (part) {
                    part->setAlpha(0.8);
                    tweens.to(part, 1, runtime::TweenProps().colorMatrix(0.1, 0.5));
                }
            }
        } else if (bar) {
            // Days count from 1 and the colours from 0. The index stays in range because the loop
            // ends at the array's own size.
            bar->setTint(dayColours[static_cast<std::size_t>(c - 1)], 0.5);
        }
        if (!bar) {
            continue;
        }
        if (c == reached) {
            if (auto coin = clip.childByName("brightCoin")) {
                coin->setPosition(bar->x() - coin->width() - 10, bar->y() - coin->height());
            }
        } else if (c == reached + 1) {
            if (auto tag = std::dynamic_pointer_cast<runtime::Container>(clip.childByName("tomorrow"))) {
                tag->setPosition(bar->x() - tag->width() + 15, bar->y() - tag->height());
                tag->setVisible(true);
                orvex::parts::setText(*tag, "txt", root_.lang("TOMORROW"));
            }
        }
    }
}

void LobbyNotices::showExtraCoins(const std::vector<std::string>& extra) {
    auto popup = openCoinPopup("CoinsPopUp", "coinsPopUp");
    using orvex::parts::setText;
    setText(*popup, "txt0", root_.lang("DAILY_COINS_TXT0"));
    setText(*popup, "coins", entry(extra, 1));
    // The first entry names the source of the coins: "video" has its own message, and anything
    // else, even an empty list, gets the daily one.
    setText(*popup, "txt1",
            root_.lang(entry(extra, 0) == "video" ? "EXTRA_COINS_VIDEO" : "DAILY_COINS_TXT1"));
    setText(*popup, "btnOk.txt", root_.lang("OK"));
    onTapOf(*popup, "btnOk", &LobbyNotices::clearTop);
    // Its close button works like the daily pop-up's: a pop-up with a dead close would trap the player.
    onTapOf(*popup, "btnClose", &LobbyNotices::clearTop);
    root_.playSound("tada");
}

void LobbyNotices::onUnreadAchievements(const std::vector<orvex::Achievement>& list) {
    const auto& stage = root_.runtime().stage();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& achievement = list[i];
        if (!achievement.achieved) {
            continue;
        }
        auto popup = root_.createClip("AchiPopUp");
        // The number is the place in the list, not a count of pop-ups: if only the first and third
        // are achieved, the names are "popup0" and "popup2".
        popup->setName("popup" + std::to_string(i));
        if (auto img = orvex::parts::container(*popup, "img")) {
            img->setScale(3);
            if (achievement.image && !achievement.image->empty()) {
                auto loader = std::make_shared<runtime::Loader>(root_.myLoaderContext);
                img->addChild(loader);
                orvex::SimpleUtils::load(loader, *achievement.image);
            }
        }
        orvex::parts::setText(*popup, "txt0", achievement.title);
        orvex::parts::setText(*popup, "points", std::to_string(achievement.points));
        popup->setScale(root_.GLOBAL_SCALE * 0.7);
        root_._clipTop->addChild(popup);
        // Half the height is taken after scaling, so the shift fits the size on screen. All
        // pop-ups share this place, and later ones cover earlier ones.
        popup->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2 - popup->height() / 2);
        std::weak_ptr<runtime::Clip> weak = popup;
        if (auto ok = orvex::parts::button(*popup, "btnOk")) {
            ok->addListener(runtime::EventType::tap, [this, weak](runtime::Event&) {
                if (auto shown = weak.lock()) {
                    // Passes its own pop-up along, since several may be stacked and the one tapped
                    // has to be the one removed.
                    root_.onRemoveTopPopup({shown});
                }
            });
        }
        root_.playSound("tada");
    }
}

} // namespace app
