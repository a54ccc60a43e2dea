/*
 * loadView sets the skin before the visibility; setSkin and onSkinComplete do nothing here, so a
 * subclass overrides them to have an effect.
 */
#include "orvex/controllers/BaseGeneric.h"

namespace orvex {

void BaseGeneric::loadView(const std::string& key, const std::string& type, const std::string& fileName,
                           bool visible) {
    setSkin(key, type, fileName);
    setVisible(visible);
}

void BaseGeneric::setSkin(const std::string&, const std::string&, const std::string&) {}

void BaseGeneric::onSkinComplete(runtime::Event&) {}

} // namespace orvex
