#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace sweepling::platform {

// How long the file system that holds a root may take to open it and say
// what it is. A network or FUSE file system whose server has gone would
// keep the start, and every log-on's silent clear, waiting for ever; a
// disk that wakes from sleep answers well within it.
inline constexpr std::chrono::milliseconds kRootAnswerWait = std::chrono::seconds(10);

// The temporary folder, opened once and judged on the folder that was opened:
// its identity and the path the system gives for the open handle, never a
// second lookup of the path text. A FolderSession made from it works on that
// very handle, so a symbolic link swapped between judging and clearing cannot
// redirect the clear (a root that is itself a link is resolved here, once).
//
// Refused: an empty or relative path, no existing folder, the file-system or
// a drive root, the system's own folders, the user's home folder and
// well-known folders (Documents, Downloads, ...) and every folder that holds
// one of them. A root whose file system has not answered within
// `answer_wait` is refused as one that does not answer (Linux; Windows opens
// the root directly).
class TempRoot {
 public:
  explicit TempRoot(const std::string& path,
                    std::chrono::milliseconds answer_wait = kRootAnswerWait);
  ~TempRoot();
  TempRoot(TempRoot&&) noexcept;
  TempRoot& operator=(TempRoot&&) noexcept;
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  // The path exactly as given.
  const std::string& path() const { return path_; }
  // Empty when the folder may be shown and cleared; otherwise a sentence
  // saying why not.
  const std::string& problem() const { return problem_; }
  bool accepted() const { return problem_.empty(); }
  // True when the opened folder was seen to hold no entry at all, so that a
  // clear has nothing to do (nor any in-use snapshot to take); false when it
  // holds one, cannot be read, was refused or was not looked at (Windows,
  // whose clear takes no snapshot). Reads the folder apart from the handle
  // a session takes.
  bool KnownEmpty() const;

  // The platform's open handle; null once a session took it, and for a
  // refused root.
  struct Native;
  std::unique_ptr<Native> TakeNative();

 private:
  std::string path_;
  std::string problem_;
  std::unique_ptr<Native> native_;
};

// Where to look when the environment has no "Temp" value: further variables
// in order, then a fixed folder (empty where the platform has none).
struct TempFallback {
  std::vector<std::string> variables;
  std::string folder;
};
TempFallback TempRootFallback();

// Empty when `root` may be shown and cleared as a temporary folder; otherwise
// a sentence saying why not. TempRoot(root).problem(): the folder is opened to
// be judged; a caller that goes on to read it should keep that TempRoot.
std::string TempRootProblem(const std::string& root);

}  // namespace sweepling::platform
