#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "FakePlatform.h"

namespace {

// Ids keep the letter case in which a text was first interned anywhere in the process, so
// words are compared upper-cased.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::vector<std::string> Upper(const std::vector<std::string>& words) {
  std::vector<std::string> upper;
  for (const std::string& word : words) upper.push_back(Upper(word));
  return upper;
}

std::vector<std::string> Words(const CommandLine& line, bool flags) {
  std::vector<std::string> words;
  const int count = flags ? line.GetFlagCount() : line.GetStringCount();
  for (int i = 0; i < count; i++) {
    const StringId id = flags ? line.GetFlag(i) : line.GetString(i);
    words.push_back(id.GetString() ? Upper(id.GetString()) : "(NULL)");
  }
  return words;
}

TEST(CommandLine, SplitsFlagsAndWords) {
  struct Case {
    const char* text;
    std::vector<std::string> flags;
    std::vector<std::string> strings;
  } cases[] = {
      {"-window \"two words\" -quickstart", {"window", "quickstart"}, {"two words"}},
      {"- x", {"(null)"}, {"x"}},            // a lone dash: the null id
      {"", {}, {}},                          //
      {"   ", {}, {}},                       //
      {"a  b", {}, {"a", "b"}},              // runs of blanks
      {"a\tb -c\td", {"c\td"}, {"a\tb"}},    // tabs belong to words
      {"\"open ended", {}, {"open ended"}},  // no closing quote: the rest
      {"\"\" x", {}, {"(null)", "x"}},       // empty quotes
      {"x\"y z\"", {}, {"x\"y", "z\""}},     // quotes inside a word stay
      {"\"a\"b", {}, {"a", "b"}},            // scanning goes on after the quote
      {"-monitor1 -monitor 2", {"monitor1", "monitor"}, {"2"}},
      {"--double", {"-double"}, {}},
  };
  for (const Case& c : cases) {
    CommandLine line(c.text);
    EXPECT_EQ(Words(line, true), Upper(c.flags)) << c.text;
    EXPECT_EQ(Words(line, false), Upper(c.strings)) << c.text;
  }
}

TEST(CommandLine, FlagsMatchWithoutRegardToCase) {
  CommandLine line("-QuickStart -nosound");
  EXPECT_TRUE(line.IsFlagSet(StringId("quickstart")));
  EXPECT_TRUE(line.IsFlagSet(StringId("NOSOUND")));
  EXPECT_FALSE(line.IsFlagSet(StringId("window")));
  EXPECT_TRUE(line.GetFlag(2).IsNull());
  EXPECT_TRUE(line.GetFlag(-1).IsNull());
  EXPECT_TRUE(line.GetString(0).IsNull());
}

TEST(CommandLine, ParseAppends) {
  CommandLine line("-a");
  line.Parse("b -c");
  line.Parse(nullptr);
  EXPECT_EQ(Words(line, true), std::vector<std::string>({"A", "C"}));
  EXPECT_EQ(Words(line, false), std::vector<std::string>({"B"}));
}

TEST(CommandLine, ReadsTheOSObjectsCommandLine) {
  {
    FakePlatform platform("-window level2");
    CommandLine line;
    EXPECT_TRUE(line.IsFlagSet(StringId("WINDOW")));
    EXPECT_EQ(Words(line, false), std::vector<std::string>({"LEVEL2"}));
  }
  {
    FakePlatform platform;  // no command line
    CommandLine line;
    EXPECT_EQ(line.GetFlagCount() + line.GetStringCount(), 0);
  }
  CommandLine withoutOS;  // no OS object registered
  EXPECT_EQ(withoutOS.GetFlagCount(), 0);
  CommandLine fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.GetStringCount(), 0);
}

}  // namespace
