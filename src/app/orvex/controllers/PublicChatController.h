#pragma once

#include "orvex/controllers/BaseController.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {
class Container;
}

namespace orvex {

class SrvController;

// The public chat of the player's current room: the lines that arrive, kept
// as mark-up with every outside text escaped, and the player's own lines sent
// to the room. The lobby clip may carry no chat panel; the lines are kept all
// the same.
class PublicChatController : public BaseController {
public:
    static constexpr std::size_t maxLines = 50;

    explicit PublicChatController(SrvController& srvCont);

    // One received line: the sender's name and the text.
    void ponMensaje(const std::string& user, const std::string& msg);
    // Binds the panel's send and close buttons and its input field.
    void ini();
    // The panel's input text goes to the room; the field empties.
    void onSend();
    // Hides the panel and starts the lobby's unsubscribe wait again.
    void close();

    const std::deque<std::string>& history() const { return history_; }
    // The lines, oldest first, joined for the panel's mark-up field.
    std::string joinedHistory() const;

    // Character references for the five characters mark-up reads.
    static std::string escapeMarkup(std::string_view text);
    // A link to the sender that shows "name: text".
    static std::string lineOf(const std::string& user, const std::string& msg);

private:
    std::shared_ptr<runtime::Container> panel() const;
    void onInputTap();

    SrvController& cont_;
    std::deque<std::string> history_;
};

} // namespace orvex
