// CURLHistory and URLHistoryItem: the browser's URL history store (the
// platform's CUrlHistory object, used through IUrlHistoryStg2) as a
// collection of entries with operations to add, delete and clear.
//
// A CURLHistory enumerates the whole store into items when it is created and
// after every change it makes; items are indexed from 1. Each item owns the
// two texts of its STATURL record and frees them when it goes. Nothing here
// throws: where the store cannot be created every operation does nothing and
// the collection stays empty, and the results of the store's own calls are
// not examined (a cleaning pass treats its history track as done either way).
//
// COM must be initialised on the thread (platform::ComScope). Texts are
// 8-bit ANSI at this interface and UTF-16 towards the store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/win.h"

#include <urlhist.h>

namespace keeplists {

class URLHistoryItem {
 public:
  ~URLHistoryItem();
  URLHistoryItem(const URLHistoryItem&) = delete;
  URLHistoryItem& operator=(const URLHistoryItem&) = delete;

  // Dates as local date values: days since 30 December 1899, the time of day
  // as the fraction. The stored record is never changed by a read.
  double LastVisited() const;
  double Expires() const;
  double LastUpdated() const;
  // The texts; empty where the store gave none.
  std::string URL() const;
  DWORD FLAGS() const { return record_.dwFlags; }
  std::string Title() const;

 private:
  friend class CURLHistory;
  // Takes over the record's texts; the record is left without them.
  explicit URLHistoryItem(STATURL& record);

  STATURL record_{};
};

class CURLHistory {
 public:
  // Creates the platform's store and enumerates it.
  CURLHistory();
  // Works on `store` (a reference of its own is taken) and enumerates it.
  explicit CURLHistory(IUrlHistoryStg2* store);
  ~CURLHistory();
  CURLHistory(const CURLHistory&) = delete;
  CURLHistory& operator=(const CURLHistory&) = delete;

  // Whether there is a store to work on.
  bool Valid() const { return static_cast<bool>(store_); }

  // Adds an entry to the store; the collection is not refreshed.
  void AddURL(const std::string& url, const std::string& title, DWORD flags);
  long Count() const { return static_cast<long>(items_.size()); }
  // Empties the store, then enumerates it again.
  void Clear();
  // Rebuilds the collection from the entries whose address starts with
  // `prefix` (every entry for an empty prefix).
  void Refresh(const std::string& prefix, DWORD flags);
  // The item at `index`, counted from 1; nullptr outside 1..Count().
  const URLHistoryItem* Item(long index) const;
  // Deletes the item's address from the store and the item from the collection.
  void Remove(long index);
  // Deletes an address from the store, then enumerates it again.
  void DeleteURL(const std::string& url, DWORD flags);

  // For range-for loops over the items (NewEnum).
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::ComPtr<IUrlHistoryStg2> store_;
  std::vector<std::unique_ptr<URLHistoryItem>> items_;
};

}  // namespace keeplists
