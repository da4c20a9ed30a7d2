#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "OldResourceManager.h"
#include "SoundData.h"

namespace {

std::string ReadAll(Asset* asset) {
  std::string text;
  asset->Open();
  char c;
  while (asset->Read(&c, 1) == 1) {
    text += c;
  }
  asset->Close();
  return text;
}

class ResourceManagerTest : public AudioTest {
 protected:
  ResourceManagerTest() {
    platform.fileSystem->AddFile("data/text.txt", "the whole file");
    platform.fileSystem->AddFile("data/sound/tone.ogg", MakeOgg(1, 8000, 800));
    resources.reset(new OldResourceManager());
  }

  std::unique_ptr<OldResourceManager> resources;
};

}  // namespace

TEST_F(ResourceManagerTest, FileIsReadOnceAndSharedByName) {
  platform.fileSystem->SetReadLimit(3);  // a device that hands out a few bytes per read
  Asset* file = resources->LoadFile("data/text.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(file), "the whole file");
  EXPECT_EQ(resources->LoadFile("DATA/TEXT.TXT"), file);
  EXPECT_EQ(resources->GetFileCount(), 1);
  // Later changes to the file are not seen: the bytes are held in memory.
  platform.fileSystem->AddFile("data/text.txt", "changed");
  EXPECT_EQ(ReadAll(resources->LoadFile("data/text.txt")), "the whole file");
  EXPECT_EQ(resources->LoadFile(StringId()), nullptr);
}

TEST_F(ResourceManagerTest, ResourceIsFreedAtTheLastRelease) {
  Asset* file = resources->AcquireFile(Filename("data/text.txt"));
  resources->AcquireFile(file);
  EXPECT_EQ(resources->GetFileEntry(file)->referenceCount, 2);
  resources->ReleaseFile(file);
  EXPECT_EQ(resources->GetFileCount(), 1);
  resources->ReleaseFile(Filename("data/text.txt"));
  EXPECT_EQ(resources->GetFileCount(), 0);

  SoundData* tone = resources->AcquireSound(Filename("data/sound/tone.ogg"));
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->GetSize(), 1600);
  EXPECT_EQ(resources->LoadSound("Data/Sound/Tone.ogg"), tone);
  resources->ReleaseSound(tone);
  EXPECT_EQ(resources->GetSoundCount(), 0);
}

TEST_F(ResourceManagerTest, ReleaseWithoutReferencesKeepsTheResource) {
  // Released by name before any load: loaded, and kept with no references.
  resources->ReleaseSound(Filename("data/sound/tone.ogg"));
  ASSERT_EQ(resources->GetSoundCount(), 1);
  SoundData* tone = resources->LoadSound("data/sound/tone.ogg");
  EXPECT_EQ(resources->GetSoundEntry(tone)->referenceCount, 0);
  resources->ReleaseSound(tone);
  EXPECT_EQ(resources->GetSoundCount(), 1);

  // An object the manager did not make is registered without a name and owned from then on.
  SoundData* foreign = new SoundData();
  resources->ReleaseSound(foreign);
  EXPECT_EQ(resources->GetSoundCount(), 2);
  EXPECT_TRUE(resources->GetSoundEntry(foreign)->name.IsNull());
  resources->ReleaseSound(static_cast<SoundData*>(nullptr));
  EXPECT_EQ(resources->GetSoundCount(), 2);
  resources.reset();  // deletes both
}

TEST_F(ResourceManagerTest, FileThatDoesNotOpenIsFatal) {
  platform.fileSystem->AddFile("data/locked.bin", "secret");
  platform.fileSystem->FailOpen("data/locked.bin");
  const char* names[] = {"data/missing.bin", "data/locked.bin"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    platform.os->ClearReports();
    Asset* file = resources->LoadFile(name);
    const std::vector<FakeOS::Report>& errors = platform.os->GetFatalErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to load file");
    EXPECT_EQ(errors[0].file, "OldResourceManager");
    EXPECT_EQ(errors[0].line, 466);
    // The report returned: the name has an empty file.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetSize(), 0);
    EXPECT_EQ(ReadAll(file), "");
  }
}
