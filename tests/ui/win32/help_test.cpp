// Help on Windows from the help file in Sweepling's own text format, which
// the build ships beside the program: the decision between WinHelp, the
// text file and neither, and the help window and pop-ups the real main
// window and log viewer show for it.
#include "ui/win32/help.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/activity_log.h"
#include "app/program.h"
#include "app/settings_store.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/win32/dlg_main.h"
#include "ui/win32/help_window.h"
#include "ui/win32/resource.h"
#include "window_fixture.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling::ui {
namespace {

using test::Click;
using test::Pump;
using test::Text;
using win32::HelpFormat;
using win32::HelpSource;

// The help file the build puts beside sweepling.exe.
std::string ShippedHelpFile() {
  // The build may hand the path over with forward slashes. They become backslashes so that the one
  // search below finds the folder: "C:/out/sweepling.exe" gives "C:\out\sweeplng.hlp".
  std::string path = SWEEPLING_EXECUTABLE;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  // The +1 keeps the backslash. With no backslash at all, npos + 1 wraps to 0 and the bare file
  // name is left.
  return path.substr(0, path.find_last_of('\\') + 1) + "sweeplng.hlp";
}

// The length 4 is spelled out because the last of these bytes is a NUL, at which a plain C string
// would end. With the padding the content is 64 bytes.
const std::string kWinHelpBytes = std::string("\x3F\x5F\x03\x00", 4) + std::string(60, '\0');

// The names all end in .hlp, so the decision can rest only on what is in the file, or on there
// being none.
TEST(Win32HelpSource, TellsAWinHelpFileOurTextFileAndNeitherApart) {
  test::Sandbox sandbox;
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
    // 0 means "measure with strlen", which suits the text cases. Content with a NUL in it needs
    // its real size here, or it would be written short.
    std::size_t size;
    HelpFormat format;
  };
  const Case cases[] = {
      {"winhelp.hlp", kWinHelpBytes.data(), kWinHelpBytes.size(), HelpFormat::kWinHelp},
      {"own-format.hlp", "[contents] Index\nText.\n[1001] Clear\nDeletes.\n", 0, HelpFormat::kText},
      {"contents-text-only.hlp", "[contents]\nOnly text.\n", 0, HelpFormat::kText},
      {"no-contents.hlp", "[1001] Clear\nDeletes.\n", 0, HelpFormat::kNone},
      {"plain-text.hlp", "Just some words.\n", 0, HelpFormat::kNone},
      {"short.hlp", "\x3F\x5F", 2, HelpFormat::kNone},
      {"empty.hlp", "", 0, HelpFormat::kNone},
      {"missing.hlp", nullptr, 0, HelpFormat::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = sandbox.path() + "\\" + c.name;
    // An empty string still goes through the write, with zero bytes, while a null pointer leaves
    // the path without a file: "empty.hlp" and "missing.hlp" are different cases with the same
    // answer.
    if (c.content != nullptr) {
      test::WriteFileBytes(path,
                           std::string(c.content, c.size != 0 ? c.size : std::strlen(c.content)));
    }
    EXPECT_EQ(win32::ReadHelpSource(path).format, c.format);
  }
  const HelpSource own = win32::ReadHelpSource(sandbox.path() + "\\own-format.hlp");
  EXPECT_EQ(own.text.contents.title, "Index");
  // Fatal on purpose: the next line dereferences the optional.
  ASSERT_TRUE(own.text.Topic(1001).has_value());
  EXPECT_EQ(own.text.Topic(1001)->title, "Clear");

  // A folder passes for a file by its name and exists, yet has no content to read, so it must
  // count as no help at all.
  const std::string folder = sandbox.path() + "\\folder.hlp";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_EQ(win32::ReadHelpSource(folder).format, HelpFormat::kNone);
}

// Reads the file from the built program's folder, so the build has to have put it there before the
// tests run. A context in kHelpContexts that lacks a titled topic with text fails here.
TEST(Win32HelpSource, TheBuildShipsOurTextFileWithEveryTopic) {
  const HelpSource shipped = win32::ReadHelpSource(ShippedHelpFile());
  ASSERT_EQ(shipped.format, HelpFormat::kText) << ShippedHelpFile();
  EXPECT_FALSE(shipped.text.contents.title.empty());
  for (const int context : app::kHelpContexts) {
    SCOPED_TRACE(context);
    const auto topic = shipped.text.Topic(context);
    ASSERT_TRUE(topic.has_value());
    EXPECT_FALSE(topic->title.empty());
    EXPECT_FALSE(topic->paragraphs.empty());
  }
}

// The real decision on a file of the test's choosing, as if it lay beside
// the program; what would go to WinHelp is recorded instead.
class FileHelp final : public win32::HelpChannel {
 public:
  // The name asked for is noted but not read: the content comes from `path`. Open is const, which
  // is why `asked` is mutable.
  HelpSource Open(const std::string& file) const override {
    asked.push_back(file);
    return win32::ReadHelpSource(path);
  }
  // Keeps the command alone; the window, the file name and the data that came with it are dropped,
  // so tests can check which commands were sent and in what order.
  void Send(HWND, const std::string&, UINT command, ULONG_PTR) override { sent.push_back(command); }

