/*
 * Checks the reader, writer and index of the REGEDIT4 text format against each other. Text goes
 * through ParseHive into a Hive of keys and values, and FormatHive turns that back into one fixed
 * spelling. HiveIndex and LookUpHive answer single questions from the text itself, so the tests
 * compare their answers with the parsed hive, which serves as the reference. A text is judged as a
 * whole: one bad line makes ParseHive return nothing and the look-ups report `whole` as false. Key
 * and value names are matched without regard to letter case throughout.
 */
#include "platform/posix/hive_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sweepling::platform::posix {
namespace {

// The key most cases put their values under. Its backslashes are single in memory, as they stand
// in a section header of the text.
constexpr const char* kTests = "HKEY_CURRENT_USER\\Software\\Sweepling Tests";

// The four bytes of a DWORD as a value holds them, lowest byte first: Dword(0x12345) gives 45 23
// 01 00. It is built by shifting, so the result does not depend on the byte order of the machine.
std::string Dword(std::uint32_t n) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
  return bytes;
}

// Each case is a complete text whose value "v" is compared by type and raw bytes. Spelling may
// vary in letter case, digit count, line ends, comments and blanks, but the stored result must
// not.
TEST(HiveFormat, TakesWhatRegeditTakesFromAHandEditedFile) {
  struct Case {
    const char* what;
    std::string text;
    std::uint32_t type;
    std::string bytes;  // of the value "v" under kTests
  };
  // No line end is included, because the cases close the header line themselves, some with LF and
  // some with CR LF.
  const std::string section = std::string("[") + kTests + "]";
  // String values are stored with their closing NUL, so "x" is expected as two bytes. Those cases
  // pass an explicit length, since a std::string made from the bare literal would stop before the
  // NUL.
  const Case cases[] = {
      {"byte-order mark", "\xEF\xBB\xBFREGEDIT4\n\n" + section + "\n\"v\"=dword:00000001\n",
       kRegDword, Dword(1)},
      {"DWORD in capitals", "REGEDIT4\n" + section + "\n\"v\"=DWORD:0000000a\n", kRegDword,
       Dword(10)},
      {"Dword, digits in capitals", "REGEDIT4\n" + section + "\n\"v\"=Dword:0000ABCD\n", kRegDword,
       Dword(0xABCD)},
      {"one digit", "REGEDIT4\n" + section + "\n\"v\"=dword:1\n", kRegDword, Dword(1)},
      {"five digits", "REGEDIT4\n" + section + "\n\"v\"=dword:12345\n", kRegDword, Dword(0x12345)},
      {"HEX in capitals", "REGEDIT4\n" + section + "\n\"v\"=HEX:de,ad\n", kRegBinary, "\xDE\xAD"},
      {"Hex(2) mixed case", "REGEDIT4\n" + section + "\n\"v\"=Hex(2):41,00\n", kRegExpandSz,
       std::string("A\0", 2)},
      {"CR LF throughout", "REGEDIT4\r\n\r\n" + section + "\r\n\"v\"=\"x\"\r\n", kRegSz,
       std::string("x\0", 2)},
      {"LF, no final line end", "REGEDIT4\n" + section + "\n\"v\"=\"x\"", kRegSz,
       std::string("x\0", 2)},
      {"comments and blanks before the header",
       "\n; made by hand\n\nREGEDIT4\n" + section + "\n\"v\"=dword:2\n", kRegDword, Dword(2)},
      {"comments and blanks between values",
       "REGEDIT4\n" + section +
           "\n\n; first\n\"a\"=\"1\"\n\n   ; indented\n\n\"v\"=dword:3\n\n; at the end\n",
       kRegDword, Dword(3)},
      {"comment and blank inside a wrapped list",
       "REGEDIT4\n" + section + "\n\"v\"=hex:01,02,\\\n; note\n\n  03\n", kRegBinary,
       "\x01\x02\x03"},
      {"mixed line ends", "REGEDIT4\r\n" + section + "\n\"v\"=\"x\"\r\n", kRegSz,
       std::string("x\0", 2)},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message. An ASSERT below leaves the whole test, so the cases
    // after a failing one are not run.
    SCOPED_TRACE(c.what);
    auto hive = ParseHive(c.text);
    ASSERT_TRUE(hive);
    HiveKey* key = hive->FindKey(kTests);
    ASSERT_NE(key, nullptr);
    const HiveValue* value = key->FindValue("v");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->bytes, c.bytes);
  }
}

