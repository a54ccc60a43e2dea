/*
 * Puts a settings clip on the root's top layer and turns taps on it into sound flags, stored
 * settings and the log-out question. Opening builds the clip, fills its texts, sets the switch
 * frames from the root's flags and then wires the taps. From then on a switch's frame is what its
 * handler reads to learn whether it is on. The clip is held weakly here, so this class does not
 * keep it alive.
 */
#include "orvex/views/SetupPanel.h"

#include "ZiboMobileiOS.h"
#include "runtime/core/EventType.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"

namespace orvex {

namespace {

void setText(runtime::Container& clip, std::string_view name, const std::string& text) {
    if (auto field = clip.childAs<runtime::TextField>(name)) {
        field->setText(text);
    }
}

} // namespace

SetupPanel::SetupPanel(app::ZiboMobileiOS& root)
    : root_(root) {}

SetupPanel::~SetupPanel() {
    // The listeners point at this panel, so a clip that outlives it must lose them; if the clip is
    // already gone there is nothing to undo.
    if (auto art = art_.lock()) {
        for (const auto& child : art->children()) {
            child->removeListenersOf(this);
        }
    }
}

void SetupPanel::open() {
    auto& top = *root_._clipTop;
    root_.createBlackBackground(top);
    auto art = root_.createClip("SetupView");
    art->setName("setupView");
    top.addChild(art);
    art_ = art;
    root_.playSound("buttonTap");
    setTexts(*art);
    for (const auto* name : {"musicSlider", "effectsSlider"}) {
        auto slider = art->childAs<runtime::Clip>(name);
        if (!slider) {
            continue;
        }
        // The starting frame has to agree with the flag, because the tap handlers look at the
        // frame and not at the flag.
        const bool on = std::string_view(name) == "musicSlider" ? root_.MUSIC_ON : root_.EFFECTS_ON;
        slider->stopAt(on ? switchOn : switchOff);
    }
    wire(*art);
    const auto device = root_.deviceSize.value_or(runtime::Rect::of(0, 0, 0, 0));
    if (art->width() > 0) {
        art->setWidthKeepAspect(device.width / 2);
    }
    // Measured after the scaling and in the parent's space. Subtracting bounds.x allows for art
    // that is not drawn from its own origin: on a device 1000 wide, a clip 500 wide whose bounds
    // begin at 20 moves by 250 - 20 = 230, and its left edge lands on 250.
    const auto bounds = art->boundsIn(&top);
    art->setPosition(art->x() + (device.width - bounds.width) / 2 - bounds.x,
                     art->y() + (device.height - bounds.height) / 2 - bounds.y);
}

void SetupPanel::setTexts(runtime::Clip& art) const {
    setText(art, "title", root_.lang("SETUP"));
    setText(art, "musicTxt", root_.lang("MUSIC"));
    setText(art, "effectsTxt", root_.lang("EFFECTS"));
    setText(art, "loginTxt", root_.lang("LOG_OUT"));
}

void SetupPanel::wire(runtime::Clip& art) {
    using runtime::EventType::tap;
    if (auto music = art.childByName("musicSlider")) {
        music->setChildrenTappable(false);
        music->addListener(tap, this, &SetupPanel::onMusicSliderClick);
    }
    if (auto effects = art.childByName("effectsSlider")) {
        effects->setChildrenTappable(false);
        effects->addListener(tap, this, &SetupPanel::onEffectsSliderClick);
    }
    if (auto login = art.childByName("loginSlider")) {
        login->setChildrenTappable(false);
        login->addListener(tap, this, &SetupPanel::onLoginSliderClick);
    }
    if (auto close = art.childByName("btnClose")) {
        close->setChildrenTappable(false);
        close->addListener(tap, this, &SetupPanel::onClose);
    }
}

void SetupPanel::onClose() {
    root_.removeBackground(*root_._clipTop);
}

void SetupPanel::onMusicSliderClick(runtime::Event& event) {
    auto* slider = event.currentTargetAs<runtime::Clip>();
    if (slider == nullptr) {
        return;
    }
    // A tap counts at the two resting frames, 1 and 6; while the switch is between them neither
    // branch matches and nothing changes.
    if (slider->currentFrame() == switchOn) {
        slider->play();
        root_.playSound("608418desconexion");
        root_.MUSIC_ON = false;
        root_.SO->set("musicOn", false);
        root_.MUSIC_CHANNEL.stop();
    } else if (slider->currentFrame() == switchOff) {
        slider->play();
        root_.playSound("success1");
        root_.MUSIC_ON = true;
        root_.SO->set("musicOn", true);
        root_.getRandomBackgroundMusic();
    }
}

void SetupPanel::onEffectsSliderClick(runtime::Event& event) {
    auto* slider = event.currentTargetAs<runtime::Clip>();
    if (slider == nullptr) {
        return;
    }
    if (slider->currentFrame() == switchOn) {
        slider->play();
        // Heard while the effects are still on.
        root_.playSound("608418desconexion");
        root_.EFFECTS_ON = false;
        root_.SO->set("effectsOn", false);
    } else if (slider->currentFrame() == switchOff) {
        slider->play();
        // Raised before the sound, so that the confirmation is played with the effects already on.
        root_.EFFECTS_ON = true;
        root_.playSound("success2");
        root_.SO->set("effectsOn", true);
    }
}

void SetupPanel::onLoginSliderClick() {
    PopUpOptions options;
    options.myType = "yesno";
    // The callback holds the bare pointer, so the panel must still exist when the question is
    // answered.
    options.callback = [this](runtime::Event& event) { onLoginSliderResponse(event); };
    root_.showAlertWarning(root_.lang("LOG_OUT_QUESTION"), options, root_.lang("LOG_OUT"));
}

void SetupPanel::onLoginSliderResponse(runtime::Event& event) {
    const auto* button = event.currentTargetAs<runtime::Node>();
    // Logging out needs the button named btn01; another button, or no button at all, counts as a
    // no.
    if (button == nullptr || button->name() != "btn01") {
        root_.removeBackground(*root_._clipTop);
        return;
    }
    root_.onRemoveTopPopup();
    root_.showLoginBoxAfterLogOut();
}

} // namespace orvex
