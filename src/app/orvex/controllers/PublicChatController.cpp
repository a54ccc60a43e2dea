/*
 * Keeps the latest lines of the room chat as escaped mark-up and, when the lobby art has a panel
 * for it, connects that panel's controls. Received text passes through lineOf into a bounded
 * history that joinedHistory reads out; typed text goes the other way, unescaped, through the
 * controller to the room. The panel is looked up afresh at each use, so ini has to run once the
 * lobby art is in place, while receiving lines needs no panel.
 */
#include "orvex/controllers/PublicChatController.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace orvex {

namespace {

constexpr const char* logClass = "PublicChatController";

} // namespace

PublicChatController::PublicChatController(SrvController& srvCont)
    : cont_(srvCont) {}

std::string PublicChatController::escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The quote cases matter because lineOf puts the name inside a single-quoted href; the
        // apostrophe in O'Neil would otherwise end the attribute after the O.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PublicChatController::lineOf(const std::string& user, const std::string& msg) {
    const std::string name = escapeMarkup(user);
    return "<a href='event:" + name + "'>" + name + ": " + escapeMarkup(msg) + "</a>";
}

void PublicChatController::ponMensaje(const std::string& user, const std::string& msg) {
    history_.push_back(lineOf(user, msg));
    // Runs after the push, so the 51st line drops the oldest and the count returns to 50.
    if (history_.size() > maxLines) {
        history_.pop_front();
    }
}

std::string PublicChatController::joinedHistory() const {
    std::string joined;
    for (const auto& line : history_) {
        if (!joined.empty()) {
            joined += "<br>";
        }
        joined += line;
    }
    return joined;
}

std::shared_ptr<runtime::Container> PublicChatController::panel() const {
    // A null result is an ordinary answer here; each caller tests it before use.
    if (cont_.ROOT == nullptr || !cont_.ROOT->_clipLobby) {
        return nullptr;
    }
    return cont_.ROOT->_clipLobby->childAs<runtime::Container>("panelChat");
}

// The lobby clip carries no chat panel unless its art adds one; the lines
// are collected either way.
void PublicChatController::ini() {
    const auto chatPanel = panel();
    const auto controls = chatPanel ? chatPanel->childAs<runtime::Container>("Chat") : nullptr;
    if (!controls) {
        runtime::Log::info(logClass, "ini", "no chat panel; nothing bound");
        return;
    }
    using runtime::EventType::tap;
    if (auto send = controls->childByName("btnSend")) {
        send->addListener(tap, this, &PublicChatController::onSend);
    }
    for (const char* name : {"btnCloseChat", "btnReturnGame"}) {
        if (auto button = controls->childByName(name)) {
            button->addListener(tap, this, &PublicChatController::close);
        }
    }
    if (auto input = controls->childByName("inputChat")) {
        input->addListener(tap, this, &PublicChatController::onInputTap);
    }
    if (auto thumb = controls->childByName("thumb")) {
        thumb->setVisible(false);
    }
}

// A tap is what gives the field its focus.
void PublicChatController::onInputTap() {
    if (const auto chatPanel = panel()) {
        if (auto input =
                std::dynamic_pointer_cast<runtime::TextField>(chatPanel->findPath("Chat.inputChat"))) {
            input->setText("");
        }
    }
}

void PublicChatController::onSend() {
    const auto chatPanel = panel();
    const auto input =
        chatPanel ? std::dynamic_pointer_cast<runtime::TextField>(chatPanel->findPath("Chat.inputChat"))
                  : nullptr;
    if (!input) {
        runtime::Log::warn(logClass, "onSend", "no chat input; nothing sent");
        return;
    }
    // Read before the next line empties the field. Escaping is left to lineOf, when a line is
    // received.
    cont_.miMensajePublico(input->text());
    input->setText("");
}

void PublicChatController::close() {
    if (const auto chatPanel = panel()) {
        chatPanel->setVisible(false);
    }
    // Reset comes before start so that closing again during the wait counts the full delay anew.
    cont_.TIMER_UNSUSCRIBE_LOBBY->reset();
    cont_.TIMER_UNSUSCRIBE_LOBBY->start();
}

} // namespace orvex
