#include "support/sandbox.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <stdlib.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifndef SWEEPLING_TEST_SCRATCH
#error "SWEEPLING_TEST_SCRATCH must name a folder in the build tree"
#endif

namespace sweepling::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUnset = "\x01";

void SetVar(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void UnsetVar(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

#ifdef _WIN32
// The registry key that stands in for HKEY_CURRENT_USER while a sandbox
// lives: every registry call of the process lands below it, so that tests
// use the real registry functions without reaching the user's settings.
std::string RegistrySandboxKey(const std::string& sandbox_path) {
  return "Software\\Sweepling Test Sandboxes\\" + fs::path(sandbox_path).filename().string();
}

void RedirectCurrentUser(const std::string& sandbox_path) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, RegistrySandboxKey(sandbox_path).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS ||
      ::RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
    if (key != nullptr) ::RegCloseKey(key);
    throw std::runtime_error("cannot redirect the registry into the sandbox");
  }
  ::RegCloseKey(key);  // the override holds its own reference
}

void RestoreCurrentUser(const std::string& sandbox_path) {
  ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  ::RegDeleteTreeA(HKEY_CURRENT_USER, RegistrySandboxKey(sandbox_path).c_str());
}
#endif

}  // namespace

Sandbox::Sandbox() {
  std::error_code ec;
#ifdef _WIN32
  // Sweepling takes the folder exactly as Temp gives it and forms every path
  // below it with "\\": give it a full path with a drive, in that form.
  std::string scratch(MAX_PATH, '\0');
  const DWORD n = ::GetFullPathNameA(SWEEPLING_TEST_SCRATCH, MAX_PATH, scratch.data(), nullptr);
  if (n == 0 || n >= MAX_PATH) throw std::runtime_error("cannot resolve the scratch folder");
  scratch.resize(n);
  for (char& c : scratch) {
    if (c == '/') c = '\\';
  }
  fs::create_directories(scratch, ec);
  for (int attempt = 0;; ++attempt) {
    std::string candidate = scratch + "\\sandbox-" + std::to_string(::GetCurrentProcessId()) + "-" +
                            std::to_string(attempt);
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate;
      break;
    }
    // Another name helps only where this one is taken; a full disk or a
    // missing scratch folder is said as it is.
    if (ec || attempt > 1000) {
      throw std::runtime_error("cannot create a sandbox in " + scratch + ": " +
                               (ec ? ec.message() : std::string("every name is taken")));
    }
  }
  temp_ = path_ + "\\temp";
  RedirectCurrentUser(path_);
#else
  fs::create_directories(SWEEPLING_TEST_SCRATCH, ec);
  std::string pattern = std::string(SWEEPLING_TEST_SCRATCH) + "/sandbox-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error(std::string("cannot create a sandbox in ") + SWEEPLING_TEST_SCRATCH +
                             ": " + std::strerror(errno));
  }
  path_ = pattern;
  chmod(path_.c_str(), 0755);  // tests that drop privileges must reach inside
  temp_ = path_ + "/temp";
#endif
  fs::create_directories(temp_);
  for (const char* sub :
       {"home", "home/.config", "home/.local/state", "home/.local/share", "home/.cache", "run"}) {
    fs::create_directories(path_ + "/" + sub);
  }
  // Qt wants its runtime folder private; without one it would make one in
  // the real temporary folder.
  fs::permissions(path_ + "/run", fs::perms::owner_all, fs::perm_options::replace, ec);
  const std::pair<const char*, std::string> vars[] = {
      {"HOME", path_ + "/home"},
      {"XDG_CONFIG_HOME", path_ + "/home/.config"},
      {"XDG_STATE_HOME", path_ + "/home/.local/state"},
      {"XDG_DATA_HOME", path_ + "/home/.local/share"},
      {"XDG_CACHE_HOME", path_ + "/home/.cache"},
      {"XDG_RUNTIME_DIR", path_ + "/run"},
      {"Temp", temp_},
      {"TMPDIR", temp_},
      // The program's own texts, whatever the language of the desktop that
      // runs the tests; a test of a translation names its language itself.
      {"LANGUAGE", "en"},
#ifdef _WIN32
      // Windows' own names for the same places.
      {"TMP", temp_},
      {"USERPROFILE", path_ + "\\home"},
      {"APPDATA", path_ + "\\home\\.config"},
      {"LOCALAPPDATA", path_ + "\\home\\.local\\share"},
#endif
  };
  for (const auto& [name, value] : vars) {
    const char* old = getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::string(old) : std::string(kUnset));
    SetVar(name, value);
  }
}

Sandbox::~Sandbox() {
#ifdef _WIN32
  RestoreCurrentUser(path_);
#endif
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second == kUnset) {
      UnsetVar(it->first.c_str());
    } else {
      SetVar(it->first.c_str(), it->second);
    }
  }
  RemoveTree(path_);
}

std::string InstallProgram(const Sandbox& box, const std::string& program) {
  const auto install = [&](const fs::path& file) {
    const std::string target = box.Path(file.filename().string());
    std::error_code ec;
    fs::create_hard_link(file, target, ec);
    if (ec) fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    return target;
  };
  // The Qt window's module, which the Linux program loads from beside itself.
  const fs::path window_module = fs::path(program).parent_path() / "sweepling-window.so";
  if (std::error_code ec; fs::exists(window_module, ec)) install(window_module);
  return install(program);
}

#ifndef _WIN32
namespace {

// The id of the mount `path` lies on (a link itself, not its target); 0 when
// the system cannot say.
std::uint64_t MountIdOf(const fs::path& path) {
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) !=
          0 ||
      (sx.stx_mask & STATX_MNT_ID) == 0) {
    return 0;
  }
  return sx.stx_mnt_id;
}

// Whether a folder below `path` is another mount (a bind mount a test left
// behind): the removal would empty whatever is mounted there.
bool HoldsAnotherMount(const std::string& path) {
  const std::uint64_t top = MountIdOf(path);
  if (top == 0) return false;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(
           path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
    if (const std::uint64_t id = MountIdOf(it->path()); id != 0 && id != top) return true;
  }
  return false;
}

}  // namespace
#endif

void RemoveTree(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return;
#ifndef _WIN32
  if (HoldsAnotherMount(path)) {
    std::fprintf(stderr, "%s is left in place: a folder in it is still a mount\n", path.c_str());
    return;
  }
#endif
  // Give back owner permissions first, so that folders a test locked can be
  // emptied; symbolic links are never followed.
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(
             path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
  }
#ifdef _WIN32
  // Windows refuses to delete read-only files: clear the attributes first.
  for (auto it = fs::recursive_directory_iterator(
           path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    ::SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
#endif
  ec.clear();
  fs::remove_all(path, ec);
}

}  // namespace sweepling::test
