// mNotificationSystem's small platform wrappers: the popup's sound and making
// a window topmost.
//
// The sound goes through a seam: tests install a player that records the
// path instead of playing it, so no test depends on the machine's audio.
#pragma once

#include <functional>
#include <string>

#include "platform/win.h"

namespace mNotificationSystem {

// When `path` is not empty: plays the file in the background (sndPlaySoundA
// with SND_ASYNC | SND_NODEFAULT). A missing file plays nothing, not even the
// system's default sound.
void PlayNotificationSound(const std::string& path);

// SetWindowPos with HWND_TOPMOST, neither moving nor sizing the window.
void MakeWindowTopmost(HWND window);

using SoundPlayer = std::function<void(const std::string& path)>;

// Replaces the sound player for as long as the object lives (tests).
class ScopedSoundPlayer {
 public:
  explicit ScopedSoundPlayer(SoundPlayer player);
  ~ScopedSoundPlayer();
  ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
  ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

 private:
  SoundPlayer previous_;
};

}  // namespace mNotificationSystem
