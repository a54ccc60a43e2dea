/*
 * Shows the player's own skin or colour in the lobby panel and on the map marker. An inventory
 * answer is filtered to wearable items, one of them is chosen and kept in MY_SKIN_OBJ, and its
 * graphic is loaded into the panel; the marker later loads the same record, so showYourSkin must
 * have run first. When a load completes, empty content gets a picture made from the class named
 * after the file, while content that holds a Piece is recoloured by that name. An inventory with
 * nothing wearable opens the store's colour selection instead.
 */
#include "OwnSkin.h"

#include "IslandMap.h"
#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/views/StoreView.h"
#include "runtime/art/AssetPath.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

namespace app {

namespace {

constexpr std::string_view logClass = "OwnSkin";
// Scales for a recoloured Piece, in the lobby panel and on the map marker; pictures made from a
// class do not use them.
constexpr double panelColourScale = 0.9;
constexpr double markerColourScale = 0.75;

bool wearable(const EquippedItem& item) {
    return item.kind() == "skin" || item.kind() == "color";
}

} // namespace

// The file name without folder and extension: "items/skins/fox.swf" gives "fox". A dot before the
// last slash belongs to a folder and is ignored, so "items.v2/grey" gives "grey". The result
// doubles as a class name and as a colour name, so graphics must be named accordingly.
std::string EquippedItem::baseName() const {
    const auto slash = storeGraphic.rfind('/');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = storeGraphic.rfind('.');
    const auto end = dot == std::string::npos || dot < start ? storeGraphic.size() : dot;
    return storeGraphic.substr(start, end - start);
}

OwnSkin::OwnSkin(ZiboMobileiOS& root)
    : root_(root) {}

OwnSkin::~OwnSkin() = default;

void OwnSkin::onInventoryEquippedRecieved(const std::vector<EquippedItem>& entries) {
    std::vector<EquippedItem> kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept), wearable);
    // With nothing wearable, EQUIPPED, MY_SKIN_OBJ and ownPieceShown keep their earlier values.
    if (kept.empty()) {
        showChooseYourColorPanel();
        return;
    }
    ownPieceShown = true;
    showYourSkin(kept);
    EQUIPPED = kept;
}

void OwnSkin::showYourSkin(const std::vector<EquippedItem>& entries) {
    if (entries.empty()) {
        return;
    }
    // A skin wins over a colour, and the last skin over earlier ones: red, fox, blue gives fox if
    // fox is the skin. With colours alone the first entry stays.
    auto chosen = entries.front();
    for (const auto& entry : entries) {
        if (entry.kind() == "skin") {
            chosen = entry;
        }
    }
    MY_SKIN_OBJ = chosen;
    if (auto myImg = root_._clipLobby->findPath("infoUser.mySkin.myImg")) {
        auto holder = std::static_pointer_cast<runtime::Container>(myImg);
        // Clears the earlier picture, so a change of skin does not stack a second one on it.
        holder->removeAllChildren();
        holder->setField("record", chosen);
        if (auto loader = loaderFor(chosen, *holder, false)) {
            // The listener holds the loader weakly, because a strong pointer stored in the
            // loader's own listener would keep it alive for good. The record is copied, so a later
            // choice cannot change what this load shows.
            loader->addListener(runtime::EventType::complete,
                                [this, weak = std::weak_ptr(loader), chosen](runtime::Event&) {
                                    if (auto done = weak.lock()) {
                                        onPanelGraphic(done, chosen);
                                    }
                                });
        }
    }
    auto& island = root_.islandMap();
    // The island may have held back its zone listeners until the player's piece was known. The
    // record is enough for that; the graphic may still be loading.
    if (island.waitsForOwnPiece) {
        island.addListenersToIslandZones();
    }
}

void OwnSkin::showNoSkin() {
    ownPieceShown = true;
    EquippedItem grey;
    // A made-up colour record takes the same path as a real one. Its address starts with
    // itemsFolder because loaderFor refuses other places, and EQUIPPED is left alone.
    grey.types = {"color"};
    grey.desc = "noSkin";
    grey.storeGraphic = std::string(itemsFolder) + "grey";
    showYourSkin({grey});
}

std::shared_ptr<runtime::Loader> OwnSkin::loaderFor(const EquippedItem& item, runtime::Container& into,
                                                    bool fresh) {
    // The address comes from the server: it may name an item graphic and nothing else.
    if (!runtime::AssetPath::isWithin(item.storeGraphic, itemsFolder)) {
        runtime::Log::warn(logClass, "loaderFor",
                           "not an item graphic: " + item.storeGraphic + "; not loaded");
        return nullptr;
    }
    // The nesting is into, then img, then the loader. onPanelGraphic climbs these two parents to
    // find the panel's holder, so an extra level here would break its fit.
    auto img = std::make_shared<runtime::Container>();
    img->setName("img");
    img->setField("baseName", item.baseName());
    auto loader = std::make_shared<runtime::Loader>(root_.myLoaderContext);
    img->addChild(loader);
    into.addChild(img);
    // The time in milliseconds makes the address new on each load, as in "fox.swf?1700000000000",
    // so a copy cached under the plain address is not matched. The record keeps the plain address,
    // and baseName is unaffected.
    const auto address =
        fresh ? item.storeGraphic + "?" + std::to_string(root_.runtime().clock().nowMs()) : item.storeGraphic;
    loader->load(address);
    return loader;
}

