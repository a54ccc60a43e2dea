#pragma once

#include "orvex/controllers/BaseGeneric.h"
#include "orvex/managers/BaseManager.h"

#include <any>
#include <map>
#include <memory>
#include <string>

namespace orvex {

// A controller with a registry of the managers it looks after, by key.
class BaseController : public BaseGeneric {
public:
    // A key already taken keeps its first instance.
    void addInstance(const std::string& key, std::shared_ptr<BaseManager> instance);
    // Null when the key is free.
    std::shared_ptr<BaseManager> getManagerInstance(const std::string& key) const;
    int getTotalInstances() const { return static_cast<int>(instances_.size()); }
    void removeInstance(const std::string& key);
    // Closes every window; the entries stay registered.
    void removeAllInstances();
    virtual void destroy() {}
    virtual void receiveData(const std::any& data) { (void)data; }

private:
    std::map<std::string, std::shared_ptr<BaseManager>> instances_;
};

} // namespace orvex
