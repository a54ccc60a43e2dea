#pragma once

#include "runtime/display/Container.h"

namespace orvex {

// The common base of the screens and of the pop-ups: a display container
// with no behaviour of its own.
class BasicView : public runtime::Container {};

} // namespace orvex
