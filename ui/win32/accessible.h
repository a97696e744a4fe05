#pragma once

// Names for MSAA and UI Automation that a window's own texts do not give.

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace sweepling::ui::win32 {

// Gives controls a name and a description of their own through oleacc's
// dynamic annotation (the statistic values, named after their captions,
// with the value as the description). It takes COM on the calling thread
// for its lifetime and clears its annotations when it goes. Where the
// annotation service is missing (Wine's oleacc has none) the controls keep
// the names the system gives them.
class AccessibleNames {
 public:
  AccessibleNames();
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // `name` is one of the program's texts (UTF-8); `description` a text of
  // the ANSI code page, as the values are.
  void Name(HWND control, const std::string& name);
  void Describe(HWND control, const std::string& description);

 private:
  void Set(HWND control, const MSAAPROPID& property, const std::wstring& text);

  bool com_ = false;
  IAccPropServices* services_ = nullptr;
  std::vector<HWND> annotated_;
};

}  // namespace sweepling::ui::win32
