// The compiled catalogs (translations/sweepling_<language>.qm), which Qt's
// lrelease writes and a translator may replace: the fuzzer's bytes are read
// as a whole catalog and as the plural rules of a catalog with one text.
// A catalog that parses chooses, for every count, one of the forms its
// rules tell apart; a text shows one of its own forms where it has as many
// as the rules tell apart, and its English where it has not; rules that
// are malformed leave the catalog unread, all of it English.
#include <cstdint>
#include <string>
#include <vector>

#include "app/catalog.h"
#include "fuzz/fuzz_check.h"
#include "platform/translate.h"

using namespace sweepling::app;

namespace {

// Counts the plural rules of the languages tell apart: small ones, the
// last digits' edges, leading groups, and counts beyond an int.
constexpr std::uint64_t kCounts[] = {
    0,   1,   2,    4,    5,    11,      12,         19,         21,         22,        100,
    101, 111, 1000, 1001, 1234, 1000000, 2147483647, 2147483648, 6000000003, UINT64_MAX};

void CheckForms(const Catalog& catalog) {
  FUZZ_CHECK(catalog.FormCount() >= 1);
  for (const std::uint64_t count : kCounts) FUZZ_CHECK(catalog.FormOf(count) < catalog.FormCount());
}

std::string Part(unsigned char tag, const std::string& bytes) {
  std::string out(1, static_cast<char>(tag));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(bytes.size() >> shift);
  return out + bytes;
}

// A catalog with `rules` as its plural rules and the text "%1 files" of
// context "C" in `forms` forms, "0", "1", ...
std::string CatalogWith(const std::string& rules, std::size_t forms) {
  std::string message;
  for (std::size_t i = 0; i < forms; ++i) {
    message += Part(0x03, std::string{'\0', static_cast<char>('0' + i)});
  }
  message += Part(0x06, "%1 files") + Part(0x07, "C") + '\x01';
  return std::string("\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd", 16) +
         Part(0x88, rules) + Part(0x69, message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(sweepling::fuzz::Text(data, size));
  if (const std::optional<Catalog> catalog = Catalog::Parse(bytes)) {
    CheckForms(*catalog);
    catalog->Translate("Summary", "%1 entries", nullptr, 21);
    catalog->Translate("Stats", "%1", "the folders of \"%1 Files, %2 Folders\"", 3);
  }
  if (size > 64) return 0;  // rules are a few bytes long
  for (std::size_t forms = 1; forms <= 4; ++forms) {
    const std::optional<Catalog> catalog = Catalog::Parse(CatalogWith(bytes, forms));
    if (!catalog) continue;
    CheckForms(*catalog);
    for (const std::uint64_t count : kCounts) {
      const std::string shown =
          catalog->Translate("C", "%1 files", nullptr, sweepling::platform::PluralCount(count));
      const std::string want = catalog->FormCount() == forms
                                   ? std::string(1, static_cast<char>('0' + catalog->FormOf(count)))
                                   : "%1 files";
      FUZZ_CHECK(shown == want);
    }
  }
  return 0;
}
