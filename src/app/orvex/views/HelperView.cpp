/*
 * Runs the two-page help screen. The constructor puts the art in its layer unseen; init then sizes
 * it, writes the tab labels, hooks up taps and ends by choosing the first tab. Both that first
 * choice and later tab taps go through showTab, which records the tab, swaps the visible page and
 * has that page's texts written. Parts looked up by name may be missing from the art, and are then
 * skipped.
 */
#include "orvex/views/HelperView.h"

#include "ZiboMobileiOS.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/TweenProps.h"

#include <string>
#include <utility>

namespace orvex {

namespace {

// Each page's text fields and the language keys they read.
constexpr std::pair<const char*, const char*> howToPlayTexts[] = {
    {"txt1", "HELP_HTP_1"},    {"txt2a", "HELP_HTP_2_A"}, {"txt3", "HELP_HTP_3"},
    {"txt3a", "HELP_HTP_3_A"}, {"txt3b", "HELP_HTP_3_B"}, {"txt3c", "HELP_HTP_3_C"},
};
// A dotted name leads into a nested clip: "playNow.randomTxt" becomes the path
// "howToStart.playNow.randomTxt" once writePageTexts puts the page's name in front.
constexpr std::pair<const char*, const char*> howToStartTexts[] = {
    {"txtTitle", "HELP_HTS_TITLE"},
    {"txt1a", "HELP_HTS_1_A"},
    {"txt1b", "HELP_HTS_1_B"},
    {"txt1c", "HELP_HTS_1_C"},
    {"playNow.pressToTxt", "PRESS_TO"},
    {"playNow.playNowTxt", "PLAY_NOW_CHALLENGE_TXT"},
    {"playNow.randomTxt", "TO_A_FRIEND"},
};

} // namespace

// root is used at once, so it must not be null. The art is added after the background to lie in
// front of it, and stays at alpha 0 until init shows it.
HelperView::HelperView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    _art = root->createClip("HelperViewArt");
    root->createBlackBackground(*layer_);
    layer_->addChild(_art);
    _art->setY(20);
    _art->setAlpha(0);
}

void HelperView::init(runtime::Rect rect) {
    if (auto bg = _art->childByName("bg")) {
        bg->setWidth(rect.width);
        bg->setHeight(rect.height);
        bg->setAlpha(0);
    }
    if (auto frame = _art->childByName("frame")) {
        frame->setWidth(rect.width);
        frame->setHeight(rect.height);
    }
    _art->setPosition(rect.x, rect.y);
    _art->setAlpha(1);
    parts::setText(*_art, "tabs.tab0.txt", ROOT->lang("HELP_HTP_BTN"));
    parts::setText(*_art, "tabs.tab1.txt", ROOT->lang("HELP_HTS_BTN"));
    setPositions(rect);
    for (int i = 0; i < tabCount; ++i) {
        if (auto tab = parts::button(*_art, "tabs.tab" + std::to_string(i))) {
            // Both tabs share one handler, which learns from this field which of them was tapped.
            tab->setField("index", i);
            tab->addListener(runtime::EventType::tap, this, &HelperView::onTabTap);
        }
    }
    if (auto close = parts::button(*_art, "btnClose")) {
        close->addListener(runtime::EventType::tap, this, &HelperView::onBtnClose);
    }
    // Comes last: it highlights a tab, hides the other page and writes the first texts.
    showTab(0);
}

// Stacks the parts from the top down, each placed by the scaled height of the one above, so a
// width must be set before a height is read. With a width of 320 the close button is 32 wide at x
// 288; a logo 50 tall puts the tabs at y 55.
void HelperView::setPositions(const runtime::Rect& rect) {
    const double w = rect.width;
    if (auto close = _art->childByName("btnClose")) {
        close->setWidthKeepAspect(w / 10);
        close->setPosition(w - close->width(), 0);
    }
    const auto logo = _art->childByName("logoHelp");
    const auto tabs = _art->childByName("tabs");
    // The pages hang below the tabs and the tabs below the logo, so without either there is
    // nothing to measure from.
    if (!logo || !tabs) {
        return;
    }
    logo->setWidthKeepAspect(w / 3);
    logo->setPosition((w - logo->width()) / 2, 0);
    tabs->setWidthKeepAspect(w);
    tabs->setPosition(0, logo->y() + 1.1 * logo->height());
    for (const char* name : {"howToPlay", "howToStart"}) {
        if (auto page = _art->childByName(name)) {
            page->setWidthKeepAspect(w);
            page->setPosition(0, tabs->y() + tabs->height());
        }
    }
}

void HelperView::onTabTap(runtime::Event& event) {
    const auto* tab = event.currentTargetAs<runtime::Node>();
    if (const auto* index = tab ? tab->field<int>("index") : nullptr) {
        showTab(*index);
    }
}

// Expects 0 or 1: another index would show howToStart with neither tab highlighted.
void HelperView::showTab(int index) {
    tab_ = index;
    auto& tweens = ROOT->runtime().tweens();
    for (int i = 0; i < tabCount; ++i) {
        if (auto tab = _art->findPath("tabs.tab" + std::to_string(i))) {
            const bool chosen = i == index;
            tweens.to(tab, 1, runtime::TweenProps().colorMatrix(chosen ? 1 : 0.1, chosen ? 1 : 0.5));
        }
    }
    parts::setVisible(*_art, "howToPlay", index == 0);
    parts::setVisible(*_art, "howToStart", index != 0);
    writePageTexts();
}

// Reads tab_, so showTab must set it first. Only the page on show is written; the other gets its
// texts when its tab is chosen.
void HelperView::writePageTexts() {
    if (tab_ == 0) {
        for (const auto& [path, key] : howToPlayTexts) {
            parts::setText(*_art, std::string("howToPlay.") + path, ROOT->lang(key));
        }
        return;
    }
    for (const auto& [path, key] : howToStartTexts) {
        parts::setText(*_art, std::string("howToStart.") + path, ROOT->lang(key));
    }
}

void HelperView::onBtnClose() {
    ROOT->removeBackground(*ROOT->_clipTop);
}

} // namespace orvex
