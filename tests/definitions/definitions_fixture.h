// A scratch profile for the definitions' tests: its folders stand for the
// known folders, snapshots of the tree tell what a run changed, and a
// recording sink keeps what a preview reported.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "definitions/variables.h"
#include "primitives/allerase.h"

namespace definitions_testing {

// Relative path -> content ("<folder>" for a folder), links not entered.
using Snapshot = std::map<std::string, std::string>;
Snapshot TakeSnapshot(const std::string& root);

// The folders of a profile under `root`: Roaming, Local, LocalLow, Profile ...
definitions::Folders ProfileFolders(const std::string& root);

class RecordingSink : public allerase::EraseSink {
 public:
  void OnItem(const allerase::ErasedItem& item) override { items.push_back(item); }
  std::vector<allerase::ErasedItem> items;
};

}  // namespace definitions_testing
