#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace runtime {

// What makes two listeners "the same handler": the object and the member
// function, or an explicit tag. Adding a listener under a key that is already
// there keeps one.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::uint64_t tag = 0;

    bool operator==(const ListenerKey&) const = default;

    template <class T, class M>
    static ListenerKey of(const T* owner, M T::*member) {
        static_assert(sizeof(member) <= sizeof(ListenerKey::method), "member pointer too large");
        ListenerKey key;
        key.owner = owner;
        std::memcpy(key.method.data(), &member, sizeof(member));
        return key;
    }

    static ListenerKey tagged(const void* owner, std::uint64_t tag) {
        ListenerKey key;
        key.owner = owner;
        key.tag = tag;
        return key;
    }
};

} // namespace runtime