void OwnSkin::onPanelGraphic(const std::shared_ptr<runtime::Loader>& loader, const EquippedItem& item) {
    auto content = std::dynamic_pointer_cast<runtime::Container>(loader->content());
    if (!content) {
        return;
    }
    if (content->numChildren() == 0) {
        auto picture = loader->createClass(item.baseName());
        content->addChild(picture);
        auto* img = loader->parent();
        auto* myImg = img ? img->parent() : nullptr;
        // Without a width to fit to, the picture keeps its own size instead of being scaled to
        // nothing.
        if (myImg != nullptr && myImg->width() > 0) {
            picture->setWidthKeepAspect(myImg->width());
        }
        return;
    }
    if (auto piece = std::dynamic_pointer_cast<Piece>(content->childAt(0))) {
        piece->setPosition(0, 0);
        piece->setScale(panelColourScale);
        piece->setFaceColor(orvex::SimpleUtils::getColorFromString(item.baseName()));
        // The eyes and the changing expression are stopped before the piece is cached as a bitmap,
        // since caching suits a face that stays still.
        piece->desactivateEyes();
        piece->desactivateRandomExpression();
        piece->setCacheAsBitmap(true);
    }
}

void OwnSkin::showYourSkinOnMap(runtime::Container& marker) {
    if (!MY_SKIN_OBJ) {
        return;
    }
    // A copy, because MY_SKIN_OBJ may be replaced before the graphic arrives. The listener keeps
    // its own copy too, and the pointer it passes on is valid for the length of that call.
    const auto entry = *MY_SKIN_OBJ;
    if (auto skinContainer = marker.childAs<runtime::Container>("skinContainer")) {
        auto holder = std::make_shared<runtime::Container>();
        holder->setField("record", entry);
        skinContainer->addChild(holder);
        if (auto loader = loaderFor(entry, *holder, true)) {
            loader->addListener(runtime::EventType::complete,
                                [this, weak = std::weak_ptr(loader), entry](runtime::Event&) {
                                    if (auto done = weak.lock()) {
                                        onLoadSkinCompleteToAnimate(done, entry.baseName(), &entry);
                                    }
                                });
        }
    }
    addTapToPlayArrow(marker);
}

void OwnSkin::onLoadSkinCompleteToAnimate(const std::shared_ptr<runtime::Loader>& loader,
                                          const std::string& baseName, const EquippedItem* record) {
    auto content = std::dynamic_pointer_cast<runtime::Container>(loader->content());
    if (!content) {
        return;
    }
    // Here the class from the file becomes the skin of a new Piece with live eyes, unlike the
    // panel, which shows the bare picture.
    if (content->numChildren() == 0) {
        auto piece = std::dynamic_pointer_cast<Piece>(root_.myLoaderContext.library.create("Piece"));
        if (!piece) {
            return;
        }
        piece->activateEyes();
        piece->buildSkin(loader->createClass(baseName));
        content->addChild(piece);
        return;
    }
    auto piece = std::dynamic_pointer_cast<Piece>(content->childAt(0));
    // Only a colour record repaints the Piece; a skin file that brings its own content stays as it
    // was loaded.
    if (piece && record != nullptr && record->kind() == "color") {
        piece->setPosition(0, 0);
        piece->setScale(markerColourScale);
        piece->setFaceColor(orvex::SimpleUtils::getColorFromString(baseName));
    }
}

void OwnSkin::addTapToPlayArrow(runtime::Container& marker) {
    auto tipContainer = marker.childAs<runtime::Container>("tipContainer");
    if (!tipContainer) {
        return;
    }
    // The side follows the tip container's x: 40 takes the right arrow, 0 or -40 the left.
    auto arrow = root_.createClip(tipContainer->x() > 0 ? "TapToPlayArrowRight" : "TapToPlayArrowLeft");
    if (auto txt = std::dynamic_pointer_cast<runtime::TextField>(arrow->findPath("txt"))) {
        txt->setText(root_.lang("TAP_TO_PLAY"));
    }
    tipContainer->addChild(arrow);
    runtime::TweenOptions options;
    // Repeat -1 with yoyo swings the arrow 20 units out and back without end.
    options.repeat = -1;
    options.yoyo = true;
    root_.runtime().tweens().to(arrow, 1, runtime::TweenProps().byX(20), options);
}

void OwnSkin::showChooseYourColorPanel() {
    auto& top = *root_._clipTop;
    if (top.childByName("storeView")) {
        runtime::Log::info(logClass, "showChooseYourColorPanel", "the store is open already");
        return;
    }
    // Counted before init so that the views it adds can be told apart from those already open. The
    // sum further down relies on init appending its views and removing none.
    const auto alreadyOpen = top.numChildren();
    root_.STORE = std::make_shared<orvex::StoreView>(root_._clipTop, &root_);
    root_.STORE->LOBBY = root_._clipLobby;
    root_.STORE->GAME = root_.clipGame;
    root_.STORE->directToOneCollection = true;
    root_.STORE->initColorSelection = true;
    const auto device = root_.deviceRect();
    root_.STORE->init(runtime::Rect::of(5, 5, device.width - 5, device.height - 5), 1);
    // An alert or a screen that was open stays on top, where its buttons
    // still take taps; the colours wait beneath it.
    const auto added = top.numChildren() - alreadyOpen;
    for (std::size_t i = 0; i < added; ++i) {
        // Moves the new views to the bottom in their own order. With A and B open and S and T
        // added, the list goes from A B S T to S A B T, then S T A B; the source index stays right
        // because each move shifts the older views up by one.
        top.setChildIndex(top.childAt(alreadyOpen + i).get(), i);
    }
}

} // namespace app
