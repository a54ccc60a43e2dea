#pragma once

#include "runtime/display/Node.h"
#include "runtime/display/TextFormat.h"

#include <string>
#include <string_view>

namespace runtime {

enum class TextKind { Plain, Input, Password };

// A box of text of a set size (the renderer lays the text out inside it).
// Input and password fields take focus on a tap and receive typed text; a
// password field's text never reaches drawing or dumps: those use displayText().
class TextField : public Node {
public:
    TextField() = default;
    explicit TextField(TextKind kind)
        : kind_(kind) {}

    TextKind kind() const { return kind_; }
    void setKind(TextKind kind);
    bool editable() const { return kind_ != TextKind::Plain; }

    // The real text, for the app's own logic.
    const std::string& text() const { return text_; }
    // Cut to maxChars (whole characters) when set.
    void setText(std::string_view text);
    void appendText(std::string_view text);
    // What may be drawn or shown: bullets in place of a password's characters.
    std::string displayText() const;

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);
    void setTextColor(std::uint32_t rgb);

    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    void setFieldSize(double width, double height);

    // 0: no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int maxChars);

    // Typing from the focused-field route: appends within maxChars, removes the
    // last character on backspace, and tells listeners with a change event.
    void typeText(std::string_view typed);
    void typeBackspace();

    Rect contentBounds() const override;

private:
    std::string limited(std::string_view text) const;

    TextKind kind_ = TextKind::Plain;
    std::string text_;
    TextFormat format_;
    double fieldWidth_ = 100;
    double fieldHeight_ = 20;
    int maxChars_ = 0;
};

} // namespace runtime
