#pragma once
// Polymorphic allocators as gl::pmr. The browser build's libc++ keeps them under
// std::experimental::pmr, without the pool and monotonic resources.
#if __has_include(<memory_resource>)
#include <memory_resource>
#include <vector>
namespace gl::pmr {
using std::pmr::memory_resource;
template <typename T>
using vector = std::pmr::vector<T>;
}  // namespace gl::pmr
#else
#include <experimental/memory_resource>
#include <experimental/vector>
namespace gl::pmr {
using std::experimental::pmr::memory_resource;
using std::experimental::pmr::new_delete_resource;
template <typename T>
using vector = std::experimental::pmr::vector<T>;
}  // namespace gl::pmr
#endif
