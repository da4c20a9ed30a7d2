#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "FailingAllocator.h"
#include "FakePlatform.h"
#include "StringId.h"
#include "StringIdTable.h"

namespace {

std::string Upper(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return folded;
}

TEST(StringIdHash, KnownValuesAndLength) {
  struct Case {
    const char* text;
    uint32_t hash;
    int length;
  } cases[] = {
      {"", 5381u, 0},
      {"abc", 193443493u, 3},
      {"ABC", 193443493u, 3},
      {"aBc", 193443493u, 3},
  };
  for (const Case& c : cases) {
    int length = -1;
    EXPECT_EQ(StringIdTable::CalculateHash(c.text, &length), c.hash) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

TEST(StringIdHash, HighBytesAreSignExtendedAndNeverFolded) {
  // One byte 0xE9: h = 5381 * 33 ^ 0xFFFFFFE9.
  const uint32_t expected = (5381u * 33u) ^ 0xFFFFFFE9u;
  EXPECT_EQ(StringIdTable::CalculateHash("\xE9", nullptr), expected);
  EXPECT_NE(StringIdTable::CalculateHash("\xE9", nullptr),
            StringIdTable::CalculateHash("\xC9", nullptr));
  StringIdTable table;
  EXPECT_NE(table.GetStringId("caf\xE9"), table.GetStringId("CAF\xC9"));
  EXPECT_EQ(table.GetStringId("caf\xE9"), table.GetStringId("CAF\xE9"));
}

TEST(StringId, NullAndEmptyTextGiveTheNullId) {
  StringId none;
  StringId fromNull(static_cast<const char*>(nullptr));
  StringId fromEmpty("");
  EXPECT_EQ(none, fromNull);
  EXPECT_EQ(none, fromEmpty);
  EXPECT_EQ(fromEmpty.GetString(), nullptr);
  EXPECT_EQ(fromEmpty.GetHash(), 0u);
}

TEST(StringId, CaseInsensitiveAndTheFirstCaseIsKept) {
  StringId mixed("GameState_Ingame_FirstSpelling");
  StringId upper("GAMESTATE_INGAME_FIRSTSPELLING");
  EXPECT_EQ(mixed, upper);
  EXPECT_EQ(mixed.GetString(), upper.GetString());
  EXPECT_STREQ(upper.GetString(), "GameState_Ingame_FirstSpelling");
  EXPECT_EQ(upper.GetHash(),
            StringIdTable::CalculateHash("gamestate_ingame_firstspelling", nullptr));
  EXPECT_NE(mixed, StringId("GameState_Ingame_Other"));
}

TEST(StringIdTable, GrowsAtTheHundredAndSeventySecondTextAndKeepsPointers) {
  StringIdTable table;
  std::vector<const char*> made;
  for (int i = 0; i < 171; i++) {
    made.push_back(table.GetStringId(("text" + std::to_string(i)).c_str()));
  }
  EXPECT_EQ(table.GetCapacity(), 256);
  EXPECT_EQ(table.GetCount(), 171);
  made.push_back(table.GetStringId("text171"));
  EXPECT_EQ(table.GetCapacity(), 512);
  for (int i = 0; i < 172; i++) {
    EXPECT_EQ(table.GetStringId(("TEXT" + std::to_string(i)).c_str()), made[i]);
  }
  EXPECT_EQ(table.GetCount(), 172);
}

// Without memory to grow, the table takes texts until one free slot is left (lookups end at
// a free slot); the next new text fails as a fatal allocation error, and lookups still work.
TEST(StringIdTable, ATableThatCannotGrowFailsTheInsertThatWouldFillIt) {
  FakePlatform platform;
  StringIdTable table;
  std::vector<const char*> made;
  {
    FailingAllocator failing;
    for (int i = 0; i < 255; i++) {
      made.push_back(table.GetStringId(("t" + std::to_string(i)).c_str()));
      ASSERT_NE(made.back(), nullptr) << i;
    }
    EXPECT_TRUE(platform.os->GetFatalErrors().empty());
    EXPECT_EQ(table.GetStringId("one more"), nullptr);
    EXPECT_EQ(table.GetStringId("and another"), nullptr);
    EXPECT_EQ(table.GetCapacity(), 256);
    EXPECT_EQ(table.GetCount(), 255);
    for (int i = 0; i < 255; i++) {
      EXPECT_EQ(table.GetStringId(("T" + std::to_string(i)).c_str()), made[i]);
    }
  }
  const std::vector<FakeOS::Report>& fatal = platform.os->GetFatalErrors();
  ASSERT_EQ(fatal.size(), 2u);
  EXPECT_EQ(fatal[0].message, "Allocation failed when adding to the string table");
  EXPECT_EQ(fatal[0].file, "StringIdTable");
  // With memory again it grows and takes the text.
  EXPECT_NE(table.GetStringId("one more"), nullptr);
  EXPECT_EQ(table.GetCapacity(), 512);
}

// The table's memory comes through the engine's allocation seam.
TEST(StringIdTable, AllocatesThroughTheSeam) {
  FakePlatform platform;
  FailingAllocator failing;
  StringIdTable table;
  EXPECT_GE(failing.GetAttempts(), 2);
  EXPECT_EQ(table.GetStringId("anything"), nullptr);
  EXPECT_FALSE(platform.os->GetFatalErrors().empty());
}

TEST(StringIdTable, EntriesArePackedAndAnEntryThatDoesNotFitStartsANewPage) {
  StringIdTable table;
  // Each entry takes length + 5 bytes: 8 entries of 507 characters use 4096 bytes exactly.
  std::string text(507, 'a');
  const char* previous = nullptr;
  for (int i = 0; i < 8; i++) {
    text[0] = static_cast<char>('A' + i);
    const char* id = table.GetStringId(text.c_str());
    if (previous) {
      EXPECT_EQ(id - previous, 512);
    }
    previous = id;
  }
  EXPECT_EQ(table.GetPageCount(), 1);
  table.GetStringId("x");
  EXPECT_EQ(table.GetPageCount(), 2);

  // The second page has 4084 bytes left after "y"; a 4092-byte entry goes to a third page,
  // which then has 4 bytes left. The next short text needs 6: it starts a fourth page rather
  // than going back to the room left in the second.
  table.GetStringId("y");
  std::string big(4087, 'b');
  table.GetStringId(big.c_str());
  EXPECT_EQ(table.GetPageCount(), 3);
  table.GetStringId("z");
  EXPECT_EQ(table.GetPageCount(), 4);
}

TEST(StringIdTable, ATextLongerThanAPageGetsAPageOfItsOwn) {
  StringIdTable table;
  const char* before = table.GetStringId("before");
  std::string huge(10000, 'q');
  huge[9999] = 'Z';
  const char* id = table.GetStringId(huge.c_str());
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::strlen(id), 10000u);
  EXPECT_EQ(std::string(id), huge);
  EXPECT_EQ(table.GetStringId(Upper(huge).c_str()), id);
  const char* after = table.GetStringId("after");
  EXPECT_STREQ(before, "before");
  EXPECT_STREQ(after, "after");
  EXPECT_EQ(std::string(id), huge);  // not overwritten by the text after it
  // The maximal text of an ordinary page still fits one page exactly.
  std::string full(4091, 'f');
  EXPECT_EQ(std::strlen(table.GetStringId(full.c_str())), 4091u);
}

// Random interning against a standard map keyed by the upper-cased text.
TEST(StringIdTable, AgreesWithAStandardMapOverRandomTexts) {
  StringIdTable table;
  std::unordered_map<std::string, const char*> reference;
  std::mt19937 random(1234);
  const char alphabet[] = "abcXYZ_/.019\xE9";
  for (int step = 0; step < 20000; step++) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < length; k++) {
      text += alphabet[random() % (sizeof(alphabet) - 1)];
    }
    const char* id = table.GetStringId(text.c_str());
    auto found = reference.find(Upper(text));
    if (found == reference.end()) {
      EXPECT_EQ(Upper(id), Upper(text));
      reference[Upper(text)] = id;
    } else {
      ASSERT_EQ(id, found->second) << text;
    }
    uint32_t stored;
    std::memcpy(&stored, id - 4, 4);
    ASSERT_EQ(stored, StringIdTable::CalculateHash(text.c_str(), nullptr));
  }
  EXPECT_EQ(table.GetCount(), static_cast<int>(reference.size()));
  EXPECT_GE(table.GetCapacity() - table.GetCapacity() / 3, table.GetCount());
}

}  // namespace
