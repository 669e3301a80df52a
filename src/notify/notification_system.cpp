/*
 * Plays the popup's sound through a replaceable player and makes windows topmost. One
 * function-local player is shared: ScopedSoundPlayer swaps a new one in and puts the previous one
 * back when destroyed, so such scopes must nest.
 */
#include "notify/notification_system.h"

#include <mmsystem.h>

#include <utility>

namespace mNotificationSystem {
namespace {

SoundPlayer& CurrentPlayer() {
  static SoundPlayer player;
  return player;
}

}  // namespace

void PlayNotificationSound(const std::string& path) {
  if (path.empty()) return;
  // An empty player falls back to sndPlaySoundA.
  if (const SoundPlayer& player = CurrentPlayer()) {
    player(path);
    return;
  }
  sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT);
}

void MakeWindowTopmost(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

ScopedSoundPlayer::ScopedSoundPlayer(SoundPlayer player)
    : previous_(std::exchange(CurrentPlayer(), std::move(player))) {}

ScopedSoundPlayer::~ScopedSoundPlayer() {
  CurrentPlayer() = std::move(previous_);
}

}  // namespace mNotificationSystem
