#pragma once

#include <cstdlib>
#include <memory>

namespace platform {

// An xcb reply, freed with free() when it goes.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbReply = std::unique_ptr<T, XcbFree>;

} // namespace platform
