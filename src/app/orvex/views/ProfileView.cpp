/*
 * Fills the profile screen: the player's figures, a pie of games won, the equipped skin and pages
 * of achievements. The constructor puts the art on the layer unseen, and init lays it out before
 * writing values, because the bars, the pie and the skin take their sizes from parts already in
 * place. The figures come from the shared user record and the skin from the equipped items. The
 * achievements come in separately through onAllAchievements, which can run again and then rebuilds
 * the pages. Leaving the screen means clearing the top layer.
 */
#include "orvex/views/ProfileView.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ItemPicture.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/tween/TweenProps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace orvex {

namespace {

constexpr std::string_view logClass = "ProfileView";
constexpr std::uint32_t pieOutline = 0x3E2600;
constexpr std::uint32_t pieWon = 0x007C0E;
constexpr std::uint32_t pieRest = 0xFFCC66;
constexpr double notAchievedAlpha = 0.6;

runtime::BevelFilter pieBevel() {
    runtime::BevelFilter bevel;
    bevel.distance = 5;
    bevel.angle = 45;
    bevel.highlightAlpha = 0.3;
    bevel.shadowAlpha = 0.3;
    bevel.blurX = 5;
    bevel.blurY = 5;
    bevel.strength = 5;
    return bevel;
}

// A wedge from the centre out along `from`, through every whole degree up to `to`, and back.
void wedge(runtime::Shape& pie, double cx, double cy, double radius, double from, double to,
           std::uint32_t fill) {
    // Angles are in degrees from three o'clock and run clockwise, as y grows downwards.
    const auto at = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        pie.lineTo(cx + radius * std::cos(a), cy + radius * std::sin(a));
    };
    pie.beginFill(fill);
    pie.moveTo(cx, cy);
    at(from);
    // Whole degrees make the rim look round, and the points at from and to add the exact ends: a
    // wedge from 5 to 187.5 passes 5, 6 and so on to 187, then ends at 187.5.
    for (double d = std::floor(from); d <= to; ++d) {
        at(d);
    }
    at(to);
    pie.lineTo(cx, cy);
    pie.endFill();
}

double bottom(const runtime::Node& node) {
    return node.y() + node.height();
}

} // namespace

ProfileView::ProfileView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    _art = root->createClip("ProfileViewArt");
    // The backdrop is added before the art so that it lies behind it. The parameter has been moved
    // from by now, so the member is used.
    root->createBlackBackground(*layer_);
    layer_->addChild(_art);
    _art->setY(20);
    _art->setAlpha(0);
}

void ProfileView::init(runtime::Rect rect, const std::string&) {
    rect_ = rect;
    if (auto frame = _art->childByName("frame")) {
        frame->setWidth(rect.width);
        frame->setHeight(rect.height);
    }
    _art->setPosition(rect.x, rect.y);
    _art->setAlpha(1);
    // There are no pages until the achievements arrive, so there is nothing to turn to yet.
    PagedList::hideControls(controls());
    setPositions();
    setLanguageTexts();
    if (ROOT->_srv) {
        ROOT->_srv->getCompletedAchievements();
        ROOT->_srv->getUnreadAchievements();
    }
    // This must follow setPositions, since the widths of the bars and the size of the pie are
    // worked out from the parts as laid out there.
    writeValues();
    setHandlers();
}

PagedList::Controls ProfileView::controls() const {
    // This screen has no page counter; PagedList accepts a null one.
    return {_art->childByName("leftArrow"), _art->childByName("rightArrow"), nullptr};
}

