// The handle-relative walk for Windows.
//
// The root is opened once by its path. Every folder below it is opened
// relative to its parent's handle (NtCreateFile with RootDirectory) and with
// FILE_OPEN_REPARSE_POINT, so that a junction, directory symbolic link or
// mount point is opened as itself, recognised and refused, never passed
// through. Deletion goes through a handle of the entry itself
// (FileDispositionInfo), never through a path. A folder swapped for a link
// while a clear runs therefore cannot lead it outside the root, and paths
// longer than MAX_PATH work like any other.
//
// A clear holds every folder it empties, and every folder above it, without
// delete sharing, so that no other program can move or rename one of them
// meanwhile, and checks each as it opens it: its final path must lie inside
// the root's. A folder moved out before the clear reached it is left alone;
// a folder is removed through the handle that opened it for that.
#include "platform/fs.h"

// <windows.h> (through handle.h) must come before the others.
// clang-format off
#include "platform/win32/handle.h"
#include <winioctl.h>
#include <winternl.h>
// clang-format on

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/in_use.h"
#include "platform/win32/temp_root_native.h"
#include "platform/win32/text.h"

namespace sweepling::platform {

namespace {

using win32::UniqueHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a clear lets others do with a folder it holds: everything but delete,
// move or rename it.
constexpr DWORD kShareAllButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr ULONG kOpenOptions =
    FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT;
constexpr std::uint32_t kAttributeMask = 63;  // the six bits callers know

// Opens `name` inside the folder `parent`, never following a reparse point.
// On failure `error`, when given, receives the Win32 error code.
UniqueHandle OpenRelative(HANDLE parent, const std::wstring& name, ACCESS_MASK access,
                          ULONG options, int* error = nullptr, DWORD share = kShareAll) {
  if (name.size() * sizeof(wchar_t) > USHRT_MAX - sizeof(wchar_t)) {
    if (error != nullptr) *error = ERROR_FILENAME_EXCED_RANGE;
    return {};
  }
  UNICODE_STRING object_name;
  object_name.Buffer = const_cast<PWSTR>(name.c_str());
  object_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  object_name.MaximumLength = object_name.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &object_name, OBJ_CASE_INSENSITIVE, parent, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE h = nullptr;
  const NTSTATUS status = NtCreateFile(&h, access | SYNCHRONIZE, &attributes, &io, nullptr, 0,
                                       share, FILE_OPEN, options | kOpenOptions, nullptr, 0);
  if (status < 0) {
    // An entry marked for deletion stays listed until its last handle
    // closes, but is gone already: said as such, not as "access denied".
    constexpr NTSTATUS kDeletePending = static_cast<NTSTATUS>(0xC0000056L);
    if (error != nullptr) {
      *error = status == kDeletePending ? ERROR_DELETE_PENDING
                                        : static_cast<int>(RtlNtStatusToDosError(status));
    }
    return {};
  }
  return UniqueHandle(h);
}

// GetLastError as a code for callers; never 0.
int LastError() {
  const DWORD code = GetLastError();
  return code == 0 ? ERROR_GEN_FAILURE : static_cast<int>(code);
}

bool Fail(int* error, int code) {
  if (error != nullptr) *error = code;
  return false;
}

// The attribute bits of an open handle; false when they cannot be read.
bool AttributesOf(HANDLE h, DWORD& attributes) {
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info)) return false;
  attributes = info.FileAttributes;
  return true;
}

bool IsReparsePoint(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// The newest of the entry's own write, creation and change times, as the
// listing reports them (DirEntry::changed). A file system that keeps no
// change time (FAT) reports 0 there, which the other two outweigh.
std::int64_t ChangedOf(const FILE_ID_BOTH_DIR_INFO& info) {
  // 100 ns intervals since 1601-01-01 UTC, and that day's distance from 1970.
  constexpr std::int64_t kUnixEpoch = 116'444'736'000'000'000;
  const std::int64_t newest =
      std::max({info.LastWriteTime.QuadPart, info.CreationTime.QuadPart, info.ChangeTime.QuadPart});
  if (newest <= 0) return kChangedUnknown;
  // Beyond the year 2262 nanoseconds no longer fit: later than any clear.
  if (newest - kUnixEpoch > INT64_MAX / 100) return kChangedUnknown;
  return (newest - kUnixEpoch) * 100;
}

bool IsRealFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsReparsePoint(attributes);
}

