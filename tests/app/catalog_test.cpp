// The program's own reader of the compiled translations, and the choice of
// the language from the desktop's variables.
#include "app/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/command_line.h"
#include "app/preview.h"
#include "app/program.h"
#include "platform/translate.h"
#include "support/sandbox.h"

namespace sweepling::app {
namespace {

using namespace std::string_literals;

TEST(CatalogTest, TheLanguageNamesBecomeCatalogNamesInTheirOrder) {
  struct Case {
    std::vector<std::string> names;  // as platform::UserLanguageNames gives them
    std::vector<std::string> languages;
  };
  const Case cases[] = {
      {{}, {}},
      {{"de_DE.UTF-8"}, {"de_DE", "de"}},
      {{"pt_BR.UTF-8@variant"}, {"pt_BR", "pt"}},
      {{"ja", "de", "fr_FR.UTF-8"}, {"ja", "de", "fr_FR", "fr"}},
      {{"", "ru_RU.UTF-8"}, {"ru_RU", "ru"}},
      // Windows names its display languages with a hyphen, and lists the
      // fallbacks the user chose after the first.
      {{"de-DE"}, {"de_DE", "de"}},
      {{"pt-BR", "es-ES"}, {"pt_BR", "pt", "es_ES", "es"}},
      // European Portuguese is no Brazilian: it finds no catalog.
      {{"pt-PT"}, {"pt_PT", "pt"}},
      {{"de-AT", "de-DE"}, {"de_AT", "de", "de_DE"}},
      // English, C and POSIX end the list: the source texts stand.
      {{"en", "de_DE.UTF-8"}, {}},
      {{"de", "en_GB", "fr"}, {"de"}},
      {{"en-US", "ja-JP"}, {}},
      {{"C.UTF-8", "de_DE.UTF-8"}, {}},
      {{"POSIX"}, {}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& name : c.names) trace += "\"" + name + "\" ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(WantedLanguages(c.names), c.languages);
  }
}

TEST(CatalogTest, WhatIsNoCatalogIsRefused) {
  EXPECT_FALSE(Catalog::Parse(""));
  EXPECT_FALSE(Catalog::Parse("not a catalog at all, but long enough"));
}

// A compiled catalog as lrelease writes one, with `rules` (none when
// empty) and one text in context "C", "%1 files", with `forms`.
std::string Section(unsigned char tag, const std::string& bytes) {
  std::string out(1, static_cast<char>(tag));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(bytes.size() >> shift);
  return out + bytes;
}
std::string Field(unsigned char tag, const std::string& bytes) { return Section(tag, bytes); }
std::string Utf16Be(const std::string& ascii) {
  std::string out;
  for (const char c : ascii) out += std::string{'\0', c};
  return out;
}
std::string CatalogWith(const std::string& rules, const std::vector<std::string>& forms) {
  std::string message;
  for (const std::string& form : forms) message += Field(0x03, Utf16Be(form));
  message += Field(0x06, "%1 files") + Field(0x07, "C") + '\x01';
  std::string bytes = "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd";
  if (!rules.empty()) bytes += Section(0x88, rules);
  return bytes + Section(0x69, message);
}

// The rules as lrelease writes them: the first that holds gives the form,
// else the last; "and" before "or".
TEST(CatalogTest, TheRulesChooseTheForm) {
  struct Case {
    std::string rules;
    std::vector<std::pair<std::uint64_t, std::size_t>> forms;  // count, form
  };
  const Case cases[] = {
      {""s, {{0, 0}, {1, 0}, {7, 0}}},                                  // one form
      {"\x01\x01"s, {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},                 // n == 1
      {"\x03\x01"s, {{0, 0}, {1, 0}, {2, 1}}},                          // n <= 1
      {"\x0a\x05"s, {{4, 1}, {5, 0}, {300, 0}}},                        // not n < 5
      {"\x14\x02\x04"s, {{2, 0}, {4, 0}, {5, 1}, {1003, 0}}},           // n % 10 in 2..4
      {"\x21\x0b\xfe\x01\x00"s, {{0, 0}, {11, 0}, {111, 0}, {12, 1}}},  // n % 100 == 11 or n == 0
      {"\x01\x00\xfd\x01\x01"s, {{0, 1}, {1, 1}}},                      // n == 0 and n == 1: never
      // The leading group of three digits, and counts beyond an int.
      {"\x41\x01"s, {{1, 0}, {1000, 0}, {1234567, 0}, {1000000000000, 0}, {2000000000000, 1}}},
      {"\x01\x01\xff\x21\x0c"s, {{1, 0}, {12, 1}, {5000000012, 1}, {13, 2}}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char b : c.rules) trace += std::to_string(static_cast<unsigned char>(b)) + " ";
    SCOPED_TRACE(trace);
    const std::optional<Catalog> catalog = Catalog::Parse(CatalogWith(c.rules, {"x"}));
    ASSERT_TRUE(catalog);
    for (const auto& [count, form] : c.forms) EXPECT_EQ(catalog->FormOf(count), form) << count;
  }
}

// Rules that are no rules leave the whole catalog unread, as Qt's
// translators leave it, and the texts English; a text with more forms than
// the rules tell apart, as where a catalog lost its rules, stays English.
TEST(CatalogTest, MalformedOrMissingRulesLeaveTheEnglishText) {
  for (const std::string& rules :
       {"\x01"s, "\x04\x02"s, "\x01\x01\xfd"s, "\x01\x01\x01\x01"s, "\x81\x01"s, "\x00\x01"s,
        "\x05\x01"s, "\xff"s, "\x01\x01\xff"s}) {
    std::string trace;
    for (const char b : rules) trace += std::to_string(static_cast<unsigned char>(b)) + " ";
    SCOPED_TRACE(trace);
    EXPECT_FALSE(Catalog::Parse(CatalogWith(rules, {"a", "b", "c"})));
  }
  const std::optional<Catalog> without_rules = Catalog::Parse(CatalogWith("", {"a", "b", "c"}));
  ASSERT_TRUE(without_rules);
  EXPECT_EQ(without_rules->Translate("C", "%1 files", nullptr, 1), "%1 files");
  EXPECT_EQ(without_rules->Translate("C", "%1 files", nullptr, 5), "%1 files");
  const std::optional<Catalog> too_few = Catalog::Parse(CatalogWith("\x01\x01", {"a"}));
  ASSERT_TRUE(too_few);
  EXPECT_EQ(too_few->Translate("C", "%1 files", nullptr, 1), "%1 files");
  // One form and no rules: a language with one form for every count.
  const std::optional<Catalog> one_form = Catalog::Parse(CatalogWith("", {"a"}));
  ASSERT_TRUE(one_form);
  EXPECT_EQ(one_form->Translate("C", "%1 files", nullptr, 5), "a");
}

#ifdef SWEEPLING_CATALOG_DIR

// Sets (or with nullptr, removes) a variable of this process's environment,
// where platform::UserLanguageNames reads it.
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value);
#else
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The program's catalog for the test's run: platform::Tr() reads the
// compiled catalog of `language` while it lives.
class Speaking {
 public:
  explicit Speaking(const std::string& language)
      : catalog_(Catalog::Load(SWEEPLING_CATALOG_DIR "/sweepling_" + language + ".qm")) {
    EXPECT_TRUE(catalog_) << language;
    speaking_ = catalog_ ? &*catalog_ : nullptr;
    platform::SetTranslator(Translate);
  }
  ~Speaking() {
    platform::SetTranslator(nullptr);
    speaking_ = nullptr;
  }
  Speaking(const Speaking&) = delete;
  Speaking& operator=(const Speaking&) = delete;

