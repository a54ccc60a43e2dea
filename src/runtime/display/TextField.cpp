/*
 * Edits and measures a field's UTF-8 text in whole characters, never splitting a multi-byte one.
 * Typing, appending and a new length limit all go through setText(), which cuts the text with
 * limited() and marks the node changed only if the result differs. Change events come only from
 * the two typing methods, not from text set by code.
 */
#include "runtime/display/TextField.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

bool isContinuationByte(char c) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the others counts
    // characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t countCharacters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// Byte length of the first n characters of UTF-8 text.
std::size_t prefixBytes(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            // Tested before counting, so i is where the first unwanted character starts: for "aéb"
            // and 2 characters, é fills bytes 1 and 2 and the result is 3.
            if (seen == characters) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

} // namespace

void TextField::setKind(TextKind kind) {
    kind_ = kind;
    markChanged();
}

std::string TextField::limited(std::string_view text) const {
    if (maxChars_ <= 0) {
        return std::string(text);
    }
    return std::string(text.substr(0, prefixBytes(text, static_cast<std::size_t>(maxChars_))));
}

void TextField::setText(std::string_view text) {
    std::string next = limited(text);
    if (next != text_) {
        text_ = std::move(next);
        markChanged();
    }
}

void TextField::appendText(std::string_view text) {
    setText(text_ + std::string(text));
}

std::string TextField::displayText() const {
    if (kind_ != TextKind::Password) {
        return text_;
    }
    std::string bullets;
    for (std::size_t i = 0, n = countCharacters(text_); i < n; ++i) {
        bullets += "\u2022";
    }
    return bullets;
}

void TextField::setFormat(const TextFormat& format) {
    format_ = format;
    markChanged();
}

void TextField::setTextColor(std::uint32_t rgb) {
    format_.color = rgb & 0xFFFFFF;
    markChanged();
}

void TextField::setFieldSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        Log::warn("TextField", "setFieldSize", "bad size ignored for '" + name() + "'");
        return;
    }
    fieldWidth_ = width;
    fieldHeight_ = height;
    markChanged();
}

void TextField::setMaxChars(int maxChars) {
    maxChars_ = std::max(maxChars, 0);
    // Cuts the present text to the new limit at once; this sends no change event.
    setText(text_);
}

void TextField::typeText(std::string_view typed) {
    if (!editable() || typed.empty()) {
        return;
    }
    const std::string before = text_;
    appendText(typed);
    // Typing into a field already at its limit leaves the text as it was, and listeners are not
    // told.
    if (text_ != before) {
        Event changed(EventType::change, true);
        dispatchBubbling(changed);
    }
}

void TextField::typeBackspace() {
    if (!editable() || text_.empty()) {
        return;
    }
    const std::size_t characters = countCharacters(text_);
    // The view points into text_ itself, which works because limited() copies it before setText()
    // assigns.
    setText(std::string_view(text_).substr(0, prefixBytes(text_, characters - 1)));
    Event changed(EventType::change, true);
    dispatchBubbling(changed);
}

Rect TextField::contentBounds() const {
    return Rect::of(0, 0, fieldWidth_, fieldHeight_);
}

} // namespace runtime
