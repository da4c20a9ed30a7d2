#ifndef ZELMO_MUSICPLAYER_H
#define ZELMO_MUSICPLAYER_H

#include "Filename.h"
#include "Singleton.h"

class MusicStream;

// Plays one background track at a time, read through OldResourceManager::LoadFile, with
// fades: start with or without a fade-in, stop with or without a fade-out, fade out and then
// start another track, or cross-fade. Update runs once a frame, before Audio::Update.
//
// A track plays at its own volume x the master volume x the fade factor. Asking for the track
// that already plays (same name ignoring case, volume and loop flag) changes nothing, except
// that it ends a fade-out to stop where it stands.
class MusicPlayer : public Singleton<MusicPlayer> {
 public:
  enum State {
    kPlaying = 0,
    kStopped = 1,
    kFadingIn = 2,
    kFadingOut = 3,
    kFadingOutBeforeNext = 4,
    kCrossFading = 5
  };

  MusicPlayer();
  // Stops and deletes both tracks.
  ~MusicPlayer() override;

  // Replaces whatever plays; a fade-in time of 0 starts at full volume.
  void Play(const Filename& name, bool loop, float volume, float fadeInTime);
  // A time of 0 stops at once; otherwise fades out the current track, and then stops.
  void Stop(float fadeOutTime);
  // Fades the current track out and then plays this one (at once when nothing plays).
  void PlayAfterFadeOut(const Filename& name, bool loop, float volume, float fadeOutTime,
                        float fadeInTime);
  // Fades this track in while the current one fades out.
  void CrossFade(const Filename& name, bool loop, float volume, float crossFadeTime);
  void Update(float deltaTime);

  // Applies from the next volume the player sets.
  void SetMasterVolume(float volume) { masterVolume = volume; }
  float GetMasterVolume() const { return masterVolume; }

  int GetState() const { return state; }
  // The track that plays or fades in, and (queued, or fading out in a cross-fade) the next.
  MusicStream* GetCurrentStream() const { return currentStream; }
  MusicStream* GetNextStream() const { return nextStream; }
  const Filename& GetCurrentName() const { return currentName; }
  const Filename& GetNextName() const { return nextName; }

 private:
  // True when the request names the track that already plays (or, while a fade-out before
  // the next track runs, the one queued): such a request changes nothing.
  bool IsSameRequest(const Filename& name, bool loop, float volume);
  // Makes name the current track and plays it at volume.
  void StartTrack(const Filename& name, bool loop, float volume);
  bool IsTrackPlaying() const;
  static void SetStreamVolume(MusicStream* stream, float volume);

  Filename currentName;
  MusicStream* currentStream;
  float currentVolume;
  bool currentLoop;
  Filename nextName;
  MusicStream* nextStream;
  float nextVolume;
  bool nextLoop;
  int state;
  float fadeInTime;
  float fadeOutTime;
  float crossFadeTime;
  float fadeTimer;
  float masterVolume;
};

#endif
