#pragma once

#include "orvex/controllers/BaseGeneric.h"

namespace orvex {

// A window a controller keeps in its registry and can close with the rest.
class BaseManager : public BaseGeneric {
public:
    virtual void destroyWindow() {}
};

} // namespace orvex