// Parser and index must both refuse each text. A refusal covers the whole text, even where the
// section header before the bad line is sound.
TEST(HiveFormat, StillRefusesWhatIsNoHive) {
  // Unlike in the test above, the line end is part of this string, so a case can add its value
  // line directly.
  const std::string section = std::string("[") + kTests + "]\n";
  const std::string refused[] = {
      "REGED",
      "; only a comment\n",
      "REGEDIT5\n",
      "REGEDIT4\n\"v\"=dword:1\n",                // a value outside any section
      "REGEDIT4\n" + section + "\"v\"=dword:\n",  // no digits: a line cut off
      "REGEDIT4\n" + section + "\"v\"=dword:123456789\n",
      "REGEDIT4\n" + section + "\"v\"=dword:12g4\n",
      "REGEDIT4\n" + section + "\"v\"=dwo",
      "REGEDIT4\n" + section + "\"v\"=hex:01,\\\n",  // a wrapped list cut off
      "REGEDIT4\n" + section + "\"v\"=\"open",
      "REGEDIT4\n" + section + "\"v\"=\"shut\" more\n",
      "REGEDIT4\n" + section + "\"v\"=\"a\\q\"\n",  // no such escape
      "REGEDIT4\n" + section + "\"v\"dword:1\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Tarn",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseHive(text));
    // The index is asked for a key that many of these texts do name; only `whole` tells the caller
    // that the answer must not be relied on.
    EXPECT_FALSE(HiveIndex(text).LookUp(kTests).whole);
  }
  // A text that is empty or holds only line ends counts as a hive without a header, while a lone
  // comment line, refused above, does not.
  EXPECT_TRUE(ParseHive(""));
  EXPECT_TRUE(ParseHive("\n\r\n"));
}

TEST(HiveFormat, TheIndexJudgesEachLineAsTheParserDoes) {
  // The index takes the common lines from where their quotes, backslashes
  // and control bytes lie, found 64 bytes at a time. Each line is tried with
  // a name of 1 to 80 letters, so that what decides it falls at every place
  // in those 64 bytes and across their edge; "#" stands for the name.
  struct Case {
    std::string line;
    // The one verdict that both the parser and the index must reach, for each length of the name.
    bool whole;
  };
  const Case cases[] = {
      {"[HKEY_CURRENT_USER\\#]", true},
      {"[HKEY_CURRENT_USER\\#\\x]", true},
      {"[HKEY_CURRENT_USER\\#\\\\x]", false},  // an empty part
      {"[HKEY_CURRENT_USER\\#\\]", false},
      {"[\\HKEY_CURRENT_USER#]", false},
      {"[HKEY_CURRENT_USER\\#\tx]", false},  // a control byte in a key name
      {"[HKEY_CURRENT_USER\\#\x7F]", false},
      {"[-HKEY_CURRENT_USER\\#]", false},
      {"[HKEY_CURRENT_USER\\#] ", true},
      {"[HKEY_CURRENT_USER\\#]\r", true},
      {"[HKEY_CURRENT_USER\\#", false},
      {"\"#\"=dword:1", true},
      {"\"#\"=dword:0000000a", true},
      {"\"#\"=dword:123456789", false},
      {"\"#\"=dword:", false},
      {"\"#\"=dword:12g4", false},
      {"\"#\"=\"x\"", true},
      {"\"#\"=\"\"", true},
      {"\"#\"=\"#\"y\"", false},
      {"\"#\"=\"x\\\"", false},     // cut off after an escaped quote
      {"\"#\"=\"x\\\\\"", true},    // an escaped backslash
      {"\"#\\\"\"=dword:1", true},  // an escaped quote in the name
      {"\"#\x01\"=dword:1", true},  // control bytes are data in a value's name
      {"\"#\"=\"a\tb\"", true},
      {"\"#\" = dword:1", true},
      {"\"#\"=\"x\"  ", true},
      {"\"#\"=\"x\" y", false},
      {"\"#=dword:1", false},
      {"\"#\"\"=dword:1", false},
      {"\"#\"=hex:01,\\\n  02", true},
      {"\"#\"=", false},
      {"#", false},
  };
  for (const Case& c : cases) {
    // Running past 64 moves the deciding byte from one block into the next. With both line endings
    // below, each case is tried as 160 texts.
    for (std::size_t letters = 1; letters <= 80; ++letters) {
      std::string line = c.line;
      // Replaces each "#" in turn. The search resumes where the last replacement began, which ends
      // because the inserted letters hold no "#".
      for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at))
        line.replace(at, 1, std::string(letters, 'n'));
      // The line is also tried as the last one of a text without a final line end, where a scan
      // has no closing LF to find.
      for (const char* end : {"\n", ""}) {
        // A valid header and section come first, so a value line has a key to belong to and only
        // the line under test can decide the verdict.
        const std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\T]\n" + line + end;
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseHive(text).has_value(), c.whole);
        // A new index is built for each text, so the verdict cannot come from an earlier look-up.
        EXPECT_EQ(HiveIndex(text).LookUp(kHiveRoot).whole, c.whole);
      }
    }
  }
}

