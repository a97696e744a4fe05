#pragma once

#include <functional>

namespace sweepling {

// Runs `work(0)` … `work(threads - 1)`, each on a thread of its own, while
// the calling thread only waits and calls `tick` about every 30 ms and once
// more when every worker has ended. With one thread the work runs on the
// calling thread and `tick` is called once at the end.
void RunWorkers(unsigned threads, const std::function<void(unsigned)>& work,
                const std::function<void()>& tick);

}  // namespace sweepling
