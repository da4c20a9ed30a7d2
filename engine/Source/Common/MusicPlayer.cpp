/*
 * Runs music as a small state machine: the public calls choose the streams and a state, and Update
 * moves the volumes and ends the fade. currentVolume and nextVolume hold the volumes as requested;
 * master volume and fade factor are multiplied in only when a stream is set. The next fields have
 * two uses: the waiting request during a fade-out before another track, and the outgoing track
 * during a cross-fade. The player owns its streams, and Stop(0) deletes them and resets the
 * fields.
 */
#include "MusicPlayer.h"

#include "MusicStream.h"
#include "OldResourceManager.h"

MusicPlayer::MusicPlayer()
    : currentStream(nullptr),
      currentVolume(1.0f),
      currentLoop(true),
      nextStream(nullptr),
      nextVolume(1.0f),
      nextLoop(true),
      state(kStopped),
      fadeInTime(0),
      fadeOutTime(0),
      crossFadeTime(0),
      fadeTimer(0),
      masterVolume(1.0f) {}

MusicPlayer::~MusicPlayer() {
  Stop(0);
}

void MusicPlayer::SetStreamVolume(MusicStream* stream, float volume) {
  if (stream && stream->HasDecoder()) {
    stream->SetVolume(volume);
  }
}

// A match during a fade-out to stop has a side effect: the state returns to kPlaying, and Update
// then leaves the volume alone. In a cross-fade the current fields describe the incoming track, so
// asking for the outgoing one is a new request.
bool MusicPlayer::IsSameRequest(const Filename& name, bool loop, float volume) {
  if (state != kFadingOutBeforeNext) {
    if (currentName == name && currentVolume == volume && currentLoop == loop) {
      if (state == kFadingOut) {
        state = kPlaying;
      }
      return true;
    }
    return false;
  }
  return nextName == name && nextVolume == volume && nextLoop == loop;
}

bool MusicPlayer::IsTrackPlaying() const {
  return currentStream && currentStream->IsPlaying();
}

// Overwrites currentStream without deleting it, so callers clear or move it first. If file stays
// null a stream object is still made, but it never plays.
void MusicPlayer::StartTrack(const Filename& name, bool loop, float volume) {
  Filename interned(name);
  Asset* file = nullptr;
  if (OldResourceManager* resources = OldResourceManager::GetInstance()) {
    file = resources->LoadFile(interned.GetStringId());
  }
  currentStream = new MusicStream(file);
  currentStream->SetLoop(loop);
  SetStreamVolume(currentStream, volume);
  currentStream->Play();
  currentName = interned;
}

void MusicPlayer::Play(const Filename& name, bool loop, float volume, float fadeInTime) {
  if (IsSameRequest(name, loop, volume)) {
    return;
  }
  // The name may be one of ours, which the stop clears.
  const Filename requested(name);
  Stop(0);
  if (fadeInTime != 0) {
    StartTrack(requested, loop, 0);
    state = kFadingIn;
    this->fadeInTime = fadeInTime;
    fadeTimer = 0;
  } else {
    state = kPlaying;
    // Update sets no volume in kPlaying, so the master volume has to go in here.
    StartTrack(requested, loop, volume * masterVolume);
  }
  currentVolume = volume;
  currentLoop = loop;
}

void MusicPlayer::Stop(float fadeOutTime) {
  if (state == kStopped && !currentStream && !nextStream) {
    return;
  }
  if (fadeOutTime != 0) {
    // A repeated call keeps the running timer, so calling this every frame still lets the fade
    // finish.
    if (state != kFadingOut) {
      state = kFadingOut;
      this->fadeOutTime = fadeOutTime;
      fadeTimer = 0;
    }
    return;
  }
  if (currentStream) {
    currentStream->Stop();
    delete currentStream;
    currentStream = nullptr;
  }
  currentName = Filename();
  currentVolume = 1.0f;
  currentLoop = true;
  if (nextStream) {
    nextStream->Stop();
    delete nextStream;
    nextStream = nullptr;
  }
  nextName = Filename();
  nextVolume = 1.0f;
  nextLoop = true;
  state = kStopped;
}

