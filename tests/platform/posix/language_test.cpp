/*
 * Runs UserLanguageNames against a table of environments and compares the returned names, order
 * included. Each case goes through a scoped guard that replaces the four language variables before
 * the call and restores them when the loop iteration ends, so cases don't affect one another.
 */
#include "platform/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sweepling::platform {
namespace {

constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The language variables as a case sets them, the test's own put back after.
class LanguageVariables {
 public:
  explicit LanguageVariables(const std::map<std::string, std::string>& values) {
    for (const char* name : kVariables) {
      const char* old = std::getenv(name);
      // Copied into a string before the variable is changed, since setenv or unsetenv may
      // invalidate the pointer getenv returned.
      saved_.emplace(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      const auto found = values.find(name);
      if (found != values.end()) {
        setenv(name, found->second.c_str(), 1);
      } else {
        // Clears what the case leaves out, so the machine's own locale can't leak into the result.
        unsetenv(name);
      }
    }
  }
  ~LanguageVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  LanguageVariables(const LanguageVariables&) = delete;
  LanguageVariables& operator=(const LanguageVariables&) = delete;

 private:
  // nullopt marks a variable that was unset, which the destructor unsets again; one that was set
  // but empty comes back as empty.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserLanguageNames, FollowTheDesktopsVariablesInTheirOrder) {
  struct Case {
    std::map<std::string, std::string> variables;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      // LC_ALL before LC_MESSAGES before LANG; LANGUAGE's list before all.
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "ru_RU.UTF-8"}},
       {"ru_RU.UTF-8"}},
      {{{"LANGUAGE", "ja:de"}, {"LANG", "fr_FR.UTF-8"}}, {"ja", "de", "fr_FR.UTF-8"}},
      // An empty variable is an unset one.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, {"ru_RU.UTF-8"}},
  };
  for (const Case& c : cases) {
    std::string trace;
    // Names the failing case by its variables; the first case, having none, leaves the trace
    // empty.
    for (const auto& [name, value] : c.variables) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    const LanguageVariables set(c.variables);
    EXPECT_EQ(UserLanguageNames(), c.names);
  }
}

}  // namespace
}  // namespace sweepling::platform
