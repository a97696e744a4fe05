// Judging the temporary folder on Windows: the root is opened once, and that
// handle's identity and final path are compared with the folders a clear
// must never empty.
// clang-format off
#include "platform/win32/temp_root_native.h"
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
// clang-format on

#include "platform/temp_root.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/translate.h"
#include "platform/win32/text.h"

namespace sweepling::platform {

namespace {

using win32::UniqueHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "X:\..." or a UNC path "\\server\share...": the forms that name one place
// whatever the current drive and folder are. Windows takes "/" for "\" in
// both ("C:/tt/big").
bool IsAbsolute(const std::string& path) {
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]))
    return true;
  return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

// The folder's final path in DOS form, "\\?\" removed: "C:\Users\me\Temp" or
// "\\server\share\Temp"; empty when the system cannot say.
std::string FinalPath(HANDLE h) {
  std::string path(MAX_PATH, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleA(h, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
      if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
      return path;
    }
    path.resize(n + 1);
  }
  return {};
}

// "C:\", "C:", "\\server\share" and "\\server\share\".
bool IsDriveRoot(const std::string& path) {
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
    return path.size() == 2 || (path.size() == 3 && path[2] == '\\');
  }
  if (path.rfind("\\\\", 0) != 0) return false;
  std::size_t parts = 0;
  std::size_t i = 2;
  while (i < path.size()) {
    const std::size_t end = std::min(path.find('\\', i), path.size());
    if (end > i) ++parts;
    i = end + 1;
  }
  return parts <= 2;
}

bool SameObject(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!GetFileInformationByHandle(a, &ia) || !GetFileInformationByHandle(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// Wide, so that a protected folder's name is never lost to the code page.
std::wstring EnvironmentValue(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return {};
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);
  }
  return {};
}

// The final path of an open folder, "\\?\" kept, in upper case and without a
// trailing separator: the form folders are compared in, as Windows compares
// names. Wide, so that no folder's name is lost to the ANSI code page.
std::wstring Key(HANDLE h) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      while (!path.empty() && path.back() == L'\\') path.pop_back();
      CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
      return path;
    }
    path.resize(n + 1);
  }
  return {};
}

bool IsSameOrBelow(const std::wstring& path, const std::wstring& folder) {
  if (folder.empty() || path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0)
    return false;
  return path.size() == folder.size() || path[folder.size()] == L'\\';
}

// One folder to protect, opened (when it exists) for its identity and its
// final path. A folder that does not exist holds nothing to protect.
struct Protected {
  UniqueHandle handle;
  std::wstring key;
};

Protected Protect(const std::wstring& path) {
  Protected p;
  if (path.empty()) return p;
  p.handle = UniqueHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (p.handle) p.key = Key(p.handle.get());
  return p;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path != nullptr) {
    out = path;
  }
  CoTaskMemFree(path);
  return out;
}

