#include "app/catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/file_io.h"
#include "platform/language.h"
#include "platform/system.h"
#include "platform/translate.h"

namespace sweepling::app {

namespace {

// A compiled catalog (Qt's .qm format): a 16-byte mark, then sections, each
// a tag byte, a big-endian 32-bit length and its bytes. The messages
// section holds one record per message: tagged fields up to an end tag,
// the translation in UTF-16BE (a text with plural forms has one
// translation field per form, in the order of the rules), the source text,
// comment and context in UTF-8, each after its 32-bit length. The rules
// section holds the language's plural rules.
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr unsigned char kMessagesSection = 0x69;
constexpr unsigned char kRulesSection = 0x88;
enum Field : unsigned char {
  kEnd = 1,
  kTranslation = 3,
  kObsolete1 = 5,
  kSourceText = 6,
  kContext = 7,
  kComment = 8,
};

// The plural rules' bytes. A comparison is an operator byte and its
// operand (two for "between"): the operator's low three bits say which
// comparison, kNot negates it, and the count is taken whole or as its last
// digit, its last two digits or its leading group of three digits. kAnd
// and kOr join comparisons ("and" first), kNextRule starts the next form's
// rule.
enum RuleByte : unsigned char {
  kEqual = 0x01,
  kLess = 0x02,
  kLessOrEqual = 0x03,
  kBetween = 0x04,
  kComparison = 0x07,
  kNot = 0x08,
  kLastDigit = 0x10,
  kLastTwoDigits = 0x20,
  kLeadingGroup = 0x40,
  kBadOperator = 0x80,
  kAnd = 0xFD,
  kOr = 0xFE,
  kNextRule = 0xFF,
};

unsigned Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// How many forms `rules` tell apart, or nothing when they are malformed:
// a comparison without its operands, an operator that is none, two
// comparisons without a joint, a joint at the end.
std::optional<std::size_t> RuleForms(std::string_view rules) {
  if (rules.empty()) return 1;
  std::size_t forms = 2;
  std::size_t at = 0;
  for (;;) {
    const unsigned op = Byte(rules, at);
    const unsigned comparison = op & kComparison;
    if ((op & kBadOperator) != 0 || comparison < kEqual || comparison > kBetween) {
      return std::nullopt;
    }
    const std::size_t operands = comparison == kBetween ? 2 : 1;
    if (rules.size() - at - 1 < operands) return std::nullopt;
    at += 1 + operands;
    if (at == rules.size()) return forms;
    const unsigned joint = Byte(rules, at);
    if (joint != kAnd && joint != kOr && joint != kNextRule) return std::nullopt;
    if (joint == kNextRule) ++forms;
    if (++at == rules.size()) return std::nullopt;
  }
}

// Whether the comparison at `at` of well-formed rules holds for `n`; moves
// `at` past it.
bool ComparisonHolds(std::string_view rules, std::size_t& at, int n) {
  const unsigned op = Byte(rules, at++);
  int left = n;
  if ((op & kLastDigit) != 0) {
    left %= 10;
  } else if ((op & kLastTwoDigits) != 0) {
    left %= 100;
  } else if ((op & kLeadingGroup) != 0) {
    while (left >= 1000) left /= 1000;
  }
  const int right = static_cast<int>(Byte(rules, at++));
  bool holds = false;
  switch (op & kComparison) {
    case kEqual:
      holds = left == right;
      break;
    case kLess:
      holds = left < right;
      break;
    case kLessOrEqual:
      holds = left <= right;
      break;
    default: {  // kBetween, both ends included
      const int top = static_cast<int>(Byte(rules, at++));
      holds = left >= right && left <= top;
      break;
    }
  }
  return (op & kNot) != 0 ? !holds : holds;
}

std::optional<std::uint32_t> Read32(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// UTF-16BE as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16Be(std::string_view bytes) {
  std::string out;
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * i]) << 8 |
                                      static_cast<unsigned char>(bytes[2 * i + 1]));
  };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Key(std::string_view context, std::string_view source, std::string_view comment) {
  std::string key(context);
  key += '\x04';
  key += source;
  key += '\x04';
  key += comment;
  return key;
}

// "pt_BR.UTF-8@euro" as "pt_BR".
std::string WithoutCodeset(std::string_view locale) {
  return std::string(locale.substr(0, locale.find_first_of(".@")));
}

std::optional<Catalog> g_catalog;

std::string TranslateFromCatalog(const char* context, const char* source, const char* comment,
                                 int count) {
  return g_catalog ? g_catalog->Translate(context, source, comment, count) : source;
}

}  // namespace

std::vector<std::string> WantedLanguages(const std::vector<std::string>& names) {
  std::vector<std::string> languages;
  const auto add = [&](const std::string& language) {
    for (const std::string& known : languages) {
      if (known == language) return;
    }
    languages.push_back(language);
  };
  for (const std::string& name : names) {
    std::string locale = WithoutCodeset(name);
    std::replace(locale.begin(), locale.end(), '-', '_');
    if (locale.empty()) continue;
    const std::string language = locale.substr(0, locale.find('_'));
    if (language == "en" || locale == "C" || locale == "POSIX") break;
    add(locale);
    add(language);
  }
  return languages;
}

std::vector<std::string> DesktopLanguages() {
  return WantedLanguages(platform::UserLanguageNames());
}

