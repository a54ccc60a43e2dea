#pragma once

#include <string_view>

// Event names are plain strings so that any module can add its own (a
// loader's completion, a connection's answer) beside these.
namespace runtime::EventType {

inline constexpr std::string_view tap = "tap";
inline constexpr std::string_view press = "press";
inline constexpr std::string_view release = "release";
inline constexpr std::string_view move = "move";
inline constexpr std::string_view over = "over";
inline constexpr std::string_view out = "out";
inline constexpr std::string_view keyDown = "keyDown";
inline constexpr std::string_view focusIn = "focusIn";
inline constexpr std::string_view focusOut = "focusOut";
inline constexpr std::string_view enterFrame = "enterFrame";
inline constexpr std::string_view addedToStage = "addedToStage";
inline constexpr std::string_view removedFromStage = "removedFromStage";
inline constexpr std::string_view change = "change";
inline constexpr std::string_view complete = "complete";
inline constexpr std::string_view resize = "resize";
inline constexpr std::string_view activate = "activate";
inline constexpr std::string_view deactivate = "deactivate";
inline constexpr std::string_view exiting = "exiting";
inline constexpr std::string_view timer = "timer";
inline constexpr std::string_view timerComplete = "timerComplete";

} // namespace runtime::EventType

namespace runtime::KeyCode {

// The platform's code for the Android back key; the desktop host sends it for Escape.
inline constexpr int back = 0x1000016;
inline constexpr int backspace = 8;
inline constexpr int enter = 13;

} // namespace runtime::KeyCode