void MusicPlayer::PlayAfterFadeOut(const Filename& name, bool loop, float volume, float fadeOutTime,
                                   float fadeInTime) {
  if (IsSameRequest(name, loop, volume)) {
    return;
  }
  if (fadeOutTime == 0 || !IsTrackPlaying()) {
    Play(name, loop, volume, fadeInTime);
    return;
  }
  // Only the request is kept; its stream is opened by Update once the fade is over.
  nextName = name;
  nextVolume = volume;
  nextLoop = loop;
  state = kFadingOutBeforeNext;
  this->fadeOutTime = fadeOutTime;
  this->fadeInTime = fadeInTime;
  fadeTimer = 0;
}

void MusicPlayer::CrossFade(const Filename& name, bool loop, float volume, float crossFadeTime) {
  if (IsSameRequest(name, loop, volume)) {
    return;
  }
  if (crossFadeTime == 0 || !IsTrackPlaying()) {
    Play(name, loop, volume, crossFadeTime);
    return;
  }
  // A track still fading out from an earlier cross-fade gives way at once.
  if (nextStream) {
    nextStream->Stop();
    delete nextStream;
  }
  // The name may refer to currentName or nextName, and both are overwritten below.
  const Filename requested(name);
  nextStream = currentStream;
  nextName = currentName;
  nextVolume = currentVolume;
  nextLoop = currentLoop;
  currentStream = nullptr;
  StartTrack(requested, loop, 0);
  currentVolume = volume;
  currentLoop = loop;
  state = kCrossFading;
  this->crossFadeTime = crossFadeTime;
  fadeTimer = 0;
}

void MusicPlayer::Update(float deltaTime) {
  // Relies on the numeric order of State: kPlaying (0) and kStopped (1) have nothing to fade.
  if (state < kFadingIn || state > kCrossFading) {
    return;
  }
  fadeTimer += deltaTime;
  switch (state) {
    case kFadingIn: {
      if (fadeTimer > fadeInTime) {
        SetStreamVolume(currentStream, currentVolume * masterVolume);
        state = kPlaying;
      } else {
        // With volume 0.8, master volume 0.5 and 0.5 s of a 2 s fade gone, this sets 0.8 x 0.5 x
        // 0.25 = 0.1.
        SetStreamVolume(currentStream, currentVolume * masterVolume * (fadeTimer / fadeInTime));
      }
      break;
    }
    case kFadingOut:
    case kFadingOutBeforeNext: {
      if (fadeTimer > fadeOutTime) {
        if (state == kFadingOut) {
          Stop(0);
        } else {
          // Copied because Stop clears the next fields. The stop must also precede Play: while the
          // state is kFadingOutBeforeNext, IsSameRequest would match the queued request and Play
          // would return without starting it.
          const Filename name(nextName);
          const bool loop = nextLoop;
          const float volume = nextVolume;
          Stop(0);
          Play(name, loop, volume, fadeInTime);
        }
      } else {
        SetStreamVolume(currentStream,
                        (1 - fadeTimer / fadeOutTime) * masterVolume * currentVolume);
      }
      break;
    }
    case kCrossFading: {
      if (fadeTimer > crossFadeTime) {
        SetStreamVolume(currentStream, masterVolume * currentVolume);
        state = kPlaying;
        if (nextStream) {
          nextStream->Stop();
          delete nextStream;
          nextStream = nullptr;
        }
        nextName = Filename();
        nextVolume = 1.0f;
        nextLoop = true;
      } else {
        // One second into a four-second cross-fade t is 0.25: the new track is at a quarter of its
        // volume, the old one at three quarters.
        const float t = fadeTimer / crossFadeTime;
        SetStreamVolume(currentStream, t * masterVolume * currentVolume);
        SetStreamVolume(nextStream, (1 - t) * masterVolume * nextVolume);
      }
      break;
    }
    default:
      break;
  }
}
