#pragma once

#include <memory>

namespace core {

// Hands a C library's object back to that library's own release function (cairo_destroy, g_object_unref,
// plist_free, ...). Stateless, so a Handle is one pointer wide.
template<auto Release>
struct ReleaseWith {
    template<typename T>
    void operator()(T* object) const { Release(object); }
};

// Sole ownership of one object of a C library: released with `Release` when the handle goes, moved but
// never copied. An empty handle (the library returned null) releases nothing.
//   core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface));
template<typename T, auto Release>
using Handle = std::unique_ptr<T, ReleaseWith<Release>>;

}