// Comments are kept with the line they stand above, and the writer puts all else into its one
// form. The hive is then edited and read back to show that the comments survive that too.
TEST(HiveFormat, CommentLinesSurviveARewrite) {
  const std::string text =
      "\xEF\xBB\xBF; exported by hand\r\n"
      "REGEDIT4\r\n"
      "\r\n"
      "; the options\r\n"
      "[HKEY_CURRENT_USER\\Software]\r\n"
      "; logging\r\n"
      "\"Log Results\"=DWORD:1\r\n"
      "; about the path\r\n"
      "\"Path\"=\"/opt/sweepling\"\r\n"
      "\"Last\"=\"x\"\r\n"
      "; the end\r\n";
  auto hive = ParseHive(text);
  ASSERT_TRUE(hive);
  // The byte-order mark is gone, CR LF has become LF and DWORD:1 is written with eight digits. The
  // comment from above the header now follows it, and the closing comment stays last, after a
  // blank line.
  EXPECT_EQ(FormatHive(*hive),
            "REGEDIT4\n"
            "\n"
            "; exported by hand\n"
            "; the options\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "; logging\n"
            "\"Log Results\"=dword:00000001\n"
            "; about the path\n"
            "\"Path\"=\"/opt/sweepling\"\n"
            "\"Last\"=\"x\"\n"
            "\n"
            "; the end\n");

  // A removed value's comments stay, above whatever follows it.
  HiveKey* key = hive->FindKey("hkey_current_user\\SOFTWARE");
  ASSERT_NE(key, nullptr);
  // The names differ in case from those in the file and still match. The third call returns false
  // because "Path" went with the first.
  EXPECT_TRUE(key->RemoveValue("path"));
  EXPECT_TRUE(key->RemoveValue("LAST"));
  EXPECT_FALSE(key->RemoveValue("Path"));
  const std::string rewritten = FormatHive(*hive);
  // With both "Path" and "Last" removed, the comment about the path stands between the value left
  // and the closing comment.
  EXPECT_NE(rewritten.find("\"Log Results\"=dword:00000001\n; about the path\n\n; the end\n"),
            std::string::npos)
      << rewritten;
  // Read back, the same lines in the same order (a blank line may move).
  const auto without_blank_lines = [](std::string t) {
    // Takes out one line end at a time until no two are adjacent, so a run of three needs two
    // passes.
    for (std::size_t at; (at = t.find("\n\n")) != std::string::npos;) t.erase(at, 1);
    return t;
  };
  const auto again = ParseHive(rewritten);
  ASSERT_TRUE(again);
  EXPECT_EQ(without_blank_lines(FormatHive(*again)), without_blank_lines(rewritten));
}