  // Read again at each Open, so a test may change it while the main window is already up and the
  // next help request sees the new file.
  std::string path = ShippedHelpFile();
  mutable std::vector<std::string> asked;
  std::vector<UINT> sent;
};

// Travels through EnumThreadWindows as its LPARAM: the class to look for goes in, the matching
// windows come out.
struct ThreadSearch {
  const char* class_name;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectClass(HWND window, LPARAM lparam) {
  auto& search = *reinterpret_cast<ThreadSearch*>(lparam);
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  // Window class names are case-insensitive in Windows, hence lstrcmpiA. Hidden windows are passed
  // over, so a help window counts only while it shows.
  if (lstrcmpiA(name, search.class_name) == 0 && ::IsWindowVisible(window))
    search.found.push_back(window);
  // TRUE keeps the enumeration going. Stopping at the first match would hide a second window from
  // OnlyWindowOf.
  return TRUE;
}

// The visible top-level windows of this thread of `class_name`.
std::vector<HWND> WindowsOf(const char* class_name) {
  ThreadSearch search{class_name, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectClass, reinterpret_cast<LPARAM>(&search));
  // EnumThreadWindows returns after its last callback, so the search can live on this stack frame.
  return search.found;
}

// Null when there is none, which callers check for themselves. More than one fails the test but
// does not end it, and the first one found is returned.
HWND OnlyWindowOf(const char* class_name) {
  const std::vector<HWND> found = WindowsOf(class_name);
  EXPECT_LE(found.size(), 1u) << class_name;
  return found.empty() ? nullptr : found.front();
}

// What F1 and the caption's help button deliver to a control.
void AskHelpOn(HWND control, HWND dialog) {
  // The context id and the mouse position are left at 0, so the topic and the pop-up's place have
  // to come from the control itself.
  HELPINFO info{sizeof info, HELPINFO_WINDOW, ::GetDlgCtrlID(control), control, 0, {0, 0}};
  ::SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  Pump(dialog);
}

// The pop-up or the help window shows `topic`: its title, then every
// paragraph in order.
void ExpectShows(HWND window, const app::HelpTopic& topic) {
  EXPECT_EQ(Text(::GetDlgItem(window, win32::kHelpTopicTitle)), topic.title);
  const std::string text = Text(::GetDlgItem(window, win32::kHelpTopicText));
  // Each search starts where the last match ended. That enforces the order, and a paragraph that
  // occurs twice in the topic must occur twice in the window.
  std::size_t from = 0;
  for (const std::string& paragraph : topic.paragraphs) {
    const std::size_t at = text.find(paragraph, from);
    // Fatal only to this helper: it returns here, and the calling test goes on.
    ASSERT_NE(at, std::string::npos) << "missing: " << paragraph << "\nin: " << text;
    from = at + paragraph.size();
  }
}

// Member order matters. log_ builds its path from sandbox_, so sandbox_ comes first; window_ comes
// last and is destroyed first, while the log, the settings and the help channel it was given still
// exist.
class Win32TextHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<app::HelpFile> file = app::LoadHelpFile(help_.path);
    ASSERT_TRUE(file.has_value()) << help_.path;
    shipped_ = std::move(*file);
    // The temporary stream closes at the end of this statement, so the log is complete on disk
    // before the window is made.
    std::ofstream(log_.LogFileName(), std::ios::binary) << "06/19/99 10:22PM Reclaimed 1 bytes\r\n";
    window_ = std::make_unique<TDlgMain>(app::ShellServices{no_settings_, log_}, help_);
    window_->Show();
    Pump(window_->Handle());
  }

