#include "ui/win32/layout.h"

#include <algorithm>
#include <iterator>

#include "app/program.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"

namespace sweepling::ui::win32 {

namespace {

// The face the dialog templates name.
constexpr wchar_t kTemplateFace[] = L"MS Sans Serif";

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool SystemHasFace(const std::wstring& face) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, face.size());
  bool found = false;
  HDC dc = ::GetDC(nullptr);
  if (dc == nullptr) return false;
  ::EnumFontFamiliesExW(dc, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, dc);
  return found;
}

// Where a string or an ordinal of a template ends, from `at` (in words).
std::size_t SkipSzOrOrd(const WORD* words, std::size_t size, std::size_t at) {
  if (at >= size) return size;
  if (words[at] == 0x0000) return at + 1;
  if (words[at] == 0xFFFF) return at + 2;
  while (at < size && words[at] != 0) ++at;
  return at + 1;
}

}  // namespace

bool TextHasGlyphs(HDC dc, const std::wstring& text) {
  std::wstring shown;
  for (const wchar_t c : text) {
    if (c > L' ' && c != L'&') shown += c;
  }
  if (shown.empty()) return true;
  std::vector<WORD> glyphs(shown.size());
  const DWORD found = ::GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()),
                                         glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  // A font the call cannot read is taken at its word.
  if (found == GDI_ERROR) return true;
  return std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
}

namespace {

bool FaceShows(const std::wstring& face, const std::wstring& text) {
  if (face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted{};
  wanted.lfHeight = -11;
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, face.size());
  const Font font(::CreateFontIndirectW(&wanted));
  HDC dc = ::GetDC(nullptr);
  if (dc == nullptr || font.get() == nullptr) {
    if (dc != nullptr) ::ReleaseDC(nullptr, dc);
    return false;
  }
  const HGDIOBJ old = ::SelectObject(dc, font.get());
  const bool shows = TextHasGlyphs(dc, text);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return shows;
}

}  // namespace

std::wstring DialogFace() {
  const std::wstring faces = FromUtf8(platform::Tr(app::text::kDialogFaces));
  std::vector<std::wstring> list;
  for (std::size_t at = 0; at <= faces.size();) {
    const std::size_t end = std::min(faces.find(L';', at), faces.size());
    if (end > at) list.push_back(faces.substr(at, end - at));
    at = end + 1;
  }
  // What the face must show: the captions in the user's language.
  std::wstring sample;
  for (const platform::SourceText* text :
       {&app::text::kTabClear,   &app::text::kTabOptions,   &app::text::kTabAbout,
        &app::text::kStatistics, &app::text::kTempFolder,   &app::text::kContains,
        &app::text::kDiskSpace,  &app::text::kClear,        &app::text::kStop,
        &app::text::kStartup,    &app::text::kRunAtStartup, &app::text::kActivityLog,
        &app::text::kLogResults, &app::text::kSafety,       &app::text::kKeepRecent,
        &app::text::kHours,      &app::text::kWebSite,      &app::text::kMail,
        &app::text::kViewLog,    &app::text::kExit,         &app::text::kHelp,
        &app::text::kDateTime,   &app::text::kDetails,      &app::text::kClearLog,
        &app::text::kOk,         &app::text::kCancel}) {
    sample += FromUtf8(platform::Tr(*text));
  }
  for (const std::wstring& face : list) {
    // The templates' own face as the system maps its name (a new system
    // stands another face in for it); any other only where it is there.
    if (face == kTemplateFace) {
      if (FaceShows(face, sample)) return {};
    } else if (SystemHasFace(face) && FaceShows(face, sample)) {
      return face;
    }
  }
  return {};
}

std::vector<WORD> DialogTemplate(int id, const std::wstring& face) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
  if (found == nullptr) return {};
  HGLOBAL loaded = ::LoadResource(module, found);
  const auto* words =
      loaded != nullptr ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
  const std::size_t size = ::SizeofResource(module, found) / sizeof(WORD);
  if (words == nullptr || size < 13) return {};
  std::vector<WORD> copy(words, words + size);
  // Only an extended template (DIALOGEX) with its own font is rewritten:
  // its version, signature, help id, styles, count and rectangle (13
  // words), the menu, the class and the title, then the font's size,
  // weight, italic and character set (3 words) and its face.
  constexpr DWORD kSetFont = DS_SETFONT;
  DWORD style = 0;
  std::copy_n(reinterpret_cast<const char*>(words + 6), sizeof style,
              reinterpret_cast<char*>(&style));
  if (face.empty() || words[0] != 1 || words[1] != 0xFFFF || (style & kSetFont) == 0) return copy;
  std::size_t at = SkipSzOrOrd(words, size, 13);  // the menu
  at = SkipSzOrOrd(words, size, at);              // the class
  at = SkipSzOrOrd(words, size, at);              // the title
  const std::size_t face_at = at + 3;
  const std::size_t face_end = SkipSzOrOrd(words, size, face_at);
  if (face_at >= size || face_end > size) return copy;
  // The items start on the next double word after the face.
  const std::size_t items = (face_end + 1) / 2 * 2;
  std::vector<WORD> out(words, words + face_at);
  // A character set that lets the system find the face for its script.
  out[face_at - 1] = static_cast<WORD>((out[face_at - 1] & 0x00FF) | (DEFAULT_CHARSET << 8));
  out.insert(out.end(), face.begin(), face.end());
  out.push_back(0);
  if (out.size() % 2 != 0) out.push_back(0);
  if (items < size) out.insert(out.end(), words + items, words + size);
  return out;
}

