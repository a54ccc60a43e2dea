/*
 * Two static vectors hold the checklist, names in one and done flags in the other, so the whole
 * process shares one list. An entry has the same index in both, which is why setting new names
 * must also rebuild the flags in the same step.
 */
#include "orvex/controllers/LobbyController.h"

#include "runtime/core/Log.h"

namespace orvex {

void LobbyController::setFunctionsToSetLobbyAsReady(std::vector<std::string> names) {
    arrayFunctions_ = std::move(names);
    resetFunctionsDone();
}

void LobbyController::setFunctionDone(const std::string& name) {
    const int index = indexOf(name);
    if (index >= 0) {
        arrayBooleansFunctions_[static_cast<std::size_t>(index)] = true;
    }
}

void LobbyController::resetFunctionsDone() {
    arrayBooleansFunctions_.assign(arrayFunctions_.size(), false);
}

bool LobbyController::checkIfFunctionIsDone(const std::string& name) {
    const int index = indexOf(name);
    return index >= 0 && arrayBooleansFunctions_[static_cast<std::size_t>(index)];
}

std::vector<std::string> LobbyController::checkAllFunctionsToSetLobbyAsReady() {
    std::vector<std::string> pending;
    std::string joined;
    for (std::size_t i = 0; i < arrayFunctions_.size(); ++i) {
        if (!arrayBooleansFunctions_[i]) {
            // The comma test looks at pending before this name is pushed: with a, b and c listed
            // and b done, the log line reads "a,c".
            joined += (pending.empty() ? "" : ",") + arrayFunctions_[i];
            pending.push_back(arrayFunctions_[i]);
        }
    }
    runtime::Log::info("LobbyController", "checkAllFunctionsToSetLobbyAsReady", joined);
    return pending;
}

int LobbyController::indexOf(const std::string& name) {
    for (std::size_t i = 0; i < arrayFunctions_.size(); ++i) {
        if (arrayFunctions_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace orvex