// Under Wine, where the folder lies on the host: its Unix path, from the
// final DOS path (a drive such as Z: maps the host's root "/"); empty
// outside Wine and where Wine cannot say.
std::string HostPath(const std::string& final_path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  std::wstring dos;
  if (unix_name == nullptr || !win32::Widen(final_path, dos)) return {};
  char* name = unix_name(dos.c_str());
  if (name == nullptr) return {};
  std::string host = name;
  HeapFree(GetProcessHeap(), 0, name);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// The host's system trees as the Linux program refuses them: "/", every
// folder directly under it but /tmp, and everything inside /usr, /etc, /boot,
// /bin, /sbin, /lib*, /proc, /sys and /dev. Empty for any other `host` path.
std::string HostSystemRefusal(const std::string& host, const std::string& quoted) {
  if (host.empty() || host[0] != '/') return {};
  if (host == "/")
    return Tr(SWEEPLING_TR("Refusal", "%1 is the root of the file system."), {quoted});
  const std::size_t second = host.find('/', 1);
  const std::string top = host.substr(0, second);
  if (second == std::string::npos) {
    return top == "/tmp" ? std::string()
                         : Tr(SWEEPLING_TR("Refusal", "%1 is a system folder."), {quoted});
  }
  for (const char* tree : {"/usr", "/etc", "/boot", "/bin", "/sbin", "/proc", "/sys", "/dev"}) {
    if (top == tree)
      return Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
  }
  if (top.compare(0, 4, "/lib") == 0)
    return Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
  return {};
}

enum class Relation { kNone, kSame, kHolds, kInside };

Relation RelationTo(HANDLE root, const std::wstring& key, const Protected& p) {
  if (p.handle && SameObject(root, p.handle.get())) return Relation::kSame;
  if (p.key.empty()) return Relation::kNone;
  if (key == p.key) return Relation::kSame;
  if (IsSameOrBelow(p.key, key)) return Relation::kHolds;
  if (IsSameOrBelow(key, p.key)) return Relation::kInside;
  return Relation::kNone;
}

// The two refusals of a kind of folder: the root is one, or holds one.
struct Refusals {
  SourceText is;
  SourceText holds;
};
constexpr Refusals kProfile{SWEEPLING_TR("Refusal", "%1 is your profile folder."),
                            SWEEPLING_TR("Refusal", "%1 holds your profile folder.")};
constexpr Refusals kPersonal{SWEEPLING_TR("Refusal", "%1 is one of your personal folders."),
                             SWEEPLING_TR("Refusal", "%1 holds one of your personal folders.")};
constexpr Refusals kAppData{
    SWEEPLING_TR("Refusal", "%1 is one of your application data folders."),
    SWEEPLING_TR("Refusal", "%1 holds one of your application data folders.")};

// The refusal for a root that is or holds a folder of `kind`; empty for
// none. A folder inside a personal folder is no concern.
std::string Refusal(Relation relation, const std::string& quoted, const Refusals& kind) {
  switch (relation) {
    case Relation::kSame:
      return Tr(kind.is, {quoted});
    case Relation::kHolds:
      return Tr(kind.holds, {quoted});
    case Relation::kInside:
    case Relation::kNone:
      break;
  }
  return {};
}

std::string Judge(const std::string& root, HANDLE h) {
  const std::string quoted = "\"" + root + "\"";
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return Tr(SWEEPLING_TR("Refusal", "%1 is not an existing folder."), {quoted});
  // Where it really leads: a link to a drive's root is a drive's root.
  std::string final_path = FinalPath(h);
  if (final_path.empty()) {
    char full[MAX_PATH] = {};
    if (GetFullPathNameA(root.c_str(), MAX_PATH, full, nullptr) != 0) final_path = full;
  }
  if (final_path.empty() || IsDriveRoot(final_path))
    return Tr(SWEEPLING_TR("Refusal", "%1 is the root of a drive."), {quoted});
  // Without the handle's own path only the protected folders themselves could
  // be recognised, not the folders that hold them: refuse rather than guess.
  const std::wstring key = Key(h);
  if (key.empty()) return Tr(SWEEPLING_TR("Refusal", "%1 cannot be checked."), {quoted});

  std::wstring windows = EnvironmentValue(L"SystemRoot");
  if (windows.empty()) {
    wchar_t folder[MAX_PATH] = {};
    if (GetSystemWindowsDirectoryW(folder, MAX_PATH) != 0) windows = folder;
  }
  if (!windows.empty()) {
    const Protected system = Protect(windows);
    const Protected system_temp = Protect(windows + L"\\Temp");
    switch (RelationTo(h, key, system)) {
      case Relation::kSame:
      case Relation::kHolds:
        return Tr(SWEEPLING_TR("Refusal", "%1 is a system folder."), {quoted});
      case Relation::kInside:
        if (RelationTo(h, key, system_temp) == Relation::kSame ||
            RelationTo(h, key, system_temp) == Relation::kInside) {
          break;
        }
        return Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
      case Relation::kNone:
        break;
    }
  }
  // The programs and the machine's program data: they, what holds them and
  // everything in them.
  std::vector<std::wstring> system_trees;
  for (const wchar_t* name :
       {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"ProgramData"}) {
    system_trees.push_back(EnvironmentValue(name));
  }
  system_trees.push_back(KnownFolder(FOLDERID_ProgramData));
  for (const std::wstring& folder : system_trees) {
    if (folder.empty()) continue;
    switch (RelationTo(h, key, Protect(folder))) {
      case Relation::kSame:
      case Relation::kHolds:
        return Tr(SWEEPLING_TR("Refusal", "%1 is a system folder."), {quoted});
      case Relation::kInside:
        return Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
      case Relation::kNone:
        break;
    }
  }
  // Under Wine, a drive that maps the host's root reaches the host's own
  // system.
  if (std::string refusal = HostSystemRefusal(HostPath(final_path), quoted); !refusal.empty())
    return refusal;

  const std::wstring profile = EnvironmentValue(L"USERPROFILE");
  if (std::string refusal = Refusal(RelationTo(h, key, Protect(profile)), quoted, kProfile);
      !refusal.empty()) {
    return refusal;
  }
  // The Known Folders, and their usual places in the profile (where the
  // system would put them were they not moved).
  std::vector<std::wstring> personal;
  for (REFKNOWNFOLDERID id : {FOLDERID_Desktop, FOLDERID_Documents, FOLDERID_Downloads,
                              FOLDERID_Music, FOLDERID_Pictures, FOLDERID_Videos}) {
    personal.push_back(KnownFolder(id));
  }
  if (!profile.empty()) {
    for (const wchar_t* name :
         {L"Desktop", L"Documents", L"Downloads", L"Music", L"Pictures", L"Videos"}) {
      personal.push_back(profile + L"\\" + name);
    }
  }
  for (const std::wstring& folder : personal) {
    std::string refusal = Refusal(RelationTo(h, key, Protect(folder)), quoted, kPersonal);
    if (!refusal.empty()) return refusal;
  }
  // The programs' settings: AppData, its Local and Roaming, and what holds
  // them; the temporary folder inside Local is fine.
  std::vector<std::wstring> app_data{
      KnownFolder(FOLDERID_RoamingAppData), KnownFolder(FOLDERID_LocalAppData),
      EnvironmentValue(L"APPDATA"), EnvironmentValue(L"LOCALAPPDATA")};
  if (!profile.empty()) {
    for (const wchar_t* name : {L"AppData", L"AppData\\Local", L"AppData\\Roaming"}) {
      app_data.push_back(profile + L"\\" + name);
    }
  }
  for (const std::wstring& folder : app_data) {
    std::string refusal = Refusal(RelationTo(h, key, Protect(folder)), quoted, kAppData);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

}  // namespace

TempRoot::TempRoot(const std::string& path, std::chrono::milliseconds /*answer_wait*/)
    : path_(path) {
  if (path.empty()) {
    problem_ = Tr(SWEEPLING_TR("Refusal", "No temporary folder is set."));
    return;
  }
  const std::string quoted = "\"" + path + "\"";
  // A name that lost a character to the ANSI code page would be some other
  // folder's name, or none.
  if (win32::HoldsUnnamable(path)) {
    problem_ =
        Tr(SWEEPLING_TR("Refusal", "%1 cannot be named in this system's code page."), {quoted});
    return;
  }
  if (!IsAbsolute(path)) {
    problem_ = Tr(SWEEPLING_TR("Refusal", "%1 is not an absolute path."), {quoted});
    return;
  }
  // The one open of the root by its path; the session reads through it.
  UniqueHandle h(CreateFileA(
      path.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
      kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h) {
    // Without a long-path opt-in the system opens no path of MAX_PATH
    // characters or more; such a folder may well exist.
    problem_ =
        path.size() >= MAX_PATH
            ? Tr(SWEEPLING_TR("Refusal", "%1 is too long a path for the system to open."), {quoted})
            : Tr(SWEEPLING_TR("Refusal", "%1 is not an existing folder."), {quoted});
    return;
  }
  problem_ = Judge(path, h.get());
  if (problem_.empty()) native_ = std::make_unique<Native>(Native{std::move(h)});
}

TempRoot::~TempRoot() = default;
TempRoot::TempRoot(TempRoot&&) noexcept = default;
TempRoot& TempRoot::operator=(TempRoot&&) noexcept = default;

std::unique_ptr<TempRoot::Native> TempRoot::TakeNative() { return std::move(native_); }

// The clear here takes no in-use snapshot that a look would spare it.
bool TempRoot::KnownEmpty() const { return false; }

std::string TempRootProblem(const std::string& root) { return TempRoot(root).problem(); }

// Windows always sets TEMP for a user; there is nothing to fall back on.
TempFallback TempRootFallback() { return {}; }

}  // namespace sweepling::platform
