// CURLHistory over a history store of the test's own, which keeps its entries
// in memory and hands them out as the platform's store does (texts allocated
// with CoTaskMemAlloc for the caller to free); and over the platform's store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "keeplists/url_history.h"
#include "platform/com.h"

namespace {

using keeplists::CURLHistory;

struct Entry {
  std::wstring url;
  std::wstring title;  // empty: none given
  DWORD flags = 0;
  FILETIME visited{};
};

wchar_t* Copy(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
  memcpy(copy, text.c_str(), bytes);
  return copy;
}

class FakeEnum final : public IEnumSTATURL {
 public:
  explicit FakeEnum(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IEnumSTATURL) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, LPSTATURL records, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    while (next_ < entries_.size() && entries_[next_].url.rfind(filter_, 0) != 0) ++next_;
    if (count == 0 || next_ >= entries_.size()) return S_FALSE;
    const Entry& entry = entries_[next_++];
    records->pwcsUrl = Copy(entry.url);
    records->pwcsTitle = entry.title.empty() ? nullptr : Copy(entry.title);
    records->ftLastVisited = entry.visited;
    records->ftLastUpdated = entry.visited;
    records->ftExpires = entry.visited;
    records->dwFlags = entry.flags;
    if (fetched) *fetched = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumSTATURL**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFilter(LPCOLESTR filter, DWORD) override {
    filter_ = filter ? filter : L"";
    return S_OK;
  }

 private:
  ULONG references_ = 1;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  std::wstring filter_;
};

class FakeStore : public IUrlHistoryStg2 {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IUrlHistoryStg || iid == IID_IUrlHistoryStg2) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack; the count only shows the references are paired.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE AddUrl(LPCOLESTR url, LPCOLESTR title, DWORD flags) override {
    entries.push_back({url, title ? title : L"", flags, {}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DeleteUrl(LPCOLESTR url, DWORD) override {
    deleted.push_back(url);
    std::erase_if(entries, [&](const Entry& entry) { return entry.url == url; });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryUrl(LPCOLESTR, DWORD, LPSTATURL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BindToObject(LPCOLESTR, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumUrls(IEnumSTATURL** out) override {
    ++enumerations;
    *out = new FakeEnum(entries);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddUrlAndNotify(LPCOLESTR url, LPCOLESTR title, DWORD flags, WINBOOL,
                                            IOleCommandTarget*, IUnknown*) override {
    return AddUrl(url, title, flags);
  }
  HRESULT STDMETHODCALLTYPE ClearHistory() override {
    entries.clear();
    return S_OK;
  }

  ULONG references = 1;
  std::vector<Entry> entries;
  std::vector<std::wstring> deleted;
  int enumerations = 0;
};

// 2 January 2020, 12:00 UTC: day 43832.5 counted from 30 December 1899.
FILETIME NoonOnSecondJanuary2020() {
  SYSTEMTIME time{};
  time.wYear = 2020;
  time.wMonth = 1;
  time.wDay = 2;
  time.wHour = 12;
  FILETIME file{};
  SystemTimeToFileTime(&time, &file);
  return file;
}

TEST(URLHistory, ItemsAreCountedFromOneWithTheirTextsAndFlags) {
  FakeStore store;
  store.entries = {{L"http://a.example/", L"Page A", 7, NoonOnSecondJanuary2020()},
                   {L"http://b.example/", L"", 0, {}}};
  {
    CURLHistory history(&store);
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Item(0), nullptr);
    EXPECT_EQ(history.Item(3), nullptr);
    ASSERT_NE(history.Item(1), nullptr);
    EXPECT_EQ(history.Item(1)->URL(), "http://a.example/");
    EXPECT_EQ(history.Item(1)->Title(), "Page A");
    EXPECT_EQ(history.Item(1)->FLAGS(), 7u);
    EXPECT_EQ(history.Item(2)->URL(), "http://b.example/");
    EXPECT_EQ(history.Item(2)->Title(), "");  // the store gave no title
    std::vector<std::string> urls;
    for (const auto& item : history) urls.push_back(item->URL());
    EXPECT_EQ(urls, (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  }
  EXPECT_EQ(store.references, 1u);
}

// A date read twice is the same, and is the local form of the stored time
// (within the world's time zones of noon UTC).
TEST(URLHistory, DatesAreLocalDateValuesAndReadingThemChangesNothing) {
  FakeStore store;
  store.entries = {{L"http://a.example/", L"A", 0, NoonOnSecondJanuary2020()}};
  CURLHistory history(&store);
  const keeplists::URLHistoryItem* item = history.Item(1);
  ASSERT_NE(item, nullptr);
  const double first = item->LastVisited();
  EXPECT_EQ(item->LastVisited(), first);
  EXPECT_LE(std::fabs(first - 43832.5), 14.0 / 24.0);
  EXPECT_EQ(item->Expires(), first);
  EXPECT_EQ(item->LastUpdated(), first);
}

TEST(URLHistory, ClearEmptiesTheStoreAndTheCollection) {
  FakeStore store;
  store.entries = {{L"http://a.example/", L"A", 0, {}}, {L"http://b.example/", L"B", 0, {}}};
  CURLHistory history(&store);
  ASSERT_EQ(history.Count(), 2);
  history.Clear();
  EXPECT_TRUE(store.entries.empty());
  EXPECT_EQ(history.Count(), 0);
  history.Clear();  // on an empty history
  EXPECT_EQ(history.Count(), 0);
}

TEST(URLHistory, RemoveDeletesOneItemAndDeleteUrlEnumeratesAgain) {
  FakeStore store;
  store.entries = {{L"http://a.example/", L"A", 0, {}},
                   {L"http://b.example/", L"B", 0, {}},
                   {L"http://c.example/", L"C", 0, {}}};
  CURLHistory history(&store);
  const int enumerations = store.enumerations;
  history.Remove(2);
  EXPECT_EQ(store.deleted, (std::vector<std::wstring>{L"http://b.example/"}));
  EXPECT_EQ(store.enumerations, enumerations);  // the collection is mended, not rebuilt
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Item(2)->URL(), "http://c.example/");
  history.Remove(0);
  history.Remove(3);
  EXPECT_EQ(history.Count(), 2);

  history.AddURL("http://d.example/", "D", 0);
  EXPECT_EQ(history.Count(), 2);  // adding does not enumerate again
  history.DeleteURL("http://a.example/", 0);
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Item(1)->URL(), "http://c.example/");
  EXPECT_EQ(history.Item(2)->URL(), "http://d.example/");
}

TEST(URLHistory, RefreshKeepsTheEntriesUnderAPrefix) {
  FakeStore store;
  store.entries = {{L"http://a.example/1", L"", 0, {}},
                   {L"ftp://a.example/", L"", 0, {}},
                   {L"http://a.example/2", L"", 0, {}}};
  CURLHistory history(&store);
  history.Refresh("http://", 0);
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Item(2)->URL(), "http://a.example/2");
  history.Refresh("", 0);
  EXPECT_EQ(history.Count(), 3);
}

// The platform's store may be missing (no COM on the thread) or do nothing
// (Wine's answers every call with E_NOTIMPL): Clear then does nothing.
TEST(URLHistory, PlatformStoreClearsOrDoesNothing) {
  {
    CURLHistory withoutCom;
    withoutCom.Clear();
    EXPECT_EQ(withoutCom.Count(), 0);
  }
  platform::ComScope com;
  CURLHistory history;
  history.Clear();
  EXPECT_EQ(history.Count(), 0);
}

}  // namespace
