#pragma once
// An owning callable for handlers that outlive the call that sets them (tween completions,
// button clicks, SDK events). Small captures such as [this] are stored without the heap.
#include <functional>

namespace gl {

using Callback = std::function<void()>;

}  // namespace gl
