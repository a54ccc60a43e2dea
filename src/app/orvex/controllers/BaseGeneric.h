#pragma once

#include "runtime/core/Event.h"
#include "runtime/display/Clip.h"

#include <memory>
#include <string>

namespace app {
class LanguageTable;
}

namespace orvex {

// The root of the app's controllers and managers: a display clip that can
// be given a skin from an art file and shown or hidden with it.
class BaseGeneric : public runtime::Clip {
public:
    // Calls setSkin, then shows the clip when visible is true, else hides it.
    virtual void loadView(const std::string& key, const std::string& type, const std::string& fileName,
                          bool visible);
    virtual void setSkin(const std::string& key, const std::string& skinName, const std::string& fileName);
    virtual void onSkinComplete(runtime::Event& event);

    // Shared by every subclass; nothing sets it, so it reads as none.
    static const app::LanguageTable* getLanguage() { return language_; }

private:
    static inline const app::LanguageTable* language_ = nullptr;
};

} // namespace orvex
