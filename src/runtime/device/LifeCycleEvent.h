#pragma once

namespace runtime {

// What the host reports of the app's life: window focus gained (activate) or
// lost (deactivate), the window closing (exiting), the app put away (suspend).
enum class LifeCycleEvent { Activate, Deactivate, Exiting, Suspend };

} // namespace runtime