  HWND Item(int id) const { return window_->Item(id); }

  test::Sandbox sandbox_;
  app::ActivityLog log_{sandbox_.path() + "\\sweepling.log"};
  app::SettingsHooks no_settings_;
  FileHelp help_;
  // The shipped file as loaded in SetUp. It stays the same when a test points help_.path
  // elsewhere.
  app::HelpFile shipped_;
  std::unique_ptr<TDlgMain> window_;
};

TEST_F(Win32TextHelp, F1ShowsTheControlsTopicAtItsTopLeftCorner) {
  for (const auto& [id, context] :
       {std::pair{IDC_BTN_CLEAR, HELP_MAIN_CLEAR}, std::pair{IDC_BTN_EXIT, HELP_MAIN_EXIT}}) {
    SCOPED_TRACE(context);
    HWND control = Item(id);
    AskHelpOn(control, window_->Handle());
    // The first round's pop-up is still open when the second round asks, so this also checks that
    // it has given way to the new one.
    HWND popup = OnlyWindowOf(win32::kHelpPopupClass);
    ASSERT_NE(popup, nullptr) << "no pop-up";
    ExpectShows(popup, *shipped_.Topic(context));
    RECT at;
    RECT control_rect;
    ::GetWindowRect(popup, &at);
    ::GetWindowRect(control, &control_rect);
    EXPECT_EQ(at.left, control_rect.left);
    EXPECT_EQ(at.top, control_rect.top);
    EXPECT_GT(at.right - at.left, 100);
    EXPECT_GT(at.bottom - at.top, 30);
    EXPECT_EQ(::GetWindow(popup, GW_OWNER), window_->Handle());
  }
  EXPECT_TRUE(help_.sent.empty()) << "nothing goes to WinHelp";
  ASSERT_FALSE(help_.asked.empty());
  // The window asks for its own help file by name, although FileHelp answers from another path.
  EXPECT_EQ(help_.asked.back(), window_->HelpFileName());
}

TEST_F(Win32TextHelp, APopupAtTheScreensEdgeMovesInOnlyAsFarAsItMust) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  HWND control = Item(IDC_BTN_CLEAR);
  RECT rect;
  ::GetWindowRect(control, &rect);
  // The window moved so that "&Clear" starts 40 pixels before the right edge.
  RECT window_rect;
  ::GetWindowRect(window_->Handle(), &window_rect);
  // With a work area ending at 1024 and the button at 300, the shift is 984 - 300 = 684, and the
  // button lands at 984.
  const LONG shift = (work.right - 40) - rect.left;
  ::SetWindowPos(window_->Handle(), nullptr, window_rect.left + shift, window_rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  Pump(window_->Handle());
  ::GetWindowRect(control, &rect);
  // The rest depends on this position, so the test stops if the window did not go where it was
  // sent.
  ASSERT_EQ(rect.left, work.right - 40);

  AskHelpOn(control, window_->Handle());
  HWND popup = OnlyWindowOf(win32::kHelpPopupClass);
  ASSERT_NE(popup, nullptr);
  RECT at;
  ::GetWindowRect(popup, &at);
  // Only 40 pixels are left to the right of the button, less than the pop-up's width, so it has to
  // move left until its right edge meets the work area's.
  EXPECT_EQ(at.right, work.right) << "pushed left just to the edge";
  EXPECT_EQ(at.top, rect.top) << "not moved up or down";
}