RECT RectIn(HWND parent, HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void Place(HWND control, const RECT& rect) {
  ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

int DialogX(HWND dialog, int x) {
  RECT rect{0, 0, x, 0};
  ::MapDialogRect(dialog, &rect);
  return rect.right;
}

int DialogY(HWND dialog, int y) {
  RECT rect{0, 0, 0, y};
  ::MapDialogRect(dialog, &rect);
  return rect.bottom;
}

int ButtonWidthFor(HWND button) {
  // The system's buttons draw their caption inside a two-pixel edge and the
  // focus frame; four dialog units a side keep it clear of both.
  return CaptionSize(button).cx + 2 * DialogX(::GetParent(button), 4);
}

void WidenButton(HWND button, Toward toward) {
  RECT rect = RectIn(::GetParent(button), button);
  const int need = ButtonWidthFor(button) - (rect.right - rect.left);
  if (need <= 0) return;
  switch (toward) {
    case Toward::kBothSides:
      rect.left -= need / 2;
      rect.right += need - need / 2;
      break;
    case Toward::kLeft:
      rect.left -= need;
      break;
    case Toward::kRight:
      rect.right += need;
      break;
  }
  Place(button, rect);
}

void WidenCheckBox(HWND check) {
  RECT rect = RectIn(::GetParent(check), check);
  const SIZE caption = CaptionSize(check);
  // The box, the space the system leaves after it, the caption, and room
  // for the focus frame round the caption and a last glyph's overhang:
  // three dialog units each (Wine's check boxes start their caption half a
  // digit after the box and clip it a little inside their edge).
  const int width =
      ::GetSystemMetrics(SM_CXMENUCHECK) + caption.cx + 2 * DialogX(::GetParent(check), 3);
  const int height = std::max<int>(caption.cy + 2, ::GetSystemMetrics(SM_CYMENUCHECK));
  if (width > rect.right - rect.left) rect.right = rect.left + width;
  if (const int taller = height - (rect.bottom - rect.top); taller > 0) {
    rect.top -= taller / 2;
    rect.bottom += taller - taller / 2;
  }
  Place(check, rect);
}

void KeepBeside(std::initializer_list<HWND> captions, std::initializer_list<HWND> values, int gap) {
  if (captions.size() == 0) return;
  HWND parent = ::GetParent(*captions.begin());
  int reach = 0;
  for (HWND caption : captions) reach = std::max<int>(reach, RectIn(parent, caption).right);
  for (HWND value : values) {
    RECT rect = RectIn(parent, value);
    if (rect.left < reach + gap) {
      rect.left = reach + gap;
      Place(value, rect);
    }
  }
}

int KeepInRow(std::initializer_list<HWND> buttons, int gap, int left, int right) {
  if (buttons.size() == 0) return 0;
  HWND parent = ::GetParent(*buttons.begin());
  int limit = right;
  int reach = left;
  for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it) {
    RECT rect = RectIn(parent, *it);
    if (rect.right > limit) {
      ::OffsetRect(&rect, limit - rect.right, 0);
      Place(*it, rect);
    }
    limit = rect.left - gap;
    reach = rect.left;
  }
  return std::max(0, left - reach);
}

void Shift(std::initializer_list<HWND> controls, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (HWND control : controls) {
    RECT rect = RectIn(::GetParent(control), control);
    ::OffsetRect(&rect, dx, dy);
    Place(control, rect);
  }
}

namespace {

struct Bounds {
  HWND parent;
  RECT rect;
  bool any;
};

BOOL CALLBACK AddChild(HWND child, LPARAM data) {
  auto& bounds = *reinterpret_cast<Bounds*>(data);
  // Direct children only, and only those shown (a hidden accessible name
  // takes no room).
  if (::GetParent(child) != bounds.parent ||
      (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) {
    return TRUE;
  }
  const RECT rect = RectIn(bounds.parent, child);
  if (rect.right <= rect.left || rect.bottom <= rect.top) return TRUE;
  if (!bounds.any) {
    bounds.rect = rect;
    bounds.any = true;
  } else {
    ::UnionRect(&bounds.rect, &bounds.rect, &rect);
  }
  return TRUE;
}

}  // namespace

SIZE NeededIn(HWND parent, SIZE margin) {
  Bounds bounds{parent, {}, false};
  ::EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&bounds));
  if (!bounds.any) return {0, 0};
  return {bounds.rect.right + margin.cx, bounds.rect.bottom + margin.cy};
}

int GrowGroupRound(HWND group, std::initializer_list<HWND> members, SIZE margin) {
  HWND parent = ::GetParent(group);
  RECT rect = RectIn(parent, group);
  const LONG bottom = rect.bottom;
  for (HWND member : members) {
    const RECT inner = RectIn(parent, member);
    rect.right = std::max<LONG>(rect.right, inner.right + margin.cx);
    rect.bottom = std::max<LONG>(rect.bottom, inner.bottom + margin.cy);
  }
  Place(group, rect);
  return rect.bottom - bottom;
}

void GrowClient(HWND window, int dx, int dy) {
  if (dx <= 0 && dy <= 0) return;
  RECT frame;
  ::GetWindowRect(window, &frame);
  ::SetWindowPos(window, nullptr, frame.left - dx / 2, frame.top - dy / 2,
                 frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace sweepling::ui::win32