void ProfileView::setPositions() {
    const double w = rect_.width;
    const auto part = [this](const char* name) { return _art->childByName(name); };
    const auto close = part("btnClose"), logo = part("logoProfile"), avatar = part("avatarClip");
    const auto pointsLabel = part("pointsLabel"), points = part("btnPoints"), ranking = part("btnRanking");
    const auto played = part("gamesPlayed"), won = part("gamesWon"), percent = part("gamesPercentLabel");
    const auto pie = part("pie"), bgPoints = part("bgPoints"), achLabel = part("achievementsLabel");
    const auto achievements = part("btnAchievements"), bgAch = part("bgAchievements");
    const auto left = part("leftArrow"), right = part("rightArrow"), coins = part("btnCoins");
    const auto credits = part("btnCredits"), bag = part("btnBag"), items = part("itemsContainer");
    for (const auto& node :
         {close,    logo,     avatar,       pointsLabel, points, ranking, played, won,     percent, pie,
          bgPoints, achLabel, achievements, bgAch,       left,   right,   coins,  credits, bag,     items}) {
        // The layout is all or nothing. If one part is missing the art keeps its own arrangement,
        // since most positions below depend on parts placed earlier.
        if (!node) {
            runtime::Log::warn(logClass, "setPositions", "the art lacks a part of the screen");
            return;
        }
    }
    // The order of the steps matters: keeping the aspect changes the height along with the width,
    // and later parts are stacked on those heights. On a screen 400 wide the close button is 50 by
    // 50 at x = 350.
    close->setWidth(w / 8);
    close->setHeight(w / 8);
    close->setX(w - close->width());
    logo->setWidthKeepAspect(w / 3);
    logo->setX((w - logo->width()) / 2);
    avatar->setHeightKeepAspect(logo->height());
    pointsLabel->setWidthKeepAspect(w / 3);
    pointsLabel->setY(logo->height());
    points->setWidthKeepAspect(w / 3);
    points->setY(bottom(*pointsLabel));
    ranking->setWidthKeepAspect(w / 3);
    // Ranking, played and won share an x near the right edge and reach to the left from it, which
    // is why the percentage below takes played's x less its width as that row's left end.
    ranking->setPosition(w - w / 20, points->y());
    played->setWidthKeepAspect(w / 2);
    played->setPosition(ranking->x(), bottom(*ranking));
    // Both measures are copied, so the two rows match even if their art has different proportions.
    won->setWidth(played->width());
    won->setHeight(played->height());
    won->setPosition(ranking->x(), bottom(*played));
    // Between the pie and the games, where the pie drawn at its size leaves room.
    percent->setWidthKeepAspect(points->width() / 2);
    // This repeats drawPie's measures: a centre at half the label's width and a radius of a third
    // of it. A label 120 wide puts the pie's right edge at 100. Change both places together.
    const double pieRight = pointsLabel->width() * (0.5 + 1.0 / 3);
    percent->setPosition((pieRight + played->x() - played->width() - percent->width()) / 2, won->y());
    pie->setY(played->y());
    bgPoints->setY(pointsLabel->y());
    bgPoints->setWidth(w);
    // The panel covers the label, the points and 2.4 rows of games. drawPie takes the two upper
    // parts off again and puts the pie's centre halfway down the rest.
    bgPoints->setHeight(pointsLabel->height() + points->height() + 2.4 * played->height());
    achLabel->setWidthKeepAspect(w / 3);
    achLabel->setY(bottom(*bgPoints));
    achievements->setWidthKeepAspect(w / 3);
    achievements->setY(achLabel->y() + 1.2 * achLabel->height());
    bgAch->setWidth(w);
    bgAch->setHeight(0.9 * bgPoints->height());
    bgAch->setY(achLabel->y());
    left->setWidthKeepAspect(w / 16);
    left->setPosition(left->width() + 5, bottom(*achievements) + left->height());
    right->setWidthKeepAspect(w / 16);
    right->setPosition(w - right->width() - 5, bottom(*achievements));
    coins->setWidthKeepAspect(w / 3);
    coins->setY(bottom(*bgAch));
    credits->setWidthKeepAspect(w / 3);
    credits->setY(bottom(*coins));
    bag->setWidthKeepAspect(w / 3);
    bag->setPosition(w - bag->width(), bottom(*bgAch));
    items->setPosition(left->x() + left->width(), bottom(*achievements));
}

