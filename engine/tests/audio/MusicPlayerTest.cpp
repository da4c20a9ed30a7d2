/*
 * Checks the music player's states, fades and track changes by reading the volume of its streams
 * as time is stepped. Tracks come from a fake file system through the resource manager, and Run
 * drives the player, the Audio service and the fake output in small steps. The player holds a
 * current stream and, during a cross-fade, the outgoing one as its next stream. The number of
 * buffers in the fake output shows when a replaced track has really been deleted, after which
 * pointers to it taken earlier in a test are no longer valid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicPlayer.h"
#include "MusicStream.h"
#include "OldResourceManager.h"

namespace {

// Two looping tracks in the fake file system, the resource manager and the player.
class MusicPlayerTest : public AudioTest {
 protected:
  MusicPlayerTest() {
    platform.fileSystem->AddFile("data/sound/loop.ogg", MakeOgg(1, 8000, 2 * 8000));
    platform.fileSystem->AddFile("data/sound/endloop.ogg", MakeOgg(2, 8000, 8000));
    resources.reset(new OldResourceManager());
    player.reset(new MusicPlayer());
  }

  // The player goes first, while the resource manager and Audio still exist. The base class drops
  // Audio afterwards, since its destructor runs after this one.
  ~MusicPlayerTest() override {
    player.reset();
    resources.reset();
  }

  // Frames of the frame loop: the player, then the streams, then the platform plays.
  void Run(double seconds, double dt = 0.02) {
    // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and a
    // plain t < seconds would run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      player->Update(static_cast<float>(dt));
      audio->Update();
      sound->AdvanceAll(dt);
    }
  }

  float CurrentVolume() {
    MusicStream* stream = player->GetCurrentStream();
    // -1 cannot be mistaken for a volume, so a missing stream fails a check that expects 0.
    return stream ? stream->GetVolume() : -1;
  }

  std::unique_ptr<OldResourceManager> resources;
  std::unique_ptr<MusicPlayer> player;
};

}  // namespace

TEST_F(MusicPlayerTest, SameTrackGoesOnAnotherVolumeOrLoopRestarts) {
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  MusicStream* first = player->GetCurrentStream();
  ASSERT_TRUE(first && first->IsPlaying());
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  EXPECT_FLOAT_EQ(CurrentVolume(), 1.0f);
  Run(0.5);
  const float position = first->GetPosition();
  EXPECT_GT(position, 0.4f);

  // The same request, also spelt otherwise: no restart.
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  player->Play("DATA\\Sound\\LOOP.OGG", true, 1.0f, 0);
  EXPECT_EQ(player->GetCurrentStream(), first);
  // Exact equality holds because no time is stepped between the two readings.
  EXPECT_EQ(first->GetPosition(), position);
  EXPECT_EQ(sound->GetCreatedCount(), 1);

  struct Case {
    bool loop;
    float volume;
  } cases[] = {{true, 0.5f}, {false, 0.5f}};
  for (const Case& c : cases) {
    const int created = sound->GetCreatedCount();
    // Moves the track off its start, so that the position of 0 checked below proves a restart.
    Run(0.2);
    player->Play("data/sound/loop.ogg", c.loop, c.volume, 0);
    EXPECT_EQ(sound->GetCreatedCount(), created + 1);
    EXPECT_EQ(player->GetCurrentStream()->GetPosition(), 0);
    EXPECT_FLOAT_EQ(CurrentVolume(), c.volume);
    EXPECT_EQ(player->GetCurrentStream()->GetLoop(), c.loop);
    EXPECT_EQ(sound->GetBuffers().size(), 1u);  // the old track went
  }
  // The file was read once.
  EXPECT_EQ(resources->GetFileCount(), 1);
}

TEST_F(MusicPlayerTest, PlayingTheSameTrackDuringAFadeOutKeepsTheVolumeReached) {
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  player->Stop(0.2f);
  EXPECT_EQ(player->GetState(), MusicPlayer::kFadingOut);
  Run(0.1, 0.05);
  EXPECT_NEAR(CurrentVolume(), 0.5f, 1e-5);
  // The request matches the track that is fading, so it cancels the fade without a restart. The
  // volume stays at the 0.5 reached halfway through the 0.2 s and does not climb back to 1.0.
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  Run(1.0);
  EXPECT_NEAR(CurrentVolume(), 0.5f, 1e-5);
  EXPECT_TRUE(player->GetCurrentStream()->IsPlaying());
}

TEST_F(MusicPlayerTest, FadeInFollowsTheMasterVolume) {
  player->SetMasterVolume(0.5f);
  player->Play("data/sound/loop.ogg", true, 1.0f, 2.0f);
  EXPECT_EQ(player->GetState(), MusicPlayer::kFadingIn);
  EXPECT_FLOAT_EQ(CurrentVolume(), 0);
  Run(1.0, 0.1);
  // Half of the 2-second fade gives 1.0 * 0.5, and the master volume halves that to 0.25.
  EXPECT_NEAR(CurrentVolume(), 0.25f, 1e-5);
  Run(1.0, 0.1);
  // One extra step, because twenty float steps of 0.1 may add up to slightly less than 2 seconds
  // and leave the fade unfinished.
  Run(0.1, 0.1);
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  EXPECT_FLOAT_EQ(CurrentVolume(), 0.5f);

  // Without a fade the track starts at its volume times the master volume.
  player->Play("data/sound/endloop.ogg", true, 0.8f, 0);
  EXPECT_FLOAT_EQ(CurrentVolume(), 0.4f);
}

TEST_F(MusicPlayerTest, StopWithAFadeEndsInSilenceAndDeletesTheTrack) {
  player->Play("data/sound/loop.ogg", true, 0.8f, 0);
  player->Stop(0.5f);
  Run(0.25, 0.05);
  EXPECT_NEAR(CurrentVolume(), 0.4f, 1e-5);
  player->Stop(0.1f);  // a fade-out already runs: it keeps its time
  Run(0.2, 0.05);
  // 0.45 s of the original 0.5 s have passed, which leaves a tenth of 0.8. Had the second Stop set
  // its own 0.1 s, the track would be gone by now.
  EXPECT_NEAR(CurrentVolume(), 0.08f, 1e-5);
  Run(0.1, 0.05);
  EXPECT_EQ(player->GetState(), MusicPlayer::kStopped);
  EXPECT_EQ(player->GetCurrentStream(), nullptr);
  EXPECT_EQ(player->GetCurrentName().GetString(), nullptr);
  EXPECT_TRUE(sound->GetBuffers().empty());
  player->Stop(0);  // nothing to do
  EXPECT_EQ(player->GetState(), MusicPlayer::kStopped);
}

// The fade-out starts from the track's full volume, not from the 0.2 reached: a quarter of 0.4 s
// gives 0.75, where a fade from 0.2 would give 0.15. The volume therefore jumps up when Stop is
// called.
TEST_F(MusicPlayerTest, StopDuringAFadeInFadesOutFromFullVolume) {
  player->Play("data/sound/loop.ogg", true, 1.0f, 1.0f);
  Run(0.2, 0.1);
  EXPECT_NEAR(CurrentVolume(), 0.2f, 1e-5);
  player->Stop(0.4f);
  Run(0.1, 0.1);
  EXPECT_NEAR(CurrentVolume(), 0.75f, 1e-5);
}

TEST_F(MusicPlayerTest, PlayAfterFadeOutQueuesTheNextTrack) {
  // Nothing plays: the track starts at once.
  player->PlayAfterFadeOut("data/sound/loop.ogg", true, 1.0f, 0.4f, 0);
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  MusicStream* first = player->GetCurrentStream();

  player->PlayAfterFadeOut("data/sound/endloop.ogg", false, 0.6f, 0.4f, 0.2f);
  EXPECT_EQ(player->GetState(), MusicPlayer::kFadingOutBeforeNext);
  EXPECT_EQ(player->GetCurrentStream(), first);
  // Asking again for the queued track changes nothing.
  player->PlayAfterFadeOut("data/sound/endloop.ogg", false, 0.6f, 1.0f, 1.0f);
  player->CrossFade("data/sound/endloop.ogg", false, 0.6f, 1.0f);
  Run(0.2, 0.1);
  EXPECT_NEAR(CurrentVolume(), 0.5f, 1e-5);
  Run(0.3, 0.1);
  // Past the fade-out: the queued track fades in.
  EXPECT_EQ(player->GetState(), MusicPlayer::kFadingIn);
  EXPECT_STREQ(player->GetCurrentName().GetString(), "data/sound/endloop.ogg");
  EXPECT_FALSE(player->GetCurrentStream()->GetLoop());
  EXPECT_EQ(player->GetNextName().GetString(), nullptr);
  Run(0.1, 0.1);
  // One 0.1 s step is half of the 0.2 s fade-in, and half of 0.6 is 0.3. The fade-in counts from
  // the step that made the switch, not from the moment the fade-out was due to end.
  EXPECT_NEAR(CurrentVolume(), 0.3f, 1e-5);
  Run(0.2, 0.1);
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  EXPECT_FLOAT_EQ(CurrentVolume(), 0.6f);
  EXPECT_EQ(sound->GetBuffers().size(), 1u);
}

TEST_F(MusicPlayerTest, CrossFadeMovesTheVolumeFromTheOldTrackToTheNew) {
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  MusicStream* old = player->GetCurrentStream();
  player->CrossFade("data/sound/endloop.ogg", true, 0.5f, 1.0f);
  EXPECT_EQ(player->GetState(), MusicPlayer::kCrossFading);
  // The names swap roles here: the new track is current at once, and the one fading out is kept as
  // next.
  EXPECT_EQ(player->GetNextStream(), old);
  EXPECT_STREQ(player->GetNextName().GetString(), "data/sound/loop.ogg");
  Run(0.25, 0.05);
  // After a quarter of the second the new track has 0.25 of its 0.5 and the old one 0.75 of its
  // 1.0.
  EXPECT_NEAR(CurrentVolume(), 0.125f, 1e-5);
  EXPECT_NEAR(old->GetVolume(), 0.75f, 1e-5);
  EXPECT_EQ(sound->GetPlayingCount(), 2);

  // A cross-fade during a cross-fade: the oldest track goes at once.
  MusicStream* middle = player->GetCurrentStream();
  // The requested name is also that of the track fading out, but a fresh stream is made for it.
  // The pointer old is dangling after this call.
  player->CrossFade("data/sound/loop.ogg", true, 1.0f, 0.5f);
  EXPECT_EQ(player->GetNextStream(), middle);
  EXPECT_EQ(sound->GetBuffers().size(), 2u);
  Run(0.6, 0.1);
  EXPECT_EQ(player->GetState(), MusicPlayer::kPlaying);
  EXPECT_EQ(player->GetNextStream(), nullptr);
  EXPECT_EQ(player->GetNextName().GetString(), nullptr);
  EXPECT_FLOAT_EQ(CurrentVolume(), 1.0f);
  EXPECT_EQ(sound->GetBuffers().size(), 1u);
}

TEST_F(MusicPlayerTest, StoppingAtOnceDeletesBothTracks) {
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  player->CrossFade("data/sound/endloop.ogg", true, 1.0f, 1.0f);
  Run(0.1);
  player->Stop(0);
  EXPECT_EQ(player->GetCurrentStream(), nullptr);
  EXPECT_EQ(player->GetNextStream(), nullptr);
  EXPECT_TRUE(sound->GetBuffers().empty());
  EXPECT_EQ(audio->GetMusicStreamCount(), 0);

  // And the destructor does the same.
  player->Play("data/sound/loop.ogg", true, 1.0f, 0);
  player->CrossFade("data/sound/endloop.ogg", true, 1.0f, 1.0f);
  // The fixture's destructor resets the player again, which does nothing on an empty pointer.
  player.reset();
  EXPECT_TRUE(sound->GetBuffers().empty());
}

TEST_F(MusicPlayerTest, MissingTrackIsReportedAndPlaysNothing) {
  player->Play("data/sound/none.ogg", true, 1.0f, 0);
  // A reference, so the last check of the test also sees reports added later. The fake OS records
  // the error and lets the program go on.
  const std::vector<FakeOS::Report>& errors = platform.os->GetFatalErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Failed to load file");
  EXPECT_EQ(errors[0].file, "OldResourceManager");
  EXPECT_EQ(errors[0].line, 466);
  // A stream object exists even for a missing file, so callers have to ask IsPlaying and not just
  // test the pointer.
  ASSERT_TRUE(player->GetCurrentStream());
  EXPECT_FALSE(player->GetCurrentStream()->IsPlaying());
  Run(0.5);
  player->CrossFade("data/sound/loop.ogg", true, 1.0f, 1.0f);  // nothing plays: at once
  // The silent stream does not count as playing, so there is nothing to fade out and the state is
  // kFadingIn rather than kCrossFading.
  EXPECT_EQ(player->GetState(), MusicPlayer::kFadingIn);
  EXPECT_EQ(errors.size(), 1u);
}
