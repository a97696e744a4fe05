/*
 * Checks how help text becomes topics, that the shipped files cover what the windows ask for, and
 * which help file is chosen for a program path and a list of languages. Parsing is tested on a
 * string held in memory, while the shipped files are read from the folder of the path fixed at
 * build time. The search runs in a sandbox that gains one file at a time, so its expectations hold
 * only in the order written.
 */
#include "app/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/sandbox.h"

#ifndef SWEEPLING_HELP_SOURCE
#error "SWEEPLING_HELP_SOURCE must name the shipped help file"
#endif

namespace sweepling::ui {
namespace {

TEST(HelpFileTest, ParsesTopicsParagraphsAndComments) {
  // Indentation and the carriage return around "runs on." are dropped and the two lines join with
  // one space. The two blank lines after them make a single paragraph break, not an empty
  // paragraph.
  const app::HelpFile file = app::ParseHelpFile(
      "stray text before any topic\n"
      "# a comment\n"
      "[contents] Sweepling Help\n"
      "First paragraph\n"
      "  runs on.\r\n"
      "\n"
      "\n"
      "Second.\n"
      "[1001] Clear\n"
      "Deletes.\n"
      "# [1002] commented out\n"
      "[1001] Clear again\n"
      "Ignored.\n"
      "[abc] Not a topic\n"
      "[-5] Not one either\n"
      "[2004]   Help   \n");
  EXPECT_EQ(file.contents.title, "Sweepling Help");
  EXPECT_EQ(file.contents.paragraphs,
            (std::vector<std::string>{"First paragraph runs on.", "Second."}));
  // Only 1001 and 2004 count: the contents are held apart, the repeat adds nothing, and neither
  // "abc" nor -5 makes a topic.
  ASSERT_EQ(file.topics.size(), 2u);
  EXPECT_EQ(file.Topic(1001)->title, "Clear");
  // A repeated number keeps its first topic; lines that name no topic are
  // ordinary text of the topic they stand in (here the ignored repeat).
  EXPECT_EQ(file.Topic(1001)->paragraphs, std::vector<std::string>{"Deletes."});
  EXPECT_EQ(file.Topic(2004)->title, "Help");
  EXPECT_TRUE(file.Topic(2004)->paragraphs.empty());
  EXPECT_FALSE(file.Topic(1002).has_value());
  EXPECT_FALSE(file.Topic(0).has_value());
}

// Every context number the windows use has a topic written for it, in the
// English help file and in every translated one beside it.
TEST(HelpFileTest, ShippedFilesHaveContentsAndEveryContext) {
  namespace fs = std::filesystem;
  std::vector<std::string> files = {SWEEPLING_HELP_SOURCE};
  for (const auto& entry : fs::directory_iterator(fs::path(SWEEPLING_HELP_SOURCE).parent_path())) {
    // The underscore picks out names that carry a language, so a plain sweeplng.hlp does not
    // match.
    if (entry.path().filename().string().starts_with("sweeplng_")) {
      files.push_back(entry.path().string());
    }
  }
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const std::optional<app::HelpFile> file = app::LoadHelpFile(path);
    // A failed ASSERT leaves the whole test, so the files after this one go unchecked in that run.
    // The traces name the file and context it stopped at.
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->contents.title.empty());
    EXPECT_FALSE(file->contents.paragraphs.empty());
    for (int context : app::kHelpContexts) {
      SCOPED_TRACE(context);
      const std::optional<app::HelpTopic> topic = file->Topic(context);
      ASSERT_TRUE(topic.has_value());
      EXPECT_FALSE(topic->title.empty());
      EXPECT_FALSE(topic->paragraphs.empty());
    }
  }
}

TEST(HelpFileTest, FirstSentenceEndsAtTheFirstStopBeforeASpace) {
  struct Case {
    std::vector<std::string> paragraphs;
    std::string sentence;
  };
  // The stop in "1.5" has a digit after it, so it ends nothing and that text comes back whole.
  // Text without a stop is also returned whole, a second paragraph is never reached, and no
  // paragraphs give an empty string.
  const Case cases[] = {
      {{"Closes Sweepling. Your choices are saved."}, "Closes Sweepling."},
      {{"Really? Yes. Then more."}, "Really?"},
      {{"Stop! Now."}, "Stop!"},
      {{"Reads \"06/19/99 10:22PM\" and 1.5 KB, then ends."},
       "Reads \"06/19/99 10:22PM\" and 1.5 KB, then ends."},
      {{"No stop at all"}, "No stop at all"},
      {{"First paragraph.", "Second one."}, "First paragraph."},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::FirstSentence(app::HelpTopic{"Title", c.paragraphs}), c.sentence);
  }
}

TEST(HelpFileTest, LookedForBesideTheProgramThenInShare) {
  test::Sandbox box;
  namespace fs = std::filesystem;
  fs::create_directories(box.Path("bin"));
  fs::create_directories(box.Path("share/sweepling"));
  const std::string exe = box.Path("bin/sweepling");
  const std::string beside = box.Path("bin/sweeplng.hlp");
  // The result is compared as text, so the expected path keeps the "bin/.." spelling, though it
  // names the same file that is written under share below.
  const std::string shared = box.Path("bin/../share/sweepling/sweeplng.hlp");

  EXPECT_EQ(app::FindHelpFile(exe), beside) << "none there: the one beside, for the message";
  // The unnamed stream is destroyed at the end of the statement, so the file is written and closed
  // before the next search.
  std::ofstream(box.Path("share/sweepling/sweeplng.hlp")) << "[contents] Shared\n";
  EXPECT_EQ(app::FindHelpFile(exe), shared);
  std::ofstream(beside) << "[contents] Beside\n";
  EXPECT_EQ(app::FindHelpFile(exe), beside);
  EXPECT_EQ(app::LoadHelpFile(app::FindHelpFile(exe))->contents.title, "Beside");

  // The desktop's language first, beside then in share, else English.
  EXPECT_EQ(app::FindHelpFile(exe, {"de_AT", "de"}), beside);
  // Language outranks place: the German file in share is now chosen over the English one beside
  // the program. No file exists for "de_AT", so the search goes on to "de".
  std::ofstream(box.Path("share/sweepling/sweeplng_de.hlp")) << "[contents] Geteilt\n";
  EXPECT_EQ(app::FindHelpFile(exe, {"de_AT", "de"}),
            box.Path("bin/../share/sweepling/sweeplng_de.hlp"));
  std::ofstream(box.Path("bin/sweeplng_de.hlp")) << "[contents] Daneben\n";
  EXPECT_EQ(app::FindHelpFile(exe, {"fr", "de"}), box.Path("bin/sweeplng_de.hlp"));
  EXPECT_EQ(app::FindHelpFile(exe, {"fr"}), beside);
  EXPECT_EQ(app::FindHelpFile(exe), beside);
  EXPECT_EQ(app::FindHelpFile(exe, {"../bin/sweeplng_de"}), beside) << "names only";

  // On POSIX a folder can be opened for reading and fails only when read, so a successful open is
  // not enough.
  EXPECT_FALSE(app::LoadHelpFile(box.Path("bin")).has_value()) << "a folder is no help file";
  EXPECT_FALSE(app::LoadHelpFile(box.Path("missing.hlp")).has_value());
}

}  // namespace
}  // namespace sweepling::ui