TEST_F(Win32TextHelp, ThePopupClosesOnAKeyAClickOrWhenItLosesTheActivation) {
  const auto open_popup = [&] {
    AskHelpOn(Item(IDC_BTN_CLEAR), window_->Handle());
    return OnlyWindowOf(win32::kHelpPopupClass);
  };
  const auto closes = [&](HWND popup) {
    // Closing may take several rounds of messages, so this pumps up to 50 times with 10 ms
    // between, about half a second, before it gives up.
    for (int i = 0; i < 50 && ::IsWindow(popup); ++i) {
      Pump(window_->Handle());
      ::Sleep(10);
    }
    return !::IsWindow(popup);
  };

  HWND popup = open_popup();
  ASSERT_NE(popup, nullptr);
  // SendInput names no target window: the key goes to whatever has the keyboard focus, so the
  // pop-up must have it first.
  EXPECT_EQ(::GetFocus(), popup) << "keys go to the pop-up";
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = 'A';
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, keys, sizeof(INPUT));
  EXPECT_TRUE(closes(popup)) << "a key";

  popup = open_popup();
  ASSERT_NE(popup, nullptr);
  // On its text, which lets the click through to the pop-up.
  ::SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
  EXPECT_TRUE(closes(popup)) << "a click";

  popup = open_popup();
  ASSERT_NE(popup, nullptr);
  ::SetActiveWindow(window_->Handle());
  EXPECT_TRUE(closes(popup)) << "losing the activation";

  popup = open_popup();
  ASSERT_NE(popup, nullptr);
  // Asked for while the first is still open, unlike the earlier ones, which were closed before the
  // next was opened.
  HWND second = open_popup();
  EXPECT_NE(second, nullptr);
  EXPECT_FALSE(::IsWindow(popup)) << "one pop-up at a time";
}

TEST_F(Win32TextHelp, NothingShowsWithoutAContextOrWithoutItsTopic) {
  AskHelpOn(Item(IDC_LBL_TEMP), window_->Handle());
  AskHelpOn(Item(IDC_GRP_STATS), window_->Handle());
  EXPECT_TRUE(WindowsOf(win32::kHelpPopupClass).empty());

  // From here on the file has an Exit topic but none for Clear, so the same two buttons show both
  // outcomes.
  help_.path = sandbox_.path() + "\\partial.hlp";
  std::ofstream(help_.path, std::ios::binary)
      << "[contents] Index\nText.\n\n[1003] Exit\nCloses it.\n";
  AskHelpOn(Item(IDC_BTN_CLEAR), window_->Handle());
  EXPECT_TRUE(WindowsOf(win32::kHelpPopupClass).empty()) << "the file has no topic 1001";
  AskHelpOn(Item(IDC_BTN_EXIT), window_->Handle());
  HWND popup = OnlyWindowOf(win32::kHelpPopupClass);
  ASSERT_NE(popup, nullptr);
  ExpectShows(popup, app::HelpTopic{"Exit", {"Closes it."}});
  EXPECT_TRUE(help_.sent.empty());
}

