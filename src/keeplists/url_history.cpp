/*
 * Wraps the platform's URL history store. CURLHistory enumerates the store into URLHistoryItem
 * objects, each taking ownership of its record's COM-allocated URL and title strings. Clear and
 * DeleteURL are followed by a fresh enumeration. AddURL is not, and Remove erases just the one
 * item locally. Dates are converted from UTC file times to local variant dates.
 */
#include "keeplists/url_history.h"

#include <oleauto.h>
#include <shlguid.h>

#include "platform/text.h"

namespace keeplists {
namespace {

std::string TextOf(const wchar_t* text) {
  return text ? platform::Narrow(text) : std::string();
}

double DateOf(FILETIME utc) {
  FILETIME local{};
  SYSTEMTIME system{};
  double date = 0;
  // If either conversion fails, the result stays 0.
  if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &system)) {
    SystemTimeToVariantTime(&system, &date);
  }
  return date;
}

}  // namespace

// Nulling the caller's pointers leaves this item the only owner, so Refresh's local record can go
// out of scope without a second free.
URLHistoryItem::URLHistoryItem(STATURL& record) : record_(record) {
  record.pwcsUrl = nullptr;
  record.pwcsTitle = nullptr;
}

URLHistoryItem::~URLHistoryItem() {
  CoTaskMemFree(record_.pwcsTitle);
  CoTaskMemFree(record_.pwcsUrl);
}

double URLHistoryItem::LastVisited() const {
  return DateOf(record_.ftLastVisited);
}
double URLHistoryItem::Expires() const {
  return DateOf(record_.ftExpires);
}
double URLHistoryItem::LastUpdated() const {
  return DateOf(record_.ftLastUpdated);
}
std::string URLHistoryItem::URL() const {
  return TextOf(record_.pwcsUrl);
}
std::string URLHistoryItem::Title() const {
  return TextOf(record_.pwcsTitle);
}

CURLHistory::CURLHistory()
    : store_(platform::CreateInProcess<IUrlHistoryStg2>(CLSID_CUrlHistory, IID_IUrlHistoryStg2)) {
  Refresh("", 0);
}

CURLHistory::CURLHistory(IUrlHistoryStg2* store)
    : store_(platform::ComPtr<IUrlHistoryStg2>::Share(store)) {
  Refresh("", 0);
}

CURLHistory::~CURLHistory() {
  // The items free their texts before the store they came from goes.
  items_.clear();
}

void CURLHistory::AddURL(const std::string& url, const std::string& title, DWORD flags) {
  if (!store_) return;
  store_->AddUrl(platform::Widen(url).c_str(), platform::Widen(title).c_str(), flags);
}

void CURLHistory::Clear() {
  if (!store_) return;
  store_->ClearHistory();
  Refresh("", 0);
}

void CURLHistory::Refresh(const std::string& prefix, DWORD flags) {
  items_.clear();
  if (!store_) return;
  platform::ComPtr<IEnumSTATURL> entries;
  if (FAILED(store_->EnumUrls(entries.Receive())) || !entries) return;
  const std::wstring filter = platform::Widen(prefix);
  // An empty prefix is passed as null, so the filter matches every entry.
  entries->SetFilter(filter.empty() ? nullptr : filter.c_str(), flags);
  for (;;) {
    STATURL record{};
    record.cbSize = sizeof(record);
    ULONG fetched = 0;
    // Fetches one record at a time; any result other than S_OK with exactly one record ends the
    // enumeration.
    if (entries->Next(1, &record, &fetched) != S_OK || fetched != 1) {
      // A store that hands back texts with a failure still gave them to us.
      CoTaskMemFree(record.pwcsTitle);
      CoTaskMemFree(record.pwcsUrl);
      break;
    }
    items_.push_back(std::unique_ptr<URLHistoryItem>(new URLHistoryItem(record)));
  }
}

const URLHistoryItem* CURLHistory::Item(long index) const {
  if (index < 1 || index > Count()) return nullptr;
  return items_[static_cast<size_t>(index - 1)].get();
}

void CURLHistory::Remove(long index) {
  const URLHistoryItem* item = Item(index);
  if (!item) return;
  // The store call comes before the erase, which destroys the item and frees the URL string the
  // call uses.
  if (store_ && item->record_.pwcsUrl) store_->DeleteUrl(item->record_.pwcsUrl, 0);
  items_.erase(items_.begin() + (index - 1));
}

void CURLHistory::DeleteURL(const std::string& url, DWORD flags) {
  if (!store_) return;
  store_->DeleteUrl(platform::Widen(url).c_str(), flags);
  Refresh("", 0);
}

}  // namespace keeplists
