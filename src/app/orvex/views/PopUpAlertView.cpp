#include "orvex/views/PopUpAlertView.h"

#include "ZiboMobileiOS.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextField.h"

namespace orvex {

namespace {

constexpr std::string_view logClass = "PopUpAlertView";

const std::vector<std::string> labelledButtons = {"btnUnique", "btn00",  "btn01",
                                                  "btn000",    "btn001", "btn002"};

void setText(runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

} // namespace

std::string PopUpAlertView::artClassOf(const std::string& mode) {
    return mode == "scenarioComplete" ? "ScenarioCompletePopup" : "NormalAlert";
}

void PopUpAlertView::init(runtime::Container* layer, runtime::Rect rect, std::string popupMode) {
    container = layer;
    deviceRect = rect;
    mode = std::move(popupMode);
    auto clip = ROOT->createClip(artClassOf(mode));
    // The clip is what the layer holds; it keeps this pop-up alive for as long as it is there.
    clip->setField("popUp", std::static_pointer_cast<PopUpAlertView>(shared_from_this()));
    mc_ = clip;
    unshown_ = clip;
    if (mode == "normal") {
        if (auto input = clip->childByName("textInput")) {
            input->setVisible(false);
        }
        makeButtonsWhole(*clip);
    }
    if (auto close = clip->childByName("btnClose")) {
        close->setChildrenTappable(false);
    }
}

void PopUpAlertView::makeButtonsWhole(runtime::Clip& clip) const {
    for (const auto& name : labelledButtons) {
        if (auto button = clip.childByName(name)) {
            button->setChildrenTappable(false);
        }
    }
}

void PopUpAlertView::showWithTextInput() {
    if (auto clip = mc(); clip) {
        if (auto input = clip->childByName("textInput")) {
            input->setVisible(true);
        }
    }
    show();
}

void PopUpAlertView::show() {
    auto clip = mc();
    if (!clip || container == nullptr) {
        runtime::Log::warn(logClass, "show", "not initialised, nothing shown");
        return;
    }
    setText(*clip, "title", title);
    setText(*clip, "txt", message);
    labelButtons(*clip);
    addAndFit(clip);
    if (auto close = clip->childByName("btnClose")) {
        close->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
    clip->setName("alert");
    centre(*clip);
}

void PopUpAlertView::labelButtons(runtime::Clip& clip) {
    if (!buttons) {
        hideButtons(clip, {"btn00", "btn01", "btn000", "btn001", "btn002"});
        labelButton(clip, "btnUnique", ROOT->lang("OK"), false);
        return;
    }
    const auto& labels = *buttons;
    if (labels.size() >= 3) {
        hideButtons(clip, {"btnUnique", "btn00", "btn01"});
        labelButton(clip, "btn000", labels[0], true);
        labelButton(clip, "btn001", labels[1], true);
        labelButton(clip, "btn002", labels[2], true);
    } else if (labels.size() == 2) {
        hideButtons(clip, {"btnUnique", "btn000", "btn001", "btn002"});
        labelButton(clip, "btn00", labels[0], true);
        labelButton(clip, "btn01", labels[1], true);
    } else {
        hideButtons(clip, {"btn00", "btn01", "btn000", "btn001", "btn002"});
        labelButton(clip, "btnUnique", labels.empty() ? ROOT->lang("OK") : labels[0], true);
    }
}

void PopUpAlertView::labelButton(runtime::Clip& clip, const std::string& name, const std::string& label,
                                 bool callsBack) {
    auto button = std::dynamic_pointer_cast<runtime::Container>(clip.childByName(name));
    if (!button) {
        runtime::Log::warn(logClass, "show", "the art has no " + name);
        return;
    }
    button->setVisible(true);
    setText(*button, "txt", label);
    if (callsBack) {
        button->addListener(runtime::EventType::tap, this, &PopUpAlertView::onButton);
    } else {
        button->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
}

void PopUpAlertView::hideButtons(runtime::Clip& clip, const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        if (auto button = clip.childByName(name)) {
            button->setVisible(false);
        }
    }
}

void PopUpAlertView::addToLayer(const std::shared_ptr<runtime::Clip>& clip) {
    container->addChild(clip);
    // From now on the layer holds the clip, and the clip this pop-up.
    unshown_.reset();
}

void PopUpAlertView::addAndFit(const std::shared_ptr<runtime::Clip>& clip) {
    addToLayer(clip);
    const double width = clip->width();
    if (width > 0) {
        clip->setWidthKeepAspect(0.8 * deviceRect.width);
    }
}

void PopUpAlertView::centre(runtime::Clip& clip) const {
    clip.setPosition(deviceRect.width / 2, deviceRect.height / 2);
}

void PopUpAlertView::showAlertScenarioComplete(int scenario) {
    auto clip = mc();
    if (!clip || container == nullptr) {
        runtime::Log::warn(logClass, "showAlertScenarioComplete", "not initialised, nothing shown");
        return;
    }
    addToLayer(clip);
    setText(*clip, "oldZone.circle.txt", std::to_string(scenario));
    setText(*clip, "newZone.circle.txt", std::to_string(scenario + 1));
    setText(*clip, "title", title);
    if (clip->width() > 0) {
        clip->setWidthKeepAspect(0.8 * deviceRect.width);
    }
    labelButton(*clip, "btnUnique", ROOT->lang("OK"), false);
    if (auto close = clip->childByName("btnClose")) {
        close->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
    ROOT->playSound("success2");
    centre(*clip);
}

void PopUpAlertView::onClearTop() {
    if (container != nullptr) {
        ROOT->removeBackground(*container);
    }
}

void PopUpAlertView::onButton(runtime::Event& event) {
    if (callback) {
        // The callback may clear the layer and so end this pop-up; keep it alive until it returns.
        auto self = shared_from_this();
        auto call = callback;
        call(event);
    }
}

} // namespace orvex
