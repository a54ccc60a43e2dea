/*
 * Changes an environment variable for a test and puts back the earlier state, including having
 * been unset, when the scope ends.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace runtime::testing {

// Sets (or unsets, with nullopt) one environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value)
        : name_(name) {
        // The old value is copied at once, because the pointer from getenv may not survive the
        // change that follows.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace runtime::testing
