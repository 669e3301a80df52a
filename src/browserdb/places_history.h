// Firefox's history, cleaned without losing the bookmarks.
//
// Firefox keeps history and bookmarks in one database, places.sqlite. This
// deletes the history and leaves the bookmarks and the schema as they are:
//  - every visit (moz_historyvisits) and every address-bar input
//    (moz_inputhistory), with the history metadata of newer versions;
//  - every place that no bookmark or keyword uses, with its annotations;
//  - every origin no remaining place uses.
// The places bookmarks keep lose their visit counts and dates. Firefox opens
// the file afterwards as it did before.
#pragma once

#include <string>

#include "browserdb/database.h"

namespace browserdb {

// Cleans the history of one places.sqlite (a full path). With `preview` only
// counts what would go and changes nothing.
DbOutcome ClearPlacesHistory(const std::string& path, bool preview);

}  // namespace browserdb
