/*
 * Managers sit in a map by shared pointer, so one that is still held elsewhere outlives its entry.
 */
#include "orvex/controllers/BaseController.h"

namespace orvex {

void BaseController::addInstance(const std::string& key, std::shared_ptr<BaseManager> instance) {
    instances_.try_emplace(key, std::move(instance));
}

std::shared_ptr<BaseManager> BaseController::getManagerInstance(const std::string& key) const {
    const auto found = instances_.find(key);
    return found == instances_.end() ? nullptr : found->second;
}

void BaseController::removeInstance(const std::string& key) {
    instances_.erase(key);
}

void BaseController::removeAllInstances() {
    for (const auto& [key, instance] : instances_) {
        // A null instance can be registered, so a taken key may have no window to close.
        if (instance) {
            instance->destroyWindow();
        }
    }
}

} // namespace orvex
