#include "app/program.h"

namespace sweepling::app {

namespace {

// Where the host begins after "scheme://", or npos when the address has no
// scheme or no host.
std::size_t HostStart(const std::string& address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos || scheme == 0) return std::string::npos;
  const std::size_t host = scheme + 3;
  if (host >= address.size() || address.find_first_of("/?#", host) == host)
    return std::string::npos;
  return host;
}

}  // namespace

std::string WebCaption(const std::string& address) {
  const std::size_t host = HostStart(address);
  if (host == std::string::npos) return address;
  std::string caption = address.substr(host);
  if (caption.back() == '/') caption.pop_back();
  return caption;
}

std::string LogNotDeletedText(const std::string& log_path) {
  return platform::Tr(text::kLogNotDeleted, {log_path});
}

std::string WebHost(const std::string& address) {
  const std::size_t host = HostStart(address);
  if (host == std::string::npos) return address;
  return address.substr(host, address.find_first_of("/?#", host) - host);
}

}  // namespace sweepling::app