void ProfileView::setLanguageTexts() {
    parts::setText(*_art, "pointsLabel.txt", ROOT->lang("TUT_F9_TXT2"));
    // In the two games rows txt0 holds the caption and txt1 the number, which writeValues fills
    // in.
    parts::setText(*_art, "gamesPlayed.txt0", ROOT->lang("GAMES_PLAYED"));
    parts::setText(*_art, "gamesWon.txt0", ROOT->lang("GAMES_WON"));
    parts::setText(*_art, "achievementsLabel.txt", ROOT->lang("TUT_F9_TXT3"));
    parts::setText(*_art, "btnBag.txt", ROOT->lang("MY_INVENTORY"));
}

std::string ProfileView::winPercent(int won, int played) {
    // The factor 100.0 makes the division a floating one, and no games played gives 0 instead of a
    // division by zero.
    const double value = played == 0 ? 0.0 : won * 100.0 / played;
    char out[32];
    // to_chars writes the shortest text that reads back as the same double: 1 of 2 gives "50", and
    // 1 of 3 gives "33.333333333333336". That form fits the 32 characters, and the length comes
    // from the end pointer, as no terminator is written.
    const auto end = std::to_chars(out, out + sizeof out, value).ptr;
    return std::string(out, end);
}

void ProfileView::writeValues() {
    if (const auto& equipped = ROOT->ownSkin().EQUIPPED) {
        showYourSkin(*equipped);
    }
    const auto& user = SrvController::rootLink.USER_OBJECT;
    if (!user) {
        runtime::Log::info(logClass, "writeValues", "no user record yet; the art's values stay");
        return;
    }
    // The first entry is the number achieved and the second the number there are; a missing entry
    // counts as 0.
    const int achieved = user->achievements.size() > 0 ? user->achievements[0] : 0;
    const int inAll = user->achievements.size() > 1 ? user->achievements[1] : 0;
    parts::setText(*_art, "btnPoints.txtStars", std::to_string(user->level));
    parts::setText(*_art, "btnPoints.txtPoints", std::to_string(user->points));
    parts::setText(*_art, "btnRanking.txt", std::to_string(user->rk));
    parts::setText(*_art, "gamesPlayed.txt1", std::to_string(user->gp));
    parts::setText(*_art, "gamesWon.txt1", std::to_string(user->gw));
    parts::setText(*_art, "btnAchievements.txt", std::to_string(achieved) + "/" + std::to_string(inAll));
    // The name is the player's own, but still set as plain text.
    parts::setText(*_art, "logoProfile.txt", user->name);
    parts::setText(*_art, "btnCoins.txt", std::to_string(user->coins));
    parts::setText(*_art, "btnCredits.txt", std::to_string(user->credits));
    const auto bar = [this](const char* fill, const char* full, double share) {
        const auto fillNode = _art->findPath(fill);
        const auto fullNode = _art->findPath(full);
        if (fillNode && fullNode) {
            // The share is clamped so that a value out of range cannot draw the bar past its
            // background or give it a negative width.
            fillNode->setWidth(fullNode->width() * std::clamp(share, 0.0, 1.0));
        }
    };
    bar("btnPoints.tillNowPoints", "btnPoints.pointsBg", user->percent / 100.0);
    // Whole-number division drops the fraction, so 7 of 9 fills the bar to 0.77. With no
    // achievements the bar is empty.
    const int share = inAll == 0 ? 0 : achieved * 100 / inAll;
    bar("btnAchievements.tillNowAchievements", "btnAchievements.achievementsBg", share / 100.0);
    parts::setText(*_art, "gamesPercentLabel.txt", winPercent(user->gw, user->gp));
    drawPie(user->gw, user->gp);
}

void ProfileView::drawPie(int won, int played) {
    const auto holder = parts::container(*_art, "pie");
    const auto label = _art->childByName("pointsLabel");
    const auto points = _art->childByName("btnPoints");
    const auto bgPoints = _art->childByName("bgPoints");
    if (!holder || !label || !points || !bgPoints) {
        return;
    }
    // A redraw replaces the old pie instead of laying a new one over it.
    holder->removeAllChildren();
    auto pie = std::make_shared<runtime::Shape>();
    const double cx = label->width() / 2;
    const double cy = (bgPoints->height() - points->height() - label->height()) / 2;
    const double radius = label->width() / 3;
    // The cast comes before the division, which would otherwise cut the share down to 0 or 1: 30
    // of 80 games gives 135 degrees.
    const double angle = played == 0 ? 0 : static_cast<double>(won) / played * 360;
    pie->lineStyle(2, pieOutline);
    // The won part starts at 5 degrees and the rest ends at 365, the same direction, so together
    // they close the circle. With no wins the first wedge is a sliver between 5 and 0, and the
    // second, drawn later over 0 to 365, covers it.
    wedge(*pie, cx, cy, radius, 5, angle, pieWon);
    wedge(*pie, cx, cy, radius, angle, 365, pieRest);
    pie->setFilters({pieBevel()});
    holder->addChild(pie);
}

