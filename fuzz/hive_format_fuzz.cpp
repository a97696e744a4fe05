// The settings hive (registry.reg), which a person may edit by hand: a text
// that parses is written back and parses to the same keys, values and
// comments; writing is then a fixed point; the look-ups that read the
// file without building the hive (LookUpHive, HiveIndex) answer as the
// parsed hive does, for every key and value in it; and the part of the text
// below a key (HiveIndex::Below, what a start keeps of it) answers for that
// key and every key below it as the whole text does.
#include <algorithm>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/hive_format.h"

using namespace sweepling::platform::posix;

namespace {

bool SameValue(const HiveValue& a, const HiveValue& b) {
  return a.name == b.name && a.type == b.type && a.bytes == b.bytes && a.comments == b.comments;
}

bool SameHive(const Hive& a, const Hive& b) {
  if (a.keys().size() != b.keys().size() || a.trailing != b.trailing) return false;
  for (std::size_t k = 0; k < a.keys().size(); ++k) {
    const HiveKey& x = a.keys()[k];
    const HiveKey& y = b.keys()[k];
    if (x.name != y.name || x.comments != y.comments || x.trailing != y.trailing ||
        x.values.size() != y.values.size())
      return false;
    for (std::size_t v = 0; v < x.values.size(); ++v) {
      if (!SameValue(x.values[v], y.values[v])) return false;
    }
  }
  return true;
}

bool SameFound(const std::optional<HiveValue>& found, const HiveValue* expected) {
  if (expected == nullptr) return !found.has_value();
  return found && found->type == expected->type && found->bytes == expected->bytes &&
         SameName(found->name, expected->name);
}

// Every key and value of `hive` looked up in `text` both ways, and a value
// name that no key holds.
void CheckLookUps(const std::string& text, Hive& hive) {
  HiveIndex index(text);
  for (const HiveKey& key : hive.keys()) {
    HiveKey* same = hive.FindKey(key.name);
    FUZZ_CHECK(same == &key);
    for (const HiveValue& value : key.values) {
      const HiveLookup direct = LookUpHive(text, key.name, value.name);
      FUZZ_CHECK(direct.whole && direct.key_exists);
      FUZZ_CHECK(SameFound(direct.value, &value));
      const HiveLookup indexed = index.LookUp(key.name, value.name);
      FUZZ_CHECK(indexed.whole && indexed.key_exists);
      FUZZ_CHECK(SameFound(indexed.value, &value));
    }
    const std::string absent = "\x01 no value has this name";
    FUZZ_CHECK(!LookUpHive(text, key.name, absent).value);
    FUZZ_CHECK(!index.LookUp(key.name, absent).value);
  }
}

// The part of `text` below each of the first few keys of `hive`, looked up
// for every key and value at or below it.
void CheckParts(const std::string& text, const Hive& hive) {
  const HiveIndex whole(text);
  const std::size_t scopes = std::min<std::size_t>(hive.keys().size(), 4);
  for (std::size_t s = 0; s < scopes; ++s) {
    const std::string& scope = hive.keys()[s].name;
    const std::optional<std::string> part = whole.Below(scope);
    FUZZ_CHECK(part.has_value());
    HiveIndex below(*part);
    for (const HiveKey& key : hive.keys()) {
      const std::string_view name = key.name;
      if (!SameName(name, scope) && !(name.size() > scope.size() && name[scope.size()] == '\\' &&
                                      SameName(name.substr(0, scope.size()), scope)))
        continue;
      FUZZ_CHECK(below.LookUp(key.name).key_exists);
      for (const HiveValue& value : key.values) {
        const HiveLookup found = below.LookUp(key.name, value.name);
        FUZZ_CHECK(found.whole && found.key_exists);
        FUZZ_CHECK(SameFound(found.value, &value));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(sweepling::fuzz::Text(data, size));
  std::optional<Hive> hive = ParseHive(text);
  const HiveLookup root = LookUpHive(text, kHiveRoot);
  FUZZ_CHECK(root.whole == hive.has_value());
  FUZZ_CHECK(HiveIndex(text).LookUp(kHiveRoot).whole == hive.has_value());
  if (!hive) return 0;
  FUZZ_CHECK(root.key_exists);

  const std::string written = FormatHive(*hive);
  std::optional<Hive> again = ParseHive(written);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(SameHive(*hive, *again));
  FUZZ_CHECK(FormatHive(*again) == written);

  CheckLookUps(text, *hive);
  CheckLookUps(written, *again);
  CheckParts(text, *hive);
  return 0;
}