 private:
  static std::string Translate(const char* context, const char* source, const char* comment,
                               int count) {
    return speaking_ != nullptr ? speaking_->Translate(context, source, comment, count) : source;
  }
  static inline const Catalog* speaking_ = nullptr;
  std::optional<Catalog> catalog_;
};

TEST(CatalogTest, ReadsWhatLreleaseCompiled) {
  const std::optional<Catalog> german = Catalog::Load(SWEEPLING_CATALOG_DIR "/sweepling_de.qm");
  ASSERT_TRUE(german);
  ASSERT_NE(german->Find("Main", "&Clear"), nullptr);
  EXPECT_EQ(*german->Find("Main", "&Clear"), "&Leeren");
  EXPECT_EQ(*german->Find("Log", "Clear &Log"), "Protokoll &leeren");
  EXPECT_EQ(german->Find("Log", "&Clear"), nullptr) << "each text in its own context";
  EXPECT_EQ(german->Find("Main", "no such text"), nullptr);

  // UTF-16 in the file, UTF-8 here, characters beyond Latin-1 included.
  const std::optional<Catalog> japanese = Catalog::Load(SWEEPLING_CATALOG_DIR "/sweepling_ja.qm");
  ASSERT_TRUE(japanese);
  EXPECT_EQ(*japanese->Find("Main", "&Clear"), "\xE3\x82\xAF\xE3\x83\xAA\xE3\x82\xA2(&C)");
  EXPECT_EQ(german->size(), japanese->size());

  // A file cut short inside a section is refused; one cut where a section
  // ends reads as the shorter file it then is, and never reads more.
  const std::string bytes = ReadAll(SWEEPLING_CATALOG_DIR "/sweepling_de.qm");
  std::size_t refused = 0;
  std::size_t tries = 0;
  for (std::size_t keep = 17; keep < bytes.size(); keep += 7, ++tries) {
    SCOPED_TRACE(keep);
    const std::optional<Catalog> cut = Catalog::Parse(std::string_view(bytes).substr(0, keep));
    if (cut) {
      EXPECT_LE(cut->size(), german->size());
    } else {
      ++refused;
    }
  }
  EXPECT_GT(refused, tries * 9 / 10);
}

// Each text with a count takes the form its language's rule gives the
// number, whatever separators the count is written with.
TEST(CatalogTest, ACountTakesItsLanguagesPluralForm) {
  struct Case {
    std::uint64_t count;
    const char* ru;  // one: 1, 21, 101; few: 2-4, 22-24; many: the rest
    const char* fr;  // 0 and 1 alike
    const char* pt_BR;
    const char* de;
    const char* ja;  // one form for every count
  };
  const Case cases[] = {
      {0, "0 объектов", "0 élément", "0 item", "0 Einträge", "0 個の項目"},
      {1, "1 объект", "1 élément", "1 item", "1 Eintrag", "1 個の項目"},
      {2, "2 объекта", "2 éléments", "2 itens", "2 Einträge", "2 個の項目"},
      {5, "5 объектов", "5 éléments", "5 itens", "5 Einträge", "5 個の項目"},
      {11, "11 объектов", "11 éléments", "11 itens", "11 Einträge", "11 個の項目"},
      {21, "21 объект", "21 éléments", "21 itens", "21 Einträge", "21 個の項目"},
      {22, "22 объекта", "22 éléments", "22 itens", "22 Einträge", "22 個の項目"},
      {25, "25 объектов", "25 éléments", "25 itens", "25 Einträge", "25 個の項目"},
      {101, "101 объект", "101 éléments", "101 itens", "101 Einträge", "101 個の項目"},
      {111, "111 объектов", "111 éléments", "111 itens", "111 Einträge", "111 個の項目"},
      {1001, "1 001 объект", "1 001 éléments", "1 001 itens", "1 001 Einträge", "1 001 個の項目"},
      {1012, "1 012 объектов", "1 012 éléments", "1 012 itens", "1 012 Einträge", "1 012 個の項目"},
      // Beyond what Qt's translators take as a count.
      {4000000021, "4 000 000 021 объект", "4 000 000 021 éléments", "4 000 000 021 itens",
       "4 000 000 021 Einträge", "4 000 000 021 個の項目"},
      {6000000003, "6 000 000 003 объекта", "6 000 000 003 éléments", "6 000 000 003 itens",
       "6 000 000 003 Einträge", "6 000 000 003 個の項目"},
      {18446744073709551615u, "18 446 744 073 709 551 615 объектов",
       "18 446 744 073 709 551 615 éléments", "18 446 744 073 709 551 615 itens",
       "18 446 744 073 709 551 615 Einträge", "18 446 744 073 709 551 615 個の項目"},
  };
  platform::LocaleSeparators seps;
  seps.thousands = " ";
  for (const char* language : {"ru", "fr", "pt_BR", "de", "ja"}) {
    SCOPED_TRACE(language);
    Speaking speaking(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.count);
      const std::string want = std::string(language) == "ru"      ? c.ru
                               : std::string(language) == "fr"    ? c.fr
                               : std::string(language) == "pt_BR" ? c.pt_BR
                               : std::string(language) == "de"    ? c.de
                                                                  : c.ja;
      EXPECT_EQ(EntriesText(c.count, seps), want);
    }
  }
}

TEST(CatalogTest, TheProgramFindsItsCatalogAndTranslatesThroughIt) {
  test::Sandbox box;
  const std::string bin = box.Path("bin");
  std::filesystem::create_directories(bin + "/translations");
  std::filesystem::create_directories(box.Path("share/sweepling/translations"));
  std::filesystem::copy_file(SWEEPLING_CATALOG_DIR "/sweepling_de.qm",
                             bin + "/translations/sweepling_de.qm");
  std::filesystem::copy_file(SWEEPLING_CATALOG_DIR "/sweepling_fr.qm",
                             box.Path("share/sweepling/translations/sweepling_fr.qm"));
  const std::string exe = bin + "/sweepling";
  EXPECT_EQ(FindCatalog(exe, {"de_AT", "de"}), bin + "/translations/sweepling_de.qm");
  EXPECT_EQ(FindCatalog(exe, {"es", "fr"}),
            bin + "/../share/sweepling/translations/sweepling_fr.qm");
  EXPECT_EQ(FindCatalog(exe, {"es"}), "");
  EXPECT_EQ(FindCatalog(exe, {"../translations/sweepling_de"}), "") << "names only";

  SetVariable("LANGUAGE", "de");
  EXPECT_EQ(InstallCatalog(exe), bin + "/translations/sweepling_de.qm");
  EXPECT_EQ(platform::Tr(text::kClear), "&Leeren");
  EXPECT_EQ(platform::Tr(text::kStoreProblem, {"/x", "y"}),
            "Die Einstellungen konnten nicht in \xE2\x80\x9E/x\xE2\x80\x9C gespeichert werden: y.");
  platform::SetTranslator(nullptr);
  SetVariable("LANGUAGE", "en");
  EXPECT_EQ(InstallCatalog(exe), "");
  EXPECT_EQ(platform::Tr(text::kClear), "&Clear");
  SetVariable("LANGUAGE", nullptr);
}

// The columns a line takes on a terminal, counted apart from the program's
// own count: kana, kanji and the full-width forms take two.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length && i + k < line.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    }
    columns += (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFF60) ? 2 : 1;
    i += length;
  }
  return columns;
}