void ProfileView::showYourSkin(const std::vector<app::EquippedItem>& list) {
    if (list.empty()) {
        return;
    }
    // The first item stands in when the list has no skin; if it has several, the last one is
    // shown.
    auto chosen = list.front();
    for (const auto& entry : list) {
        if (entry.kind() == "skin") {
            chosen = entry;
        }
    }
    const auto holder = parts::container(*_art, "avatarClip.myImg");
    const auto avatar = _art->childByName("avatarClip");
    if (!holder || !avatar) {
        return;
    }
    holder->removeAllChildren();
    ItemPicture::Options options;
    // The avatar's width includes its scale, but the picture lies inside it and is scaled again,
    // so the scale is divided out: 120 wide at scale 2 gives 54. The lower bound prevents a
    // division by zero.
    options.width = 0.9 * avatar->width() / std::max(avatar->scaleX(), 1e-9);
    options.placeholder = false;
    ItemPicture::show(*ROOT, holder, chosen.storeGraphic, options);
}

void ProfileView::setHandlers() {
    const auto hook = [this](const char* name, auto handler) {
        if (auto button = parts::button(*_art, name)) {
            // The handlers hold a plain pointer to this view, so the view has to exist for as long
            // as its buttons can be tapped.
            button->addListener(runtime::EventType::tap, handler);
        }
    };
    hook("leftArrow", [this](runtime::Event&) { prevPage(); });
    hook("rightArrow", [this](runtime::Event&) { nextPage(); });
    hook("btnClose", [this](runtime::Event&) { onBtnClose(); });
    hook("btnRanking", [this](runtime::Event&) { closeAndThen(&app::ZiboMobileiOS::onBtnRankingClick); });
    hook("btnCoins", [this](runtime::Event&) { closeAndThen(&app::ZiboMobileiOS::onBtnCoinClick); });
    hook("btnCredits", [this](runtime::Event&) { closeAndThen(&app::ZiboMobileiOS::onBtnCoinClick); });
    hook("btnBag", [this](runtime::Event&) { closeAndThen(&app::ZiboMobileiOS::onBtnInventoryClick); });
}

void ProfileView::onAllAchievements(const std::vector<Achievement>& list) {
    ACHIEVEMENTS = list;
    const auto area = parts::container(*_art, "itemsContainer");
    if (!area) {
        return;
    }
    // The index is read before clear sets it to 0, so that a rebuild can return to the page the
    // player was on.
    const int before = pages_.index();
    pages_.clear(*area);
    PagedList::hideControls(controls());
    const auto bgAch = _art->childByName("bgAchievements");
    const auto button = _art->childByName("btnAchievements");
    const auto label = _art->childByName("achievementsLabel");
    // With an empty list the area stays empty and the arrows stay hidden.
    if (list.empty() || !bgAch || !button || !label) {
        return;
    }
    const double band = bgAch->height() - button->height() - label->height();
    // The sample is built for its proportions and is not put on the screen.
    const auto sample = ROOT->createArt("AchievementItem");
    if (band <= 0 || sample->height() <= 0) {
        runtime::Log::warn(logClass, "onAllAchievements", "no room for the achievements");
        return;
    }
    // Items take 0.85 of the free height, but the count uses the wider 0.95 and then leaves out
    // one more place. With a band of 100, a square sample and a screen 400 wide, the widths are 85
    // and 95, four fit, and a page gets three, at x = 0, 90 and 180. A narrow screen still gets
    // one.
    const double itemWidth = sample->width() * 0.85 * band / sample->height();
    const double probeWidth = sample->width() * 0.95 * band / sample->height();
    MAX_ITEMS = std::max(1, static_cast<int>(rect_.width / probeWidth) - 1);
    std::shared_ptr<runtime::Container> page;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto onPage = static_cast<int>(i % static_cast<std::size_t>(MAX_ITEMS));
        // A new page starts at each multiple of MAX_ITEMS: seven achievements at three a page make
        // pages of 3, 3 and 1.
        if (onPage == 0) {
            page = pages_.addPage(*area);
        }
        addAchievement(*page, list[i], onPage * (itemWidth + 5), 0.85 * band);
    }
    // The pages are shown once they are filled, since show sets up the slide for the elements it
    // finds on the page.
    pages_.show(pages_.keptIndex(before), ROOT->runtime().tweens(), controls());
}

