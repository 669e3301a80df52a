// Control ids of the settings window's generated controls, shared by the
// file that builds them and the one that handles their messages.
#pragma once

namespace catalogue::frmsettings_ids {

inline constexpr int kPageBase = 120;         // + index of an SSTab1 tab
inline constexpr int kBrowserPageBase = 140;  // + index of an SSTab2 tab
inline constexpr int kFrameBase = 200;        // + group index
inline constexpr int kPictureBase = 300;      // + page index
inline constexpr int kTrackBoxBase = 1000;    // + track index
inline constexpr int kSelectAllBase = 1200;   // + group index

}  // namespace catalogue::frmsettings_ids
