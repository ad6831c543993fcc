#pragma once
// The coroutine types the routines use. The browser build's libc++ still keeps them under
// std::experimental; the names are brought into std there so routines read the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