// CreateKey returns the existing key when the folded name matches, and creates the missing parents
// otherwise. The reference taken here is used to the end of the test, so keys must not move in
// memory as others are added.
TEST(HiveFormat, KeysAreFoundByTheirFoldedNameAndGetTheirParents) {
  Hive hive;
  HiveKey& options =
      hive.CreateKey("HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options");
  EXPECT_EQ(&hive.CreateKey("hkey_current_user\\software\\TARNIX SOFTWARE\\sweepling\\options"),
            &options);
  // Software, Tarnix Software, Sweepling and Options, parents first. The root HKEY_CURRENT_USER is
  // not listed among them, yet HasKey below reports it as present.
  ASSERT_EQ(hive.keys().size(), 4u);
  EXPECT_EQ(hive.keys()[0].name, "HKEY_CURRENT_USER\\Software");
  EXPECT_EQ(hive.keys()[2].name, "HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling");
  EXPECT_TRUE(hive.HasKey("HKEY_CURRENT_USER"));
  EXPECT_TRUE(hive.HasKey("HKEY_CURRENT_USER\\SOFTWARE\\tarnix software"));
  // Only whole parts of a name match: "Tarnix" is just the start of "Tarnix Software". A trailing
  // backslash, tried next, makes a name that matches nothing.
  EXPECT_FALSE(hive.HasKey("HKEY_CURRENT_USER\\Software\\Tarnix"));
  EXPECT_EQ(hive.FindKey("HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options\\"),
            nullptr);

  // Keys created early stay where they are while many more are added.
  for (int i = 0; i < 5000; ++i)
    hive.CreateKey("HKEY_CURRENT_USER\\Software\\Vendor " + std::to_string(i) + "\\App");
  // Each turn adds two keys, the vendor and its App, so the count is 4 + 10000 = 10004.
  EXPECT_EQ(hive.keys().size(), 4u + 2 * 5000);
  EXPECT_EQ(hive.FindKey("HKEY_CURRENT_USER\\software\\tarnix software\\sweepling\\OPTIONS"),
            &options);
  EXPECT_NE(hive.FindKey("hkey_current_user\\software\\vendor 4999"), nullptr);

  // Sections repeated in a file are one key, in the place it first had.
  const auto parsed = ParseHive(
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n[HKEY_CURRENT_USER\\B]\n[hkey_current_"
      "user\\a]\n\"X\"=dword:2\n"
      "\"y\"=dword:3\n");
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->keys().size(), 2u);
  ASSERT_EQ(parsed->keys()[0].values.size(), 2u);
  // "X" in the repeated section replaced the value of "x" in its first place, so slot 0 holds 2
  // rather than 1, and "y" follows it.
  EXPECT_EQ(parsed->keys()[0].values[0].bytes, Dword(2));
}

