/*
 * Turns names and descriptions into wide text and hangs them on controls' window handles through
 * oleacc's annotation service. Name and Describe both go through Set, which notes each control it
 * has annotated, so that the destructor can walk that list and clear both properties. Without the
 * service, Set returns at once and nothing is noted.
 */
#include "ui/win32/accessible.h"

#include <algorithm>

#include "ui/win32/controls.h"

namespace sweepling::ui::win32 {

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  // The length is passed, so the count holds no terminating null and is exactly the size of the
  // string filled below.
  const int size =
      ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace

AccessibleNames::AccessibleNames() {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  com_ = SUCCEEDED(com);  // S_FALSE too: each success is paired with CoUninitialize
  void* services = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services))) {
    services_ = static_cast<IAccPropServices*>(services);
  }
}

AccessibleNames::~AccessibleNames() {
  if (services_ != nullptr) {
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    for (HWND control : annotated_) {
      services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                static_cast<int>(std::size(properties)));
    }
    // The interface goes before CoUninitialize, which may unload the library behind it.
    services_->Release();
  }
  if (com_) ::CoUninitialize();
}

void AccessibleNames::Set(HWND control, const MSAAPROPID& property, const std::wstring& wide) {
  if (services_ == nullptr || control == nullptr) return;
  if (FAILED(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       property, wide.c_str()))) {
    return;
  }
  // A control given both a name and a description is listed once, and cleared once.
  if (std::find(annotated_.begin(), annotated_.end(), control) == annotated_.end())
    annotated_.push_back(control);
}

void AccessibleNames::Name(HWND control, const std::string& name) {
  Set(control, PROPID_ACC_NAME, FromUtf8(name));
}

void AccessibleNames::Describe(HWND control, const std::string& description) {
  Set(control, PROPID_ACC_DESCRIPTION, Wide(description));
}

}  // namespace sweepling::ui::win32
