/*
 * Checks a counted pool of shared texts and the path names built on it. A name normalises its text
 * once and holds it as a pooled string until GetStringId moves it to an interned id; comparison
 * has to work across both forms. The pool is shared by the whole process, so tests compare its
 * count with one taken at their start. Whoever gets a pooled string owes one release for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "FailingAllocator.h"
#include "Filename.h"
#include "StringPool.h"

namespace {

TEST(StringPool, EqualTextsShareOneCountedBlock) {
  const int32_t before = StringPool::GetCount();
  const char* first = StringPool::GetString("pool/shared");
  const char* second = StringPool::GetString("pool/shared");
  EXPECT_EQ(first, second);
  EXPECT_EQ(StringPool::GetRefCount(first), 2);
  EXPECT_EQ(StringPool::GetCount(), before + 1);
  const char* upper = StringPool::GetString("POOL/SHARED");
  EXPECT_NE(upper, first);  // case matters in the pool
  StringPool::ReleaseString(upper);
  StringPool::ReleaseString(first);
  // Reading through first is still valid after its release, because the reference held by second
  // keeps the shared block alive.
  EXPECT_EQ(StringPool::GetRefCount(first), 1);
  StringPool::ReleaseString(second);
  EXPECT_EQ(StringPool::GetCount(), before);
}

TEST(StringPool, ReleasingAfterTheExitCleanUpDoesNothing) {
  Filename survivor("pool/after-exit");
  const char* pooled = StringPool::GetString("pool/after-exit-2");
  // Drops every block whatever its count, so both pooled and the text inside survivor are dangling
  // from here on. Their later releases must recognise that without reading the block.
  StringPool::ReleaseAll();
  EXPECT_EQ(StringPool::GetCount(), 0);
  StringPool::ReleaseString(pooled);  // the block is gone: must not be touched
  // survivor's destructor releases too, at the end of this test.
  const char* fresh = StringPool::GetString("pool/fresh");
  // The pool is usable again after the clean-up and starts a new count at 1.
  EXPECT_EQ(StringPool::GetRefCount(fresh), 1);
  StringPool::ReleaseString(fresh);
}

// Backslashes become slashes and a single slash is cut from the end, which is why "a//" keeps one
// and "/" becomes empty.
TEST(Filename, NormalisesOnceAndKeepsTheText) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"data\\player\\", "data/player"},
      {"data/player/idle_left.zlm", "data/player/idle_left.zlm"},
      {"a\\\\", "a/"},  // two slashes at the end keep one
      {"a//", "a/"},
      {"/", ""},
      {"", ""},
      {"C:\\Games\\Tarnby", "C:/Games/Tarnby"},
  };
  for (const Case& c : cases) {
    Filename name(c.text);
    EXPECT_STREQ(name.GetString(), c.expected) << c.text;
    // The expected text goes through StringId as well, because an id keeps the letter case in
    // which it was first interned.
    EXPECT_STREQ(Filename(StringId(c.text)).GetString(), StringId(c.expected).GetString())
        << c.text;
  }
}

TEST(Filename, EmptyNamesAndTheDotForNull) {
  Filename none(static_cast<const char*>(nullptr));
  EXPECT_EQ(none.GetString(), nullptr);
  EXPECT_TRUE(none.GetStringId().IsNull());
  EXPECT_EQ(Filename(StringId()).GetString(), nullptr);
  EXPECT_EQ(Filename(), none);

  // The table above gets "" for this same text. Asking for the id first changes that: the empty
  // text has the null id, and GetString then returns null.
  Filename slash("/");
  EXPECT_TRUE(slash.GetStringId().IsNull());
  EXPECT_EQ(slash.GetString(), nullptr);

  // A null text becomes "." here and in NormalizePath, whereas the Filename constructor keeps it
  // as an empty name. The returned string carries a reference that the caller has to release.
  const char* dot = Filename::PoolNormalized(nullptr);
  EXPECT_STREQ(dot, ".");
  StringPool::ReleaseString(dot);
  EXPECT_STREQ(NormalizePath(StringId()).GetString(), ".");
}

TEST(Filename, ComparesIgnoringCaseWhetherPooledOrInterned) {
  Filename lower("data/Sounds/Shot.ogg");
  Filename upper("DATA\\SOUNDS\\SHOT.OGG");
  EXPECT_EQ(lower, upper);
  EXPECT_NE(lower, Filename("data/sounds/shot2.ogg"));
  // Called for its side effect: lower now holds an id while upper is still pooled.
  const StringId id = lower.GetStringId();
  EXPECT_EQ(lower, upper);  // interned against pooled
  upper.GetStringId();
  EXPECT_EQ(lower, upper);  // both interned
  EXPECT_EQ(Filename(id), lower);
  EXPECT_EQ(Filename("data/sounds/shot.ogg"), Filename(StringId("DATA/SOUNDS/SHOT.OGG")));
  EXPECT_NE(Filename("x"), Filename());
  EXPECT_NE(Filename(), Filename("x"));
}

TEST(Filename, GetStringIdMovesTheNameOutOfThePool) {
  const int32_t before = StringPool::GetCount();
  Filename name("levels/floor1.yaml");
  EXPECT_EQ(StringPool::GetCount(), before + 1);
  const StringId id = name.GetStringId();
  EXPECT_STREQ(id.GetString(), "levels/floor1.yaml");
  // The move gave up the pooled block, so a pointer taken from GetString before GetStringId must
  // not be used after it.
  EXPECT_EQ(StringPool::GetCount(), before);
  EXPECT_EQ(name.GetString(), id.GetString());
  EXPECT_EQ(name.GetStringId(), id);
}

TEST(Filename, CopiesShareThePooledTextByCount) {
  Filename a("copies/one");
  // The plain pointer stays valid for the whole test because a keeps its reference throughout.
  const char* pooled = a.GetString();
  {
    Filename b(a);
    Filename c("copies/two");
    EXPECT_EQ(StringPool::GetRefCount(pooled), 2);
    // c lets go of "copies/two" and joins a and b, which makes three holders.
    c = a;
    EXPECT_EQ(StringPool::GetRefCount(pooled), 3);
    // Releasing before taking the new reference could free a text with one holder; the count must
    // come out unchanged.
    c = c;
    EXPECT_EQ(StringPool::GetRefCount(pooled), 3);
    b = Filename(StringId("copies/id"));
    EXPECT_EQ(StringPool::GetRefCount(pooled), 2);
    EXPECT_STREQ(b.GetString(), "copies/id");
  }
  EXPECT_EQ(StringPool::GetRefCount(pooled), 1);
}

TEST(Filename, NormalizePathAndIsNormalizedPath) {
  const StringId normal("already/normal");
  EXPECT_EQ(NormalizePath(normal), normal);
  EXPECT_STREQ(NormalizePath(StringId("a\\b\\")).GetString(), "a/b");
  // A lone slash gives the null id, not the "." that a null id gives.
  EXPECT_TRUE(NormalizePath(StringId("\\")).IsNull());

  // The empty text counts as normal but null does not, and a leading slash is allowed; only
  // backslashes and a slash at the end disqualify.
  struct Case {
    const char* text;
    bool normal;
  } cases[] = {{"a/b", true},   {"", true},       {"a/", false},
               {"a\\b", false}, {nullptr, false}, {"/a", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsNormalizedPath(c.text), c.normal) << (c.text ? c.text : "(null)");
  }
}

TEST(Filename, OutOfMemoryGivesAnEmptyName) {
  // Declared before the name, so allocation already fails when the constructor runs and still does
  // when the name is destroyed.
  FailingAllocator failing;
  Filename name("no\\memory\\for\\this\\one");
  EXPECT_EQ(name.GetString(), nullptr);
}

}  // namespace
