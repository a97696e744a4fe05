#include "engine/parallel_walk.h"

namespace sweepling {

WalkSessions::WalkSessions(platform::FolderSession& first, unsigned threads) : first_(first) {
  if (threads == 0) threads = first.SuggestedThreads();
  for (unsigned i = 1; i < threads; ++i) {
    std::unique_ptr<platform::FolderSession> other = first.Share();
    if (!other->IsOpen()) break;  // descriptors are short: fewer threads
    shared_.push_back(std::move(other));
  }
}

}  // namespace sweepling