TEST(HiveFormat, ALookUpFindsWhatTheWholeHiveHolds) {
  // Each text is looked up three ways that must agree: the whole hive, one
  // pass (LookUpHive), and the index of its sections, which is asked for
  // every key and value in turn, as a session asks it.
  const std::string texts[] = {
      "", "REGEDIT4\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"v\"=dword:1\n\"V\"=\"later\"\n@="
      "\"default\"\n"
      "[hkey_current_user\\software\\a]\n\"w\"=hex:01\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"x\"="
      "dword:2\n",
      "; c\nREGEDIT4\n[HKEY_CURRENT_USER\\Software\\AB]\n\"v\"=dword:1\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=dword:1\nbroken\n",
      // A byte-order mark, CR LF, blanks around a header, a wrapped list
      // with a comment inside it just above the next section, and no line
      // end at the end.
      "\xEF\xBB\xBFREGEDIT4\r\n\r\n  [HKEY_CURRENT_USER\\Software\\A\\B]  \r\n"
      "\"v\"=hex(7):61,00,\\\r\n; inside\r\n  62,00\r\n; above\r\n"
      "[HKEY_CURRENT_USER\\Software\\A]\r\n\"w\"=\"[x]\"\r\n\"v\"=dword:3",
      // A key below another, listed without it; the key itself later on.
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A\\B\\C]\n\"x\"=dword:1\n"
      "[HKEY_CURRENT_USER\\Software\\AB]\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"x\"=dword:4\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=hex:01,\\\n",  // cut off
  };
  const std::string keys[] = {"HKEY_CURRENT_USER",
                              "HKEY_CURRENT_USER\\Software",
                              "HKEY_CURRENT_USER\\SOFTWARE\\a",
                              "HKEY_CURRENT_USER\\Software\\A\\B",
                              "HKEY_CURRENT_USER\\Software\\A\\B\\C",
                              "HKEY_CURRENT_USER\\Software\\AB",
                              "HKEY_CURRENT_USER\\Software\\A\\",
                              "HKEY_CURRENT_USER\\Software\\A\\B\\C\\D",
                              "HKEY_CURRENT_USER\\Software\\B"};
  const std::string values[] = {"v", "V", "", "w", "x", "none"};
  for (const std::string& text : texts) {
    const auto hive = ParseHive(text);
    // One index serves all the questions about a text, so an answer that wrongly depended on an
    // earlier one would show up.
    HiveIndex index(text);
    for (const std::string& key : keys) {
      for (const std::string& value : values) {
        SCOPED_TRACE(text + " | " + key + " | " + value);
        const HiveLookup found = LookUpHive(text, key, value);
        // `whole` concerns the full text, not the key asked for: the text with the line "broken"
        // fails for each key, also for those it never names.
        ASSERT_EQ(found.whole, hive.has_value());
        const HiveLookup indexed = index.LookUp(key, value);
        EXPECT_EQ(indexed.whole, found.whole);
        EXPECT_EQ(indexed.key_exists, found.key_exists);
        ASSERT_EQ(indexed.value.has_value(), found.value.has_value());
        if (found.value) {
          EXPECT_EQ(indexed.value->type, found.value->type);
          EXPECT_EQ(indexed.value->bytes, found.value->bytes);
        }
        // A refused text has no parsed hive to compare with; the two look-ups have already been
        // checked against each other.
        if (!hive) continue;
        EXPECT_EQ(found.key_exists, hive->HasKey(key));
        const HiveKey* k = hive->FindKey(key);
        // The cast allows FindValue to be called through a pointer to const. It must only read,
        // because `hive` itself is a const object.
        const HiveValue* v = k == nullptr ? nullptr : const_cast<HiveKey*>(k)->FindValue(value);
        ASSERT_EQ(found.value.has_value(), v != nullptr);
        if (v != nullptr) {
          EXPECT_EQ(found.value->type, v->type);
          EXPECT_EQ(found.value->bytes, v->bytes);
        }
      }
    }
    EXPECT_EQ(index.LookUp("HKEY_CURRENT_USER\\Software\\A", std::nullopt).key_exists,
              hive && hive->HasKey("HKEY_CURRENT_USER\\Software\\A"))
        << "a key asked for with a value first, then alone";
    // The index hands back its text byte for byte after all those look-ups, byte-order mark and CR
    // LF included.
    EXPECT_EQ(index.text(), text);
    // The part of the text below each key answers for that key and the keys
    // below it as the whole text does.
    for (const std::string& scope : keys) {
      // A text that is refused yields no part at all, not even for a key whose own section is
      // sound.
      const std::optional<std::string> part = index.Below(scope);
      ASSERT_EQ(part.has_value(), hive.has_value());
      if (!part) continue;
      HiveIndex below(*part);
      for (const std::string& key : keys) {
        // In scope are the key itself and names that continue it with a backslash. For the scope
        // ending in "\A", "\A\B" qualifies but "\AB" does not, since a "B" stands where the
        // backslash must be. The size check comes first to keep the index within the name.
        const bool in_scope =
            SameName(key, scope) || (key.size() > scope.size() && key[scope.size()] == '\\' &&
                                     SameName(key.substr(0, scope.size()), scope));
        if (!in_scope) continue;
        for (const std::string& value : values) {
          SCOPED_TRACE(text + " | below " + scope + " | " + key + " | " + value);
          const HiveLookup whole = index.LookUp(key, value);
          const HiveLookup found = below.LookUp(key, value);
          // The part must be a complete hive by itself, even when the scope names a key the text
          // does not have.
          EXPECT_TRUE(found.whole);
          EXPECT_EQ(found.key_exists, whole.key_exists);
          ASSERT_EQ(found.value.has_value(), whole.value.has_value());
          if (found.value) {
            EXPECT_EQ(found.value->type, whole.value->type);
            EXPECT_EQ(found.value->bytes, whole.value->bytes);
          }
        }
      }
    }
  }
}

// Of the four sections only B and b\C belong to the part: BC merely begins with the same letters,
// and A is the parent.
TEST(HiveFormat, ThePartBelowAKeyHoldsItsSectionsAndNoOthers) {
  const std::string text =
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"v\"=dword:1\n\n"
      "[HKEY_CURRENT_USER\\Software\\A\\BC]\n\"w\"=dword:2\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n\"w\"=dword:3\n"
      "  [hkey_current_user\\software\\a\\b\\C]  \r\n\"x\"=dword:4";
  // Value lines are copied as written, so dword:1 is not widened to eight digits, and header names
  // keep their own letter case. Blanks and the CR around a header are dropped, and the last line
  // gains the line end it lacked.
  EXPECT_EQ(HiveIndex(text).Below("HKEY_CURRENT_USER\\Software\\A\\B"),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"v\"=dword:1\n\n"
            "[hkey_current_user\\software\\a\\b\\C]\n\"x\"=dword:4\n");
  EXPECT_FALSE(HiveIndex(text + "\nbroken\n").Below("HKEY_CURRENT_USER\\Software\\A\\B"));
}

}  // namespace
}  // namespace sweepling::platform::posix