void ProfileView::addAchievement(runtime::Container& page, const Achievement& achievement, double x,
                                 double height) {
    auto item = ROOT->createClip("AchievementItem");
    item->setChildrenTappable(false);
    item->setHeightKeepAspect(height);
    // Titles come from the server: plain text.
    parts::setText(*item, "title", achievement.title);
    // The item carries its own copy of the achievement, from which onTapAchievement takes the
    // text, so the tap needs no index into the list.
    item->setField("obj", achievement);
    const auto title = item->childByName("title");
    const auto img = parts::container(*item, "img");
    if (achievement.image && title && img) {
        // The picture's place is over the middle of the title, halfway down the space above it,
        // and its height is limited to 0.9 of that space.
        img->setPosition(title->x() + title->width() / 2, title->y() / 2);
        ItemPicture::Options options;
        options.width = 0.75 * title->width();
        options.height = 0.9 * title->y();
        options.placeholder = false;
        options.folder = "assets/achievements/";
        ItemPicture::show(*ROOT, img, *achievement.image, options);
    }
    if (!achievement.achieved) {
        ROOT->runtime().tweens().to(item, 0.5, runtime::TweenProps().colorMatrix(0.1, 0.5));
    }
    item->addListener(runtime::EventType::tap, this, &ProfileView::onTapAchievement);
    // The opacity is handed over as a rest value because show starts the element at 0 and fades it
    // to this: 1 when achieved, 0.6 when not.
    PagedList::rest(*item, x, 0, achievement.achieved ? 1 : notAchievedAlpha);
    page.addChild(item);
}

void ProfileView::nextPage() {
    pages_.next(ROOT->runtime().tweens(), controls());
}

void ProfileView::prevPage() {
    pages_.prev(ROOT->runtime().tweens(), controls());
}

void ProfileView::onTapAchievement(runtime::Event& event) {
    const auto* item = event.currentTargetAs<runtime::Node>();
    const auto* achievement = item ? item->field<Achievement>("obj") : nullptr;
    if (achievement == nullptr) {
        return;
    }
    PopUpOptions options;
    // An alert without a callback clears the whole top layer, which would close the profile too;
    // this one removes just the alert.
    options.callback = [this](runtime::Event&) { onCloseAchievement(); };
    ROOT->showAlertWarning(achievement->desc, options, achievement->title);
}

// Only the pop-up and its backdrop go; the profile stays open beneath them.
void ProfileView::onCloseAchievement() {
    // The nodes are gathered first and removed afterwards, so the list of children does not change
    // while it is being walked.
    std::vector<std::shared_ptr<runtime::Node>> clips;
    for (const auto& child : ROOT->_clipTop->children()) {
        if (child->name() == "alert" || child->name() == "alertSquare") {
            clips.push_back(child);
        }
    }
    ROOT->onRemoveTopPopup(clips);
}

void ProfileView::closeAndThen(void (app::ZiboMobileiOS::*opener)(runtime::Event*)) {
    // The profile closes before the next screen opens, since closing clears the top layer and
    // would take away anything newly put there. The opener gets a null event, as no tap is passed
    // on.
    onBtnClose();
    (ROOT->*opener)(nullptr);
}

void ProfileView::onBtnClose() {
    ROOT->removeBackground(*ROOT->_clipTop);
}

} // namespace orvex
