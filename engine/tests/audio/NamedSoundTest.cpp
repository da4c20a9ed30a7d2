/*
 * Checks the manager that starts sounds by file name, keeps one stream per name while it plays and
 * deletes finished streams at the start of a later PlayStream call. The fixture puts short Ogg
 * files in a fake file system and creates the manager as a singleton, and Run steps Audio and the
 * fake output. A stream pointer returned by PlayStream is good only until a call made after that
 * sound has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicStream.h"
#include "NamedSoundManager.h"
#include "OldResourceManager.h"
#include "YamlListener.h"

namespace {

// The items of the sequence "sounds" of a document.
class NameList : public YamlListener {
 public:
  // Keeps duplicates and their order, since the test relies on the third item naming the same file
  // as the first.
  void OnValue(StringId key, const Variant& value) override {
    if (key == StringId("sounds")) {
      names.push_back(value.AsString());
    }
  }
  std::vector<std::string> names;
};

class NamedSoundTest : public AudioTest {
 protected:
  NamedSoundTest() {
    platform.fileSystem->AddFile("data/sound/jump.ogg", MakeOgg(1, 8000, 800));
    platform.fileSystem->AddFile("data/sound/hit.ogg", MakeOgg(1, 8000, 1600));
    platform.fileSystem->AddFile("data/sound/loop2.ogg", MakeOgg(2, 8000, 8000));
    resources.reset(new OldResourceManager());
    NamedSoundManager::Create();
    manager = NamedSoundManager::GetInstance();
  }

  ~NamedSoundTest() override {
    // Asks for the instance instead of deleting the member manager, because one test deletes its
    // managers itself and a second delete would be an error. Deleting null does nothing.
    delete NamedSoundManager::GetInstanceIfCreated();
    resources.reset();
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.02) {
      // Update runs before the platform plays, so the end of a sound is noticed one step after its
      // last byte.
      audio->Update();
      sound->AdvanceAll(0.02);
    }
  }

  std::unique_ptr<OldResourceManager> resources;
  NamedSoundManager* manager;
};

}  // namespace

TEST_F(NamedSoundTest, SoundsOfAListPlayOnceEachAtHalfVolume) {
  const std::string document =
      "sounds:\n"
      "  - data/sound/jump.ogg\n"
      "  - data/sound/hit.ogg\n"
      "  - DATA/SOUND/JUMP.OGG\n";
  MemoryAsset asset(std::vector<uint8_t>(document.begin(), document.end()));
  NameList list;
  ASSERT_TRUE(list.Load(asset.Get()));
  ASSERT_EQ(list.names.size(), 3u);
  std::vector<MusicStream*> streams;
  for (const std::string& name : list.names) {
    streams.push_back(manager->PlayStream(name.c_str(), 0.8f));
  }
  // Stops the test before the loop below would use a null stream.
  ASSERT_TRUE(streams[0] && streams[1]);
  // The third name differs from the first only in case, so it finds the entry that is still
  // playing.
  EXPECT_EQ(streams[2], streams[0]);  // never started twice at once
  EXPECT_NE(streams[1], streams[0]);
  EXPECT_EQ(manager->GetEntryCount(), 2);
  EXPECT_EQ(sound->GetPlayingCount(), 2);
  for (MusicStream* stream : streams) {
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_FALSE(stream->GetLoop());
    // The manager halves the volume asked for: 0.8 becomes 0.4.
    EXPECT_FLOAT_EQ(stream->GetVolume(), 0.4f);
  }
  // Each file was read once.
  EXPECT_EQ(resources->GetFileCount(), 2);
}

TEST_F(NamedSoundTest, FinishedSoundsAreClearedByTheNextCall) {
  MusicStream* jump = manager->PlayStream("data/sound/jump.ogg", 1.0f);
  manager->PlayStream("data/sound/loop2.ogg", 1.0f);
  Run(0.2);  // the 0.1-second jump has ended, loop2 plays on
  EXPECT_FALSE(jump->IsPlaying());
  EXPECT_EQ(manager->GetEntryCount(), 2);  // kept until the next call

  MusicStream* again = manager->PlayStream("data/sound/hit.ogg", 1.0f);
  // The jump's entry was removed and one for hit added, so the count stays at 2. The pointer jump
  // is dangling from here on.
  EXPECT_EQ(manager->GetEntryCount(), 2);
  EXPECT_TRUE(again->IsPlaying());
  EXPECT_EQ(sound->GetBuffers().size(), 2u);  // the jump's buffer went with its stream

  // A null name starts nothing, but still clears.
  Run(0.3);
  EXPECT_EQ(manager->PlayStream(nullptr, 1.0f), nullptr);
  EXPECT_EQ(manager->GetEntryCount(), 1);
}

TEST_F(NamedSoundTest, FileNoDecoderTakesGivesAStreamThatIsClearedNextTime) {
  platform.fileSystem->AddFile("data/sound/readme.txt", "not a sound");
  MusicStream* stream = manager->PlayStream("data/sound/readme.txt", 1.0f);
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->IsPlaying());
  manager->PlayStream("data/sound/jump.ogg", 1.0f);
  // The silent stream counts as finished, so this call removed it and the one entry left is the
  // jump.
  EXPECT_EQ(manager->GetEntryCount(), 1);
}

TEST_F(NamedSoundTest, SecondManagerIsReported) {
  NamedSoundManager* first = manager;
  // The fixture has already created a manager, so this second Create is the one that gets
  // reported.
  NamedSoundManager::Create();
  const std::vector<FakeOS::Report>& errors = platform.os->GetFatalErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].message, "Attempt to create multiple instances of a singleton system.");
  EXPECT_EQ(errors[0].line, 43);
  // Without a real OS object the program goes on with the new one; tidy both away.
  NamedSoundManager* second = NamedSoundManager::GetInstance();
  EXPECT_NE(second, first);
  delete second;
  delete first;
}
