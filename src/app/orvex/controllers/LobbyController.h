#pragma once

#include "orvex/controllers/BaseController.h"

#include <string>
#include <vector>

namespace orvex {

// The lobby-ready checklist: the handlers whose answers build the lobby after
// a login, and which of them have run. The lobby is ready when none is
// pending. Until a list is set the checklist is empty: marks are ignored and
// nothing reads as done or pending.
class LobbyController : public BaseController {
public:
    // Keeps the names, none done.
    static void setFunctionsToSetLobbyAsReady(std::vector<std::string> names);
    // Marks the first entry of that name; a name not on the list changes nothing.
    static void setFunctionDone(const std::string& name);
    static void resetFunctionsDone();
    // False for a name not on the list.
    static bool checkIfFunctionIsDone(const std::string& name);
    // The names still pending, in list order; empty means the lobby is ready.
    static std::vector<std::string> checkAllFunctionsToSetLobbyAsReady();

private:
    static int indexOf(const std::string& name);

    static inline std::vector<std::string> arrayFunctions_;
    static inline std::vector<bool> arrayBooleansFunctions_;
};

} // namespace orvex