// Clears read-only, hidden and system; times stay as they are (0).
void ClearAttributes(HANDLE h) {
  FILE_BASIC_INFO info{};
  info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info);
}

// Marks the object behind `h`, opened with delete access, for deletion; it
// goes when the last handle on it closes.
bool MarkForDeletion(HANDLE h, int* error) {
  FILE_DISPOSITION_INFO disposition{TRUE};  // its one member, DeleteFile
  if (SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0) {
    return true;
  }
  return Fail(error, LastError());
}

// Marks the object behind `h` for deletion, through a second handle with
// delete access opened on the very same object; it goes when that handle
// closes. Fails when another program holds it without delete sharing.
bool DeleteThroughHandle(HANDLE h, int* error) {
  const UniqueHandle deleter(ReOpenFile(h, DELETE | SYNCHRONIZE, kShareAll,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
  if (!deleter) return Fail(error, LastError());
  return MarkForDeletion(deleter.get(), error);
}

// The path the system gives for the object behind `h` (\\?\C:\..., or the
// volume's device path where it has no drive letter); empty when it gives
// none.
std::wstring FinalPathOf(HANDLE h) {
  // The longest path the system knows, and its terminating null.
  constexpr std::size_t kLongest = 32768;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n > 0 && n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= kLongest) return {};
    // Too small: Windows gives the size it needs, Wine fails with
    // ERROR_MORE_DATA and no size.
    if (n == 0 && GetLastError() != ERROR_MORE_DATA &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
      return {};
    }
    path.resize(std::min(kLongest, std::max<std::size_t>(n + 1, path.size() * 4)));
  }
}

// The path of the object behind `h` within its volume (\\Users\\...), as
// the file system names it; empty when it gives none. Where the final path
// fails: Wine gives none beyond MAX_PATH.
std::wstring VolumePathOf(HANDLE h) {
  std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
  if (!GetFileInformationByHandleEx(h, FileNameInfo, buffer.data(),
                                    static_cast<DWORD>(buffer.size()))) {
    return {};
  }
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
  return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
}

// Where a folder lies, by the two names the system gives for it.
struct Place {
  std::wstring final_path;   // FinalPathOf
  std::wstring volume_path;  // VolumePathOf (a folder's is asked only where its final path fails)
};

// Whether `path` lies strictly inside the folder `root` (both named alike),
// letters compared without case as the file system compares names.
bool LiesInside(const std::wstring& path, const std::wstring& root) {
  if (root.empty() || path.size() <= root.size() + 1) return false;
  const bool separated = root.back() == L'\\' || path[root.size()] == L'\\';
  const int length = static_cast<int>(root.size());
  return separated &&
         CompareStringOrdinal(path.c_str(), length, root.c_str(), length, TRUE) == CSTR_EQUAL;
}

