// The procedures the Internet Explorer, AOL Explorer and MSN Explorer tracks
// share: the user shell folder lookup, the typed-address rewrite with its
// keep list, the cookie sweep with its keep list, URL history clearing, and
// emptying a folder the registry names.
//
// Every erasure goes through allerase. A folder the registry cannot give
// ("Error") erases nothing, and a folder the primitives' protected-folder
// rule refuses is left alone (a preview says so). A keep list that exists but
// cannot be read spares everything it might protect.
#pragma once

#include <string>

#include "engine/pass_types.h"

namespace engine {

inline constexpr const char* kTypedUrlsKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs";

// A value of the user shell folders, cut, trimmed and expanded; "" when it
// cannot be read.
std::string IeUserShellFolder(const std::string& valueName);

// Deletes the typed-address key and writes the kept addresses back as url1,
// url2, ... in keep-list order (the same list the typed-URL window shows).
void ClearTypedAddresses(TrackRun& run);

// Deletes every file directly inside `cookieFolder` but those whose full
// path is a line of the cookie keep list.
void SweepCookies(TrackRun& run, const std::string& cookieFolder);

// Empties the browser's URL history.
void ClearUrlHistory(TrackRun& run);

// EmptyUserFolder on the Favorites or download folder (`which`) the registry
// names; the protected-path rule refuses anything else there.
void EmptyNamedFolder(TrackRun& run, const std::string& folder, const std::string& which);

}  // namespace engine
