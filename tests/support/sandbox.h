#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sweepling::test {

// A fresh folder for one test, under the build tree, removed afterwards.
// While it lives, HOME, the XDG_* folders, Temp and TMPDIR point inside it, so
// no test can reach the real home, settings or temporary folder.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& path() const { return path_; }
  // <sandbox>/temp, created empty: the folder Temp names.
  const std::string& temp() const { return temp_; }
  std::string Path(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
  std::string temp_;
  std::vector<std::pair<std::string, std::string>> saved_;  // name, old value ("\x01" = unset)
};

// A link to (or, across file systems, a copy of) `program` inside the
// sandbox, so that what a run keeps beside itself, such as its log, stays
// in the sandbox, with the window module beside it where the program has one
// (Linux). Returns the program's path.
std::string InstallProgram(const Sandbox& box, const std::string& program);

// Removes a tree without following links, giving owner permissions back
// where a test took them away. Safe on a missing path.
void RemoveTree(const std::string& path);

}  // namespace sweepling::test