TEST_F(Win32TextHelp, HelpOpensOneWindowWithTheContentsAndEveryTopic) {
  Click(Item(IDC_BTN_HELP), window_->Handle());
  HWND help = OnlyWindowOf(win32::kHelpWindowClass);
  ASSERT_NE(help, nullptr) << "no help window";
  EXPECT_EQ(Text(help), shipped_.contents.title);
  EXPECT_EQ(::GetWindow(help, GW_OWNER), window_->Handle());
  EXPECT_NE(::GetWindowLongA(help, GWL_STYLE) & WS_THICKFRAME, 0) << "resizable";

  HWND list = ::GetDlgItem(help, win32::kHelpTopicList);
  // The contents take row 0 and the numbered topics follow, hence the 1 added to their count.
  ASSERT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(1 + shipped_.topics.size()));
  char item[128] = {};
  ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::string(item), shipped_.contents.title);
  ExpectShows(help, shipped_.contents);

  // The first numbered topic, chosen in the list.
  ::SendMessageA(list, LB_SETCURSEL, 1, 0);
  ::SendMessageA(help, WM_COMMAND, MAKEWPARAM(win32::kHelpTopicList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  // Row 1 is the first entry of the topics. LB_SETCURSEL does not notify the parent, so the
  // LBN_SELCHANGE above had to be sent by hand for the text to change.
  const app::HelpTopic& first = shipped_.topics.begin()->second;
  ExpectShows(help, first);

  Click(Item(IDC_BTN_HELP), window_->Handle());
  // Comparing with the old handle shows that the second click kept the window, not that it closed
  // one and opened another.
  EXPECT_EQ(WindowsOf(win32::kHelpWindowClass), std::vector<HWND>{help})
      << "the open window comes to the front";

  ::SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump(window_->Handle());
  EXPECT_FALSE(::IsWindow(help)) << "Esc closes it";
  EXPECT_TRUE(help_.sent.empty()) << "nothing goes to WinHelp";
}

TEST_F(Win32TextHelp, TheLogViewersHelpBelongsToTheViewer) {
  // The callback only records what it sees, and the checks come after the viewer has closed. These
  // start out false, so they also fail if the callback does not run or finds no window.
  bool popup_is_the_viewers = false;
  std::string popup_title;
  bool help_is_the_viewers = false;
  test::WhileModal(
      "Sweepling Log", window_->Handle(),
      [&](HWND viewer) {
        AskHelpOn(::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR), viewer);
        if (HWND popup = OnlyWindowOf(win32::kHelpPopupClass); popup != nullptr) {
          popup_is_the_viewers = ::GetWindow(popup, GW_OWNER) == viewer;
          popup_title = Text(::GetDlgItem(popup, win32::kHelpTopicTitle));
          ::DestroyWindow(popup);
        }
        ::SetActiveWindow(viewer);
        ::SendMessageA(::GetDlgItem(viewer, IDC_LOG_BTN_HELP), BM_CLICK, 0, 0);
        if (HWND help = OnlyWindowOf(win32::kHelpWindowClass); help != nullptr) {
          // The help window is left open when the viewer is cancelled, so that the last check can
          // see whether it goes with its owner.
          help_is_the_viewers = ::GetWindow(help, GW_OWNER) == viewer;
        }
        ::SendMessageA(::GetDlgItem(viewer, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { Click(Item(IDC_BTN_LOG), window_->Handle()); });
  EXPECT_TRUE(popup_is_the_viewers);
  EXPECT_EQ(popup_title, shipped_.Topic(2001)->title);
  EXPECT_TRUE(help_is_the_viewers);
  EXPECT_TRUE(WindowsOf(win32::kHelpWindowClass).empty()) << "closed with the viewer";
}

TEST_F(Win32TextHelp, AWinHelpFileStillGoesToWinHelp) {
  help_.path = sandbox_.path() + "\\real.hlp";
  // Streaming a std::string writes its full length, NULs included, so all 64 bytes reach the file.
  std::ofstream(help_.path, std::ios::binary) << kWinHelpBytes;
  AskHelpOn(Item(IDC_BTN_CLEAR), window_->Handle());
  Click(Item(IDC_BTN_HELP), window_->Handle());
  // The control's help takes two commands, the position first and then the topic; the Help button
  // adds the third.
  EXPECT_EQ(help_.sent, (std::vector<UINT>{HELP_SETPOPUP_POS, HELP_CONTEXTPOPUP, HELP_FINDER}));
  EXPECT_TRUE(WindowsOf(win32::kHelpPopupClass).empty());
  EXPECT_TRUE(WindowsOf(win32::kHelpWindowClass).empty());
}

}  // namespace
}  // namespace sweepling::ui