// --help in every language keeps to 78 columns, with the switches' texts in
// one column, in Japanese's wide characters too.
TEST(CatalogTest, TheUsageTextKeepsItsColumnsInEveryLanguage) {
  test::Sandbox box;
  const std::string bin = box.Path("bin");
  std::filesystem::create_directories(bin);
  std::filesystem::copy(SWEEPLING_CATALOG_DIR, bin + "/translations");
  for (const char* language : {"en", "de", "fr", "es", "pt_BR", "ru", "ja"}) {
    SCOPED_TRACE(language);
    SetVariable("LANGUAGE", language);
    platform::SetTranslator(nullptr);
    InstallCatalog(bin + "/sweepling");
    const std::string text = UsageText(UsagePlaces{}, false);
    std::size_t at = 0;
    std::vector<std::size_t> row_columns;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      EXPECT_LE(Columns(line), 78u) << line;
      // A row: two spaces, its switch, its text from column 15.
      if (line.starts_with("  -") || line.starts_with("  /") || line.starts_with("  (")) {
        const std::size_t text_at = line.find_first_not_of(' ', line.find("  ", 2));
        row_columns.push_back(Columns(line.substr(0, text_at)));
      }
    }
    ASSERT_GE(row_columns.size(), 5u);
    for (const std::size_t column : row_columns) EXPECT_EQ(column, 15u);
  }
  platform::SetTranslator(nullptr);
  SetVariable("LANGUAGE", nullptr);
}

#endif  // SWEEPLING_CATALOG_DIR

}  // namespace
}  // namespace sweepling::app
