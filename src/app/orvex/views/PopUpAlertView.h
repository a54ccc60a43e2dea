#pragma once

#include "orvex/objects/MyFriendObject.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/PopUpOptions.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// One pop-up on the top layer, never reused. Only its art clip goes on
// screen; the clip keeps this object alive, so the pop-up lasts exactly as
// long as its clip stays on the layer.
class PopUpAlertView : public BasicView {
public:
    app::ZiboMobileiOS* ROOT = nullptr;
    // The top layer; a plain pointer, since the layer holds the clip that holds this pop-up.
    runtime::Container* container = nullptr;
    runtime::Rect deviceRect;
    std::string mode = "normal";
    std::string title;
    std::string message;
    std::string prompt;
    // No value: no button list (a single OK that clears the layer without a sound).
    std::optional<std::vector<std::string>> buttons;
    PopUpOptions::Callback callback;
    // Challenge mode: the index into FRIENDS_ONLINE, or -1 when the caller named the opponent.
    int SELECTED_FRIEND = 0;
    // Challenge mode: the friends online and idle when the choice was set up.
    std::vector<MyFriendObject> FRIENDS_ONLINE;
    // Challenge mode: the chosen zone id.
    int SELECTED_SCENARIO = 0;

    // Makes the mode's art clip: "normal", "scenarioComplete" or "challenge".
    void init(runtime::Container* layer, runtime::Rect rect, std::string popupMode = "normal");
    void show();
    void showWithTextInput();
    void showAlertScenarioComplete(int scenario);
    // The challenge against the named user, or, without one, the choice of an online friend first.
    void showChallenge(const std::string& user = "");

    // The art clip while it exists.
    std::shared_ptr<runtime::Clip> mc() const { return unshown_ ? unshown_ : mc_.lock(); }

    static std::string artClassOf(const std::string& mode);

private:
    void makeButtonsWhole(runtime::Clip& clip) const;
    void labelButtons(runtime::Clip& clip);
    void labelButton(runtime::Clip& clip, const std::string& name, const std::string& label, bool callsBack);
    void hideButtons(runtime::Clip& clip, const std::vector<std::string>& names) const;
    void addToLayer(const std::shared_ptr<runtime::Clip>& clip);
    void addAndFit(const std::shared_ptr<runtime::Clip>& clip);
    void centre(runtime::Clip& clip) const;
    void onClearTop();
    void onButton(runtime::Event& event);
    // Challenge mode.
    void setUpOpponentFrame(runtime::Clip& clip);
    void setUpSettingsFrame(runtime::Clip& clip);
    void hook(runtime::Clip& clip, std::string_view name, void (PopUpAlertView::*method)());
    void showFriend(int index);
    void showSkin(std::string_view holder, const std::string& address);
    void loadZone(int zone);
    void stepValue(std::string_view field, int step, int low, int high);
    void onFriendUp();
    void onFriendDown();
    void onRandom();
    void onNext();
    void onScenarioUp();
    void onScenarioDown();
    void onCoinsUp();
    void onCoinsDown();
    void onHuntUp();
    void onHuntDown();
    void onChallengeGo();

    std::weak_ptr<runtime::Clip> mc_;
    // Holds the clip from init until the layer takes it.
    std::shared_ptr<runtime::Clip> unshown_;
};

} // namespace orvex