std::string FindCatalog(const std::string& executable, const std::vector<std::string>& languages) {
  const std::size_t slash = executable.find_last_of("/\\");
  if (slash == std::string::npos) return {};
  const std::string folder = executable.substr(0, slash + 1);
  const char sep = executable[slash];
  const std::string beside = folder + "translations" + sep;
  const std::string shared =
      folder + ".." + sep + "share" + sep + "sweepling" + sep + "translations" + sep;
  for (const std::string& language : languages) {
    // Names are the catalogs' own: nothing of a variable may lead elsewhere.
    if (language.find_first_of("/\\") != std::string::npos || language.find("..") == 0) continue;
    for (const std::string& where : {beside, shared}) {
      const std::string path = where + "sweepling_" + language + ".qm";
      if (platform::IsExistingFile(path)) return path;
    }
  }
  return {};
}

std::optional<Catalog> Catalog::Parse(std::string_view bytes) {
  if (bytes.size() < sizeof kMagic ||
      bytes.substr(0, sizeof kMagic) !=
          std::string_view(reinterpret_cast<const char*>(kMagic), sizeof kMagic)) {
    return std::nullopt;
  }
  Catalog catalog;
  std::size_t at = sizeof kMagic;
  while (at < bytes.size()) {
    const auto tag = static_cast<unsigned char>(bytes[at]);
    const std::optional<std::uint32_t> length = Read32(bytes, at + 1);
    if (!length || bytes.size() - (at + 5) < *length) return std::nullopt;
    const std::string_view section = bytes.substr(at + 5, *length);
    at += 5 + *length;
    if (tag == kRulesSection) catalog.rules_ = std::string(section);
    if (tag != kMessagesSection) continue;
    std::size_t m = 0;
    while (m < section.size()) {
      std::vector<std::string> translations;
      std::string_view source, context, comment;
      bool ended = false;
      while (!ended) {
        if (m >= section.size()) return std::nullopt;
        const auto field = static_cast<unsigned char>(section[m++]);
        switch (field) {
          case kEnd:
            ended = true;
            break;
          case kObsolete1:
            m += 4;
            break;
          case kTranslation:
          case kSourceText:
          case kContext:
          case kComment: {
            const std::optional<std::uint32_t> n = Read32(section, m);
            if (!n) return std::nullopt;
            m += 4;
            if (*n == 0xFFFFFFFF) {  // a null translation
              if (field == kTranslation) translations.emplace_back();
              break;
            }
            if (section.size() - m < *n) return std::nullopt;
            const std::string_view data = section.substr(m, *n);
            m += *n;
            if (field == kTranslation) translations.push_back(Utf8FromUtf16Be(data));
            if (field == kSourceText) source = data;
            if (field == kContext) context = data;
            if (field == kComment) comment = data;
            break;
          }
          default:
            return std::nullopt;
        }
      }
      // An unfinished message has empty translations: the source stands.
      const bool translated = std::any_of(translations.begin(), translations.end(),
                                          [](const std::string& text) { return !text.empty(); });
      if (translated && !source.empty()) {
        catalog.texts_.emplace(Key(context, source, comment), std::move(translations));
      }
    }
  }
  const std::optional<std::size_t> forms = RuleForms(catalog.rules_);
  if (!forms) return std::nullopt;
  catalog.forms_ = *forms;
  return catalog;
}

std::optional<Catalog> Catalog::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return Parse(bytes.str());
}

const std::vector<std::string>* Catalog::Message(std::string_view context, std::string_view source,
                                                 std::string_view comment) const {
  auto found = texts_.find(Key(context, source, comment));
  // lrelease keeps a comment only where the context has the same text with
  // another: as Qt's translators do, the text without one stands for it.
  if (found == texts_.end() && !comment.empty()) found = texts_.find(Key(context, source, {}));
  return found != texts_.end() ? &found->second : nullptr;
}

const std::string* Catalog::Find(std::string_view context, std::string_view source,
                                 std::string_view comment) const {
  const std::vector<std::string>* forms = Message(context, source, comment);
  if (forms == nullptr || forms->front().empty()) return nullptr;
  return &forms->front();
}

const std::string* Catalog::FindCount(std::string_view context, std::string_view source,
                                      std::string_view comment, std::uint64_t count) const {
  const std::vector<std::string>* forms = Message(context, source, comment);
  if (forms == nullptr || forms->size() != forms_) return nullptr;
  const std::string& form = (*forms)[FormOf(count)];
  return form.empty() ? nullptr : &form;
}

std::string Catalog::Translate(const char* context, const char* source, const char* comment,
                               int count) const {
  const std::string_view disambiguation = comment != nullptr ? comment : "";
  const std::string* text =
      count < 0 ? Find(context, source, disambiguation)
                : FindCount(context, source, disambiguation, static_cast<std::uint64_t>(count));
  return text != nullptr ? *text : std::string(source);
}

std::size_t Catalog::FormOf(std::uint64_t count) const {
  if (rules_.empty()) return 0;
  const int n = platform::PluralCount(count);
  std::size_t form = 0;
  std::size_t at = 0;
  // Each rule: comparisons joined by "and", those joined by "or".
  for (;; ++form) {
    bool any = false;
    for (;;) {
      bool all = true;
      for (;;) {
        all = ComparisonHolds(rules_, at, n) && all;
        if (at == rules_.size() || Byte(rules_, at) != kAnd) break;
        ++at;
      }
      any = any || all;
      if (at == rules_.size() || Byte(rules_, at) != kOr) break;
      ++at;
    }
    if (any) return form;
    if (at == rules_.size()) return form + 1;
    ++at;  // kNextRule
  }
}

std::string InstallCatalog(const std::string& executable) {
  const std::string path = FindCatalog(executable, DesktopLanguages());
  if (path.empty()) return {};
  g_catalog = Catalog::Load(path);
  if (!g_catalog) return {};
  platform::SetTranslator(TranslateFromCatalog);
  return path;
}

std::string InstallCatalog() { return InstallCatalog(platform::ExecutablePath()); }

}  // namespace sweepling::app