// Whether a delete of the object behind `h` could be asked for: the delete
// access that DeleteThroughHandle takes, opened and let go at once. It
// fails where another program holds the object without delete sharing.
int CheckDeleteAccess(HANDLE h) {
  const UniqueHandle deleter(ReOpenFile(h, DELETE | SYNCHRONIZE, kShareAll,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
  return deleter ? 0 : LastError();
}

// Not declared by MinGW's <winternl.h>; exported by every ntdll.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PVOID apc_routine,
                                               PVOID apc_context, PIO_STATUS_BLOCK io, PVOID buffer,
                                               ULONG length, FILE_INFORMATION_CLASS info_class,
                                               BOOLEAN single_entry, PUNICODE_STRING file_name,
                                               BOOLEAN restart_scan);

// The identity Enumerate reports for the object behind `h`.
bool IdOf(HANDLE h, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return false;
  id = FileId{info.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return true;
}

// Whether `child`, just opened as `name` inside `parent`, is the very object
// the parent lists under that name. Windows never lets a
// FILE_OPEN_REPARSE_POINT open pass through a link; Wine does, for a Unix
// symbolic link, and then reports the handle as a plain folder, while the
// parent's listing still shows the link (or, once it was swapped back, a
// folder of another identity). Only Wine needs the check: there the listing
// and the handle both give inode numbers. The listing is read through a
// handle of its own, as a search name sticks to the handle that first used it.
bool IsListedAs(HANDLE parent, const std::wstring& name, HANDLE child) {
  const UniqueHandle lister(
      ReOpenFile(parent, FILE_LIST_DIRECTORY | SYNCHRONIZE, kShareAll, FILE_FLAG_BACKUP_SEMANTICS));
  DWORD child_attributes = 0;
  FileId child_id;
  if (!lister || !AttributesOf(child, child_attributes) || !IdOf(child, child_id)) return false;
  if (name.size() * sizeof(wchar_t) > USHRT_MAX - sizeof(wchar_t)) return false;
  UNICODE_STRING pattern;
  pattern.Buffer = const_cast<PWSTR>(name.c_str());
  pattern.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  pattern.MaximumLength = pattern.Length;
  alignas(8) char buffer[sizeof(FILE_ID_BOTH_DIR_INFO) + 512 * sizeof(wchar_t)];
  IO_STATUS_BLOCK io{};
  const NTSTATUS status =
      NtQueryDirectoryFile(lister.get(), nullptr, nullptr, nullptr, &io, buffer, sizeof buffer,
                           FileIdBothDirectoryInformation, TRUE, &pattern, TRUE);
  if (status < 0) return false;
  const auto* listed = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer);
  const bool listed_link = IsReparsePoint(listed->FileAttributes);
  return listed_link == IsReparsePoint(child_attributes) &&
         static_cast<std::uint64_t>(listed->FileId.QuadPart) == child_id.inode;
}

// Wine says who it is through an export of its ntdll.
bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

char PathSeparator() { return '\\'; }

bool IsGoneError(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_DELETE_PENDING;
}

struct FolderSession::Impl {
  std::string root;
  Mode mode = Mode::kRead;
  const InUseSnapshot* in_use = nullptr;
  bool check_listing = false;  // see IsListedAs
  UniqueHandle root_handle;
  // kClear: where the root lies, inside which every folder the clear opens
  // must lie; both empty where the system tells neither (nothing is
  // checked).
  Place root_place;
  std::uint64_t volume = 0;
  // The folders from the root down to the one used last, each opened
  // relative to the one before: a walk in list order costs about one open
  // per folder.
  std::vector<std::wstring> chain_names;
  std::vector<UniqueHandle> chain;
  std::vector<char> buffer = std::vector<char>(64 * 1024);

  bool Listed(HANDLE parent, const std::wstring& name, HANDLE child) const {
    return !check_listing || IsListedAs(parent, name, child);
  }

  // How a clear shares the folders it opens: not for deleting, moving or
  // renaming them. Other walks share everything.
  DWORD FolderSharing() const { return mode == Mode::kClear ? kShareAllButDelete : kShareAll; }

  // kClear: learns where the root lies, for Inside.
  void LearnRootPath() {
    if (mode != Mode::kClear || !root_handle) return;
    root_place.final_path = FinalPathOf(root_handle.get());
    root_place.volume_path = VolumePathOf(root_handle.get());
  }

  // Whether the folder behind `h` may be cleared: in kClear mode its final
  // path lies inside the root's; where the system gives no final path for
  // it, its path within the volume (the walk never leaves the root's
  // volume) lies inside the root's. A folder whose place cannot be told is
  // left alone.
  bool Inside(HANDLE h) const {
    if (mode != Mode::kClear) return true;
    if (root_place.final_path.empty() && root_place.volume_path.empty()) return true;
    if (!root_place.final_path.empty()) {
      const std::wstring path = FinalPathOf(h);
      if (!path.empty()) return LiesInside(path, root_place.final_path);
    }
    return !root_place.volume_path.empty() && LiesInside(VolumePathOf(h), root_place.volume_path);
  }

  // Whether the caller's snapshot holds the object behind `h`; an object
  // whose identity cannot be read counts as held.
  bool InUse(HANDLE h) const {
    if (in_use == nullptr || in_use->size() == 0) return false;
    FileId id;
    return !IdOf(h, id) || in_use->Contains(id);
  }

  // The components of `folder` below the root; false when `folder` is not
  // the root or a path formed from it.
  bool Components(const std::string& folder, std::vector<std::wstring>& out) const {
    out.clear();
    if (folder == root) return true;
    const std::string prefix = root + '\\';
    if (folder.size() <= prefix.size() || folder.compare(0, prefix.size(), prefix) != 0)
      return false;
    std::size_t i = prefix.size();
    while (i <= folder.size()) {
      std::size_t end = folder.find('\\', i);
      if (end == std::string::npos) end = folder.size();
      const std::string name = folder.substr(i, end - i);
      if (name.empty() || name == "." || name == "..") return false;
      std::wstring wide;
      if (!win32::Widen(name, wide)) return false;
      out.push_back(std::move(wide));
      i = end + 1;
    }
    return true;
  }

  // The handle of the folder the first `depth` components name (the root for
  // 0), opening what the chain does not already hold; null when some
  // component cannot be opened (its error in `error`, when given) or is no
  // folder of the root's, or a link, now (ERROR_DIRECTORY).
  HANDLE Walk(const std::vector<std::wstring>& names, std::size_t depth, int* error = nullptr) {
    std::size_t keep = 0;
    while (keep < depth && keep < chain.size() && chain_names[keep] == names[keep]) ++keep;
    chain.resize(keep);
    chain_names.resize(keep);
    while (chain.size() < depth) {
      HANDLE parent = chain.empty() ? root_handle.get() : chain.back().get();
      const std::wstring& name = names[chain.size()];
      // A clear holds each folder against moves from here on, so that
      // where it lies now is where it lies while the clear works in it.
      UniqueHandle child =
          OpenRelative(parent, name, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                       FILE_DIRECTORY_FILE, error, FolderSharing());
      if (!child) return nullptr;
      DWORD attributes = 0;
      if (!AttributesOf(child.get(), attributes) || !IsRealFolder(attributes) ||
          !Listed(parent, name, child.get()) || !Inside(child.get())) {
        if (error != nullptr) *error = ERROR_DIRECTORY;
        return nullptr;
      }
      chain.push_back(std::move(child));
      chain_names.push_back(name);
    }
    return depth == 0 ? root_handle.get() : chain[depth - 1].get();
  }

  // The folder's parent handle and its own name; null for the root and for
  // paths not formed from it (ERROR_INVALID_NAME), and where Walk fails.
  // Closes any handle the chain held on the folder itself or below it, so
  // that nothing of ours keeps it from going.
  HANDLE ParentOf(const std::string& folder, std::wstring& name, int& error) {
    std::vector<std::wstring> names;
    if (!Components(folder, names) || names.empty()) {
      error = ERROR_INVALID_NAME;
      return nullptr;
    }
    name = names.back();
    error = ERROR_PATH_NOT_FOUND;
    return Walk(names, names.size() - 1, &error);
  }

  // The file `entry` of `folder` opened for its attributes; null, with the
  // error in `error`, when it cannot be or is a folder now.
  UniqueHandle OpenFileEntry(const std::string& folder, const DirEntry& entry, int& error);
  // The folder opened for its attributes (and `more` access); null, with
  // the error in `error`, for the root and for what cannot be opened as the
  // folder listed.
  UniqueHandle OpenFolderEntry(const std::string& folder, int& error, ACCESS_MASK more = 0);
};

FolderSession::FolderSession() : impl_(std::make_unique<Impl>()) {}

FolderSession::FolderSession(TempRoot&& root, Mode mode, const InUseSnapshot* in_use)
    : FolderSession(root.path(), root.TakeNative(), mode, in_use) {}

FolderSession::FolderSession(const std::string& root, std::unique_ptr<TempRoot::Native> native,
                             Mode mode, const InUseSnapshot* in_use)
    : impl_(std::make_unique<Impl>()) {
  impl_->root = root;
  impl_->mode = mode;
  impl_->in_use = in_use;
  impl_->check_listing = RunningUnderWine();
  BY_HANDLE_FILE_INFORMATION info{};
  if (native != nullptr && GetFileInformationByHandle(native->handle.get(), &info)) {
    impl_->volume = info.dwVolumeSerialNumber;
    impl_->root_handle = std::move(native->handle);
    impl_->LearnRootPath();
  }
}

FolderSession::~FolderSession() = default;

std::unique_ptr<FolderSession> FolderSession::Share() const {
  std::unique_ptr<FolderSession> other(new FolderSession());
  if (!IsOpen()) return other;
  Impl& copy = *other->impl_;
  copy.root = impl_->root;
  copy.mode = impl_->mode;
  copy.in_use = impl_->in_use;
  copy.check_listing = impl_->check_listing;
  copy.volume = impl_->volume;
  copy.root_place = impl_->root_place;
  // A handle of its own on the same folder (not a duplicate, which would
  // share the directory listing's position with this session).
  copy.root_handle = UniqueHandle(
      ReOpenFile(impl_->root_handle.get(),
                 FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                 kShareAll, FILE_FLAG_BACKUP_SEMANTICS));
  return other;
}

bool FolderSession::IsOpen() const { return static_cast<bool>(impl_->root_handle); }

bool FolderSession::RemovesFoldersHeldOpen() { return false; }

// Windows has no confinement a thread can take on; the walk keeps to the
// root by holding every folder it empties against moves and checking where
// it lies.
bool FolderSession::ConfineThread() const { return false; }

unsigned FolderSession::SuggestedThreads() const {
  if (!IsOpen()) return 1;
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  unsigned cores = 1;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    cores = 0;
    for (DWORD_PTR bits = process; bits != 0; bits &= bits - 1) ++cores;
  }
  if (cores <= 1) return 1;
  // A disk that pays for seeks gains nothing from parallel walks. Where the
  // volume cannot say (no rights to ask, an emulator), it is taken for one
  // that does not.
  char volume[MAX_PATH + 1] = {};
  if (GetVolumePathNameA(impl_->root.c_str(), volume, sizeof volume)) {
    std::string device = std::string("\\\\.\\") + volume;
    while (!device.empty() && device.back() == '\\') device.pop_back();
    const UniqueHandle disk(CreateFileA(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceSeekPenaltyProperty;
    query.QueryType = PropertyStandardQuery;
    DEVICE_SEEK_PENALTY_DESCRIPTOR penalty{};
    DWORD got = 0;
    if (disk &&
        DeviceIoControl(disk.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &penalty,
                        sizeof penalty, &got, nullptr) &&
        got >= sizeof penalty && penalty.IncursSeekPenalty) {
      return 1;
    }
  }
  return cores < 8 ? cores : 8;
}

// Deleting an entry while its folder is listed may make the listing skip or
// repeat others on some file systems: a walk here deletes after the listing.
bool FolderSession::DeletesWhileListing() { return false; }

// The listing examines every entry (see Enumerate): nothing is left to fill
// in.
bool FolderSession::ExamineEntry(const std::string& /*folder*/, DirEntry& entry) {
  return IsOpen() && entry.examined;
}

// The listing carries every entry's attributes and size at no extra cost, so
// `report` changes nothing here.
bool FolderSession::Enumerate(const std::string& folder,
                              const std::function<void(const DirEntry&)>& visit,
                              Report /*report*/) {
  if (!IsOpen()) return false;
  std::vector<std::wstring> names;
  if (!impl_->Components(folder, names)) return false;
  HANDLE dir = impl_->Walk(names, names.size());
  if (dir == nullptr) return false;

  std::vector<char>& buffer = impl_->buffer;
  FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
  while (
      GetFileInformationByHandleEx(dir, kind, buffer.data(), static_cast<DWORD>(buffer.size()))) {
    kind = FileIdBothDirectoryInfo;
    std::size_t offset = 0;
    for (;;) {
      const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + offset);
      DirEntry entry;
      // A name the ANSI code page cannot spell exactly is reached through its
      // short (8.3) name. Without one (short names off, exFAT, ReFS) no path
      // this program can form names the entry: its "?"-substituted spelling
      // could be a sibling's too. It is not listed; it and what it holds
      // stay, uncounted.
      const bool named =
          win32::Narrow(info->FileName, info->FileNameLength / sizeof(wchar_t), entry.name) ||
          (info->ShortNameLength > 0 &&
           win32::Narrow(info->ShortName, info->ShortNameLength / sizeof(wchar_t), entry.name));
      if (named) {
        const DWORD attributes = info->FileAttributes;
        entry.attributes = attributes & kAttributeMask;
        entry.type = IsReparsePoint(attributes)                     ? EntryType::kLink
                     : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryType::kFolder
                                                                    : EntryType::kFile;
        if (IsReparsePoint(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          // A junction, directory link or mount point is a link, not a
          // folder: never entered, removed as itself, counted as a file of 0.
          entry.attributes &= ~static_cast<std::uint32_t>(kAttrDirectory);
          entry.size = 0;
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
          entry.size = static_cast<std::uint64_t>(info->EndOfFile.QuadPart);
        }
        entry.id = FileId{impl_->volume, static_cast<std::uint64_t>(info->FileId.QuadPart)};
        entry.changed = ChangedOf(*info);
        visit(entry);
      }
      if (info->NextEntryOffset == 0) break;
      offset += info->NextEntryOffset;
    }
  }
  return true;
}

UniqueHandle FolderSession::Impl::OpenFileEntry(const std::string& folder, const DirEntry& entry,
                                                int& error) {
  Impl& impl = *this;
  std::vector<std::wstring> names;
  std::wstring name;
  // An entry name is one component: nothing that could climb or descend.
  if (entry.name.empty() || entry.name == "." || entry.name == ".." ||
      entry.name.find_first_of("\\/") != std::string::npos || !impl.Components(folder, names) ||
      !win32::Widen(entry.name, name)) {
    error = ERROR_INVALID_NAME;
    return {};
  }
  error = ERROR_PATH_NOT_FOUND;
  HANDLE dir = impl.Walk(names, names.size(), &error);
  if (dir == nullptr) return {};
  // Attribute access never conflicts with another program's sharing, so the
  // attributes are cleared even where the delete is then refused.
  UniqueHandle target =
      OpenRelative(dir, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, &error);
  DWORD attributes = 0;
  if (target && !AttributesOf(target.get(), attributes)) {
    error = LastError();
    return {};
  }
  if (target && IsRealFolder(attributes)) {
    error = ERROR_DIRECTORY;  // a folder now: it is not a file's to delete
    return {};
  }
  return target;
}

UniqueHandle FolderSession::Impl::OpenFolderEntry(const std::string& folder, int& error,
                                                  ACCESS_MASK more) {
  Impl& impl = *this;
  std::wstring name;
  error = ERROR_INVALID_NAME;  // the root is never removed
  HANDLE parent = folder == impl.root ? nullptr : impl.ParentOf(folder, name, error);
  if (parent == nullptr) return {};
  UniqueHandle target =
      OpenRelative(parent, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | more,
                   FILE_DIRECTORY_FILE, &error, impl.FolderSharing());
  if (target && !impl.Listed(parent, name, target.get())) {
    error = ERROR_DIRECTORY;  // a link swapped in: it is no folder of the walk's
    return {};
  }
  return target;
}

bool FolderSession::DeleteFile(const std::string& folder, const DirEntry& entry, int* error) {
  if (!IsOpen() || impl_->mode != Mode::kClear) return Fail(error, ERROR_ACCESS_DENIED);
  int failure = 0;
  const UniqueHandle target = impl_->OpenFileEntry(folder, entry, failure);
  if (!target) return Fail(error, failure);
  if (impl_->InUse(target.get())) return Fail(error, ERROR_SHARING_VIOLATION);
  ClearAttributes(target.get());
  return DeleteThroughHandle(target.get(), error);
}

bool FolderSession::RemoveFolder(const std::string& folder, int* error) {
  if (!IsOpen() || impl_->mode != Mode::kClear) return Fail(error, ERROR_ACCESS_DENIED);
  int failure = 0;
  // Opened for the delete itself and held against moves, so that the folder
  // checked is the folder removed.
  const UniqueHandle target = impl_->OpenFolderEntry(folder, failure, DELETE);
  if (!target) return Fail(error, failure);
  if (impl_->InUse(target.get())) return Fail(error, ERROR_SHARING_VIOLATION);
  if (!impl_->Inside(target.get())) return Fail(error, ERROR_ACCESS_DENIED);
  // "Normal" is the directory bit alone: read-only, hidden and system go. A
  // folder swapped for a link meanwhile is removed as the link it now is.
  ClearAttributes(target.get());
  return MarkForDeletion(target.get(), error);
}

int FolderSession::CheckDeleteFile(const std::string& folder, const DirEntry& entry) {
  if (!IsOpen()) return ERROR_INVALID_HANDLE;
  int failure = 0;
  const UniqueHandle target = impl_->OpenFileEntry(folder, entry, failure);
  if (!target) return failure;
  if (impl_->InUse(target.get())) return ERROR_SHARING_VIOLATION;
  return CheckDeleteAccess(target.get());
}

int FolderSession::CheckRemoveFolder(const std::string& folder) {
  if (!IsOpen()) return ERROR_INVALID_HANDLE;
  int failure = 0;
  const UniqueHandle target = impl_->OpenFolderEntry(folder, failure);
  if (!target) return failure;
  if (impl_->InUse(target.get())) return ERROR_SHARING_VIOLATION;
  return CheckDeleteAccess(target.get());
}

}  // namespace sweepling::platform
