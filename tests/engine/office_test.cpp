// The Office version detection and the OFFICE tracks, run through whole
// passes on a scratch profile. Word itself is stood in for by an automation
// object of the test's own, registered in the test prefix.
#include "engine/office.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/track_pass.h"

#include <ole2.h>
#include <oleauto.h>

namespace {

using track_tests::FixedKeys;
using track_tests::TrackPass;

// Checks how a pass picks the Office version and what each OFFICE track erases under it. TrackPass
// runs whole passes with a product string and a set of selected tracks. FixedKeys seeds keys below
// HKEY_CURRENT_USER before a run and answers afterwards whether they remain, so each tracks test
// seeds, runs, then compares totals, surviving keys and track rows. The version tests register
// FakeWord's class object under a programmatic identifier. engine::OfficeProductFrom, or a pass
// without a product, then starts it by automation, reads its Version and calls Quit.
// OfficeVersionTest initialises COM for each test before any of that registration happens.
constexpr const char* kSection = "OFFICE";
const HKEY kCU = HKEY_CURRENT_USER;

// Builds the key a product version keeps its lists under: "11.0" gives
// Software\Microsoft\Office\11.0, and tails such as \Word\Data are appended to it.
std::string OfficeKey(const std::string& version) {
  return "Software\\Microsoft\\Office\\" + version;
}

// Pairs the key Select takes in the OFFICE section with the caption that track's row shows; keys
// are passed with their mixed case exactly as written.
struct OfficeRow {
  const char* key;
  const char* caption;
};

// Table order is the row order a pass reports: EveryTrackSelectedOnAFullProfile compares the rows
// to these 13 entries by index.
const OfficeRow kOfficeRows[] = {
    {"word", "Microsoft Word"},
    {"excel", "Microsoft Excel"},
    {"powerpoint", "Microsoft Powerpoint"},
    {"frontpage", "Microsoft FrontPage"},
    {"access", "Microsoft Access"},
    {"Publisher", "Microsoft Publisher"},
    {"InfoPath", "Microsoft InfoPath"},
    {"Project", "Microsoft Project"},
    {"Visio", "Microsoft Visio"},
    {"Organizer", "Clip Organizer"},
    {"Settings", "Microsoft Office Settings"},
    {"Picture", "Microsoft Office Picture Manager"},
    {"Viewer", "Microsoft Snapshot Viewer"},
};

class OfficeTracksTest : public ::testing::Test {
 protected:
  // Selects every OFFICE track on the fixture's pass; the selection stays in place for each later
  // Run of that pass.
  void SelectAllOfficeTracks() {
    for (const OfficeRow& row : kOfficeRows) pass.Select(kSection, row.key);
  }

  // Shared by a test's iterations: the same pass keeps its selection and product between Runs, and
  // keys seeded in one iteration remain in the next unless a run erased them.
  TrackPass pass;
  FixedKeys keys;
};

// Each track alone, for each kind of Office, on a registry without any of
// its keys: its row, "Done" and nothing counted.
TEST_F(OfficeTracksTest, EachTrackAloneOnAnEmptyRegistryCountsNothingForEveryOffice) {
  // 4 products times 13 tracks gives 52 passes, each on a fresh TrackPass, so exactly one track is
  // selected and exactly one row comes back.
  for (const char* product : {"NoOffice", "Office2003", "Office2007", "Office2010"}) {
    for (const OfficeRow& row : kOfficeRows) {
      SCOPED_TRACE(std::string(product) + " " + row.key);
      TrackPass alone;
      alone.product = product;
      alone.Select(kSection, row.key);
      const engine::PassOutcome outcome = alone.Run();
      // Nothing was seeded, so even a product with a known version finds nothing to count in
      // either total.
      EXPECT_EQ(outcome.totals.registry, 0);
      EXPECT_EQ(outcome.totals.bytes, 0);
      const auto rows = alone.TrackRows();
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].caption, row.caption);
      // A track that found nothing still ends as kDone.
      EXPECT_EQ(rows[0].status, engine::kDone);
    }
  }
}

// Word's lists under every version Word has used; a pass told the product
// erases the lists under that product's version only, and the style of list
// that version keeps.
TEST_F(OfficeTracksTest, WordAndAccessEraseTheListsOfTheDetectedVersionOnly) {
  // 15.0 is seeded, but no case detects it, so its lists must survive every case.
  const std::vector<std::string> versions = {"8.0", "9.0", "10.0", "11.0", "12.0", "14.0", "15.0"};
  const std::vector<std::string> olderWord = {"\\Word\\Data", "\\Word\\Recent Templates",
                                              "\\Word\\ProjectTemplateLocation"};
  const std::vector<std::string> newerWord = {"\\Word\\File MRU", "\\Word\\Place MRU"};
  const std::vector<std::string> olderAccess = {"\\Access\\Settings",
                                                "\\Access\\Internet\\Recent Templates"};
  const std::vector<std::string> access2010 = {"\\Access\\File MRU", "\\Access\\Place MRU"};

  struct Case {
    const char* product;
    const char* version;  // "" for none
  };
  // The last three cases detect no version: "NoOffice", an empty product and "Office2013" all
  // erase nothing here, since no list is seeded under an empty version component.
  const Case cases[] = {
      {"Office97", "8.0"},    {"Office2000", "9.0"},
      {"Office2002", "10.0"}, {"Office2003", "11.0"},
      {"Office2007", "12.0"}, {"Office2010", "14.0"},
      {"NoOffice", ""},       {"", ""},
      {"Office2013", ""},
  };
  pass.Select(kSection, "word");
  pass.Select(kSection, "access");
  // Every case re-seeds all lists under all seven versions first, because the previous case's run
  // erased its own version's lists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    for (const std::string& version : versions) {
      for (const auto* list : {&olderWord, &newerWord, &olderAccess, &access2010}) {
        for (const std::string& tail : *list) keys.Value(kCU, OfficeKey(version) + tail, "Item 1");
      }
      // Word\Options sits beside the lists under each version, but no track names it, so it must
      // survive every case.
      keys.Value(kCU, OfficeKey(version) + "\\Word\\Options", "kept");
    }
    pass.product = c.product;
    const engine::PassOutcome outcome = pass.Run();

    const std::string detected = c.version;
    // 12.0 and 14.0 keep File MRU and Place MRU lists. Worked totals: Office2003 gives 2 * (3 + 2)
    // = 10, Office2010 gives 2 * (2 + 2) = 8, and an undetected version gives 0.
    const bool newStyle = detected == "12.0" || detected == "14.0";
    // Each list erased is a key with one value: Word's three older lists or
    // two newer ones, and Access's two of that version.
    EXPECT_EQ(outcome.totals.registry, detected.empty() ? 0 : 2 * ((newStyle ? 2 : 3) + 2));
    for (const std::string& version : versions) {
      auto expectErased = [&](const std::vector<std::string>& list, bool erased) {
        for (const std::string& tail : list) {
          EXPECT_EQ(FixedKeys::HasKey(kCU, OfficeKey(version) + tail), !erased) << version << tail;
        }
      };
      // Only the detected version loses anything; every other version's lists are checked to stay.
      const bool here = version == detected;
      expectErased(olderWord, here && !newStyle);
      expectErased(newerWord, here && newStyle);
      // Access switches list style at 14.0 and Word at 12.0. Under Office2007, Word loses its
      // newer lists while Access still loses its older ones.
      expectErased(olderAccess, here && version != "14.0");
      expectErased(access2010, here && version == "14.0");
      EXPECT_TRUE(FixedKeys::HasKey(kCU, OfficeKey(version) + "\\Word\\Options"));
    }
  }
}

// FrontPage and Snapshot Viewer keys carry no version, so NoOffice, Office2010 and Office97 must
// give the same count and the same surviving keys.
TEST_F(OfficeTracksTest, FrontPageAndSnapshotViewerDoNotDependOnTheVersion) {
  const std::string frontPage = "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer";
  const std::string viewer = "Software\\Microsoft\\Snapshot Viewer";
  pass.Select(kSection, "frontpage");
  pass.Select(kSection, "Viewer");
  for (const char* product : {"NoOffice", "Office2010", "Office97"}) {
    SCOPED_TRACE(product);
    for (const char* list : {"\\Recent File List", "\\Recent Page List", "\\Recent Web List",
                             "\\Recently Created Servers"}) {
      // Re-seeded for each product, because the previous product's run erased these lists.
      keys.Value(kCU, frontPage + list, "Item 1");
    }
    keys.Value(kCU, frontPage + "\\Settings", "LastWebOpen", "http://intranet/");
    // WindowSize shares the Settings key with LastWebOpen; only the named value goes, and the key
    // and its other values stay.
    keys.Value(kCU, frontPage + "\\Settings", "WindowSize", "kept");
    for (const char* list : {"\\Recent File List", "\\File MRU", "\\Place MRU"}) {
      keys.Value(kCU, viewer + list, "Item 1");
    }
    // Each list key counts 2 (the key and its one value) and a lone value counts 1, so the count
    // below is 8 + 1 + 6 = 15.
    pass.product = product;
    // FrontPage's four lists and one value, the viewer's three lists.
    EXPECT_EQ(pass.Run().totals.registry, 4 * 2 + 1 + 3 * 2);
    for (const char* list : {"\\Recent File List", "\\Recent Page List", "\\Recent Web List",
                             "\\Recently Created Servers"}) {
      EXPECT_FALSE(FixedKeys::HasKey(kCU, frontPage + list)) << list;
    }
    EXPECT_FALSE(FixedKeys::HasValue(kCU, frontPage + "\\Settings", "LastWebOpen"));
    EXPECT_TRUE(FixedKeys::HasValue(kCU, frontPage + "\\Settings", "WindowSize"));
    for (const char* list : {"\\Recent File List", "\\File MRU", "\\Place MRU"}) {
      EXPECT_FALSE(FixedKeys::HasKey(kCU, viewer + list)) << list;
    }
  }
}

// With no Office known the version component is empty: the keys are named
// with two backslashes in a row and passed on as they stand. (Wine's registry reads the empty component as
// nothing, so such a name reaches the version-less key.)
TEST_F(OfficeTracksTest, WithoutOfficeTheKeysHaveAnEmptyVersionComponent) {
  // Seeded at the version-less path, which the empty version component of a NoOffice run reaches
  // in this registry; the word track names Word's older-style Data list here.
  keys.Value(kCU, "Software\\Microsoft\\Office\\Word\\Data", "Item 1");
  keys.Value(kCU, "Software\\Microsoft\\OfficeProfileWizard\\RecentFileList", "Item 1");
  pass.product = "NoOffice";
  pass.Select(kSection, "word");
  pass.Select(kSection, "Settings");

  // Collects each item the preview reports, in report order, so the exact names passed on can be
  // compared as wide strings.
  track_tests::PreviewRecorder recorder;
  // Each key with its one value counts 2: 2 for Word\Data and 2 for RecentFileList.
  EXPECT_EQ(pass.Preview(recorder).totals.registry, 2 + 2);
  std::vector<std::wstring> named;
  for (const allerase::ErasedItem& item : recorder.items) named.push_back(item.path);
  // The double backslash where the version would be shows that the names are built with an empty
  // component and reported without collapsing it.
  EXPECT_EQ(named,
            (std::vector<std::wstring>{
                L"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\\\Word\\Data",
                L"HKEY_CURRENT_USER\\Software\\Microsoft\\OfficeProfileWizard\\\\RecentFileList",
            }));
}

// Every Office track on a profile that holds both kinds of lists under the
// detected version: the kind that version keeps goes, the other stays.
TEST_F(OfficeTracksTest, EveryTrackSelectedOnAFullProfile) {
  struct Case {
    const char* product;
    const char* version;
    double total;
  };
  // Each case gets a fresh TrackPass, but the fixture's keys are shared; the two versions seed
  // different keys. Office2003 erases 11 older, 20 always and 3 wizard lists at 2 each, which is
  // 68, plus the single values MRUKeywords, LastTreeConfig and LastTreeSelection, for 71.
  // Office2007 erases 6 newer lists instead of 11 older: (6 + 20 + 3) * 2 + 3 = 61.
  for (const Case& c : {Case{"Office2003", "11.0", 71}, Case{"Office2007", "12.0", 61}}) {
    SCOPED_TRACE(c.product);
    TrackPass profile;
    profile.product = c.product;
    for (const OfficeRow& row : kOfficeRows) profile.Select(kSection, row.key);
    const std::string office = OfficeKey(c.version);
    const std::string wizard =
        std::string("Software\\Microsoft\\OfficeProfileWizard\\") + c.version;
    // Of these two cases only 12.0 keeps the newer lists, so the older lists survive exactly when
    // newStyle holds.
    const bool newStyle = std::string(c.version) == "12.0";

    const std::vector<std::string> olderLists = {
        "\\Word\\Data",
        "\\Word\\Recent Templates",
        "\\Word\\ProjectTemplateLocation",
        "\\Excel\\Recent Files",
        "\\Excel\\Recent Templates",
        "\\Excel\\ProjectTemplateLocation",
        "\\PowerPoint\\Recent File List",
        "\\PowerPoint\\Recent Templates",
        "\\PowerPoint\\RecentFolderList",
        "\\PowerPoint\\RecentTemplateList",
        "\\PowerPoint\\ProjectTemplateLocation",
    };
    const std::vector<std::string> newerLists = {
        "\\Word\\File MRU",   "\\Word\\Place MRU",      "\\Excel\\File MRU",
        "\\Excel\\Place MRU", "\\PowerPoint\\File MRU", "\\PowerPoint\\Place MRU",
    };
    // Erased whatever the version style; these twenty include Access's older-style pair, which
    // 12.0 still erases.
    const std::vector<std::string> alwaysLists = {
        "\\Access\\Settings",
        "\\Access\\Internet\\Recent Templates",
        "\\Publisher\\Recent File List",
        "\\Publisher\\File MRU",
        "\\Publisher\\Place MRU",
        "\\InfoPath\\Recent File List",
        "\\InfoPath\\Recent Templates",
        "\\InfoPath\\File MRU",
        "\\InfoPath\\Place MRU",
        "\\MS Project\\Recent File List",
        "\\MS Project\\Recent Templates",
        "\\MS Project\\ProjectTemplateLocation",
        "\\MS Project\\File MRU",
        "\\MS Project\\Place MRU",
        "\\Visio\\Recent Templates",
        "\\Visio\\File MRU",
        "\\Visio\\Place MRU",
        "\\Clip Organizer\\File MRU",
        "\\Clip Organizer\\Place MRU",
        "\\Common\\Open Find\\Microsoft Office Picture Manager\\Settings\\Add Picture "
        "Shortcut\\File Name MRU",
    };
    for (const auto* list : {&olderLists, &newerLists, &alwaysLists}) {
      for (const std::string& tail : *list) keys.Value(kCU, office + tail, "Item 1");
    }
    // The profile wizard's lists sit under their own product key with the same version, not under
    // the Office key.
    for (const char* list : {"\\RecentFileList", "\\File MRU", "\\Place MRU"}) {
      keys.Value(kCU, wizard + list, "Item 1");
    }
    // Values sharing a key: the named ones go, while ShowTaskPane and Zoom stay with their keys.
    keys.Value(kCU, office + "\\Clip Organizer", "MRUKeywords", "cat");
    keys.Value(kCU, office + "\\Clip Organizer", "ShowTaskPane", "kept");
    keys.Value(kCU, office + "\\OIS\\Options", "LastTreeConfig", "a");
    keys.Value(kCU, office + "\\OIS\\Options", "LastTreeSelection", "b");
    keys.Value(kCU, office + "\\OIS\\Options", "Zoom", "kept");
    // No track names Common\General, so it must survive a run with every track selected.
    keys.Value(kCU, office + "\\Common\\General", "kept");

    const engine::PassOutcome outcome = profile.Run();
    EXPECT_EQ(outcome.totals.registry, c.total);
    // Only registry entries are involved here, so no bytes are counted.
    EXPECT_EQ(outcome.totals.bytes, 0);
    for (const std::string& tail : olderLists) {
      EXPECT_EQ(FixedKeys::HasKey(kCU, office + tail), newStyle) << tail;
    }
    for (const std::string& tail : newerLists) {
      EXPECT_EQ(FixedKeys::HasKey(kCU, office + tail), !newStyle) << tail;
    }
    for (const std::string& tail : alwaysLists) {
      EXPECT_FALSE(FixedKeys::HasKey(kCU, office + tail)) << tail;
    }
    for (const char* list : {"\\RecentFileList", "\\File MRU", "\\Place MRU"}) {
      EXPECT_FALSE(FixedKeys::HasKey(kCU, wizard + list)) << list;
    }
    EXPECT_FALSE(FixedKeys::HasValue(kCU, office + "\\Clip Organizer", "MRUKeywords"));
    EXPECT_TRUE(FixedKeys::HasValue(kCU, office + "\\Clip Organizer", "ShowTaskPane"));
    EXPECT_FALSE(FixedKeys::HasValue(kCU, office + "\\OIS\\Options", "LastTreeConfig"));
    EXPECT_FALSE(FixedKeys::HasValue(kCU, office + "\\OIS\\Options", "LastTreeSelection"));
    EXPECT_TRUE(FixedKeys::HasValue(kCU, office + "\\OIS\\Options", "Zoom"));
    EXPECT_TRUE(FixedKeys::HasKey(kCU, office + "\\Common\\General"));

    const auto rows = profile.TrackRows();
    // One row per selected track, in kOfficeRows order, each ending as kDone.
    ASSERT_EQ(rows.size(), std::size(kOfficeRows));
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].caption, kOfficeRows[i].caption);
      EXPECT_EQ(rows[i].status, engine::kDone);
    }
  }
}

// Progress values 48 (the detection) and 49 to 54 at the tracks that set
// them, then 55 from the first mail track; the product is asked once per
// pass, selected tracks or not.
TEST_F(OfficeTracksTest, DetectionRunsOncePerPassAndProgressIsSetSelectedOrNot) {
  const std::vector<int> expected = {48, 49, 50, 51, 52, 53, 54, 55};
  // Takes up to eight values starting at the first 48. With no 48 the slice is empty, so the
  // comparison with expected fails.
  auto officeSlice = [](const std::vector<int>& progress) {
    const auto first = std::find(progress.begin(), progress.end(), 48);
    if (first == progress.end()) return std::vector<int>();
    return std::vector<int>(first, std::min(progress.end(), first + 8));
  };

  // The first Run has nothing selected: detection is still asked once and the progress values are
  // still set, but no rows appear.
  pass.Run();
  EXPECT_EQ(pass.productAsked, 1);
  EXPECT_EQ(officeSlice(pass.view.progress), expected);
  EXPECT_TRUE(pass.TrackRows().empty());

  SelectAllOfficeTracks();
  pass.Run();
  // productAsked keeps counting across Runs of the same pass, so 2 means exactly one more question
  // for the second Run.
  EXPECT_EQ(pass.productAsked, 2);
  EXPECT_EQ(officeSlice(pass.view.progress), expected);
}

// A stand-in for Word's automation object: answers "Version" with a given
// text (or fails), counts "Quit" and its references.
class FakeWord : public IDispatch {
 public:
  // An empty version makes every Version read fail; otherwise that text is returned as a BSTR.
  explicit FakeWord(std::optional<std::wstring> version) : version_(std::move(version)) {}

  // Hands out this same object for IUnknown and IDispatch and adds a reference, so each successful
  // query must be matched by a Release for references to return to 1.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Plain counters: the object never deletes itself, and it lives as long as the
  // RegisteredFakeWord holding it. The tests read references to see that every reference handed
  // out was given back.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Resolves one name per call, compared case-sensitively, to the private dispatch ids; any other
  // name, or a count other than 1, fails.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (count != 1) return E_INVALIDARG;
    const std::wstring name = names[0];
    if (name == L"Version") {
      ids[0] = kVersion;
    } else if (name == L"Quit") {
      ids[0] = kQuit;
    } else {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    return S_OK;
  }
  // Version answers only a property get and Quit only a method call. Anything else, including the
  // right id with the wrong flag, gives DISP_E_MEMBERNOTFOUND.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id == kVersion && (flags & DISPATCH_PROPERTYGET)) {
      // Counted before the failure check, so a read that fails still counts; the nullopt case
      // relies on this for versionReads == 1.
      ++versionReads;
      if (!version_ || !result) return DISP_E_EXCEPTION;
      result->vt = VT_BSTR;
      // The BSTR passes to the caller inside the VARIANT, and the caller frees it under the usual
      // automation rules.
      result->bstrVal = SysAllocString(version_->c_str());
      return S_OK;
    }
    if (id == kQuit && (flags & DISPATCH_METHOD)) {
      ++quits;
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

  // Starts at 1 for the holder's own reference, the value the tests expect once detection has
  // released everything it took.
  LONG references = 1;
  int versionReads = 0;
  int quits = 0;

 private:
  static constexpr DISPID kVersion = 1;
  static constexpr DISPID kQuit = 2;
  std::optional<std::wstring> version_;
};

// Class object that always returns the one FakeWord it was built with, never a new object. Its
// fixed AddRef and Release results leave its lifetime to the RegisteredFakeWord that owns it.
class FakeWordFactory : public IClassFactory {
 public:
  explicit FakeWordFactory(FakeWord& word) : word_(word) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Aggregation is refused; otherwise the reference is taken through FakeWord's QueryInterface, so
  // it shows in word's count.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return word_.QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  FakeWord& word_;
};

// {6D1F2C3A-9B7E-4F0A-8C21-5E4D3B2A1F00}: used by these tests only.
constexpr CLSID kFakeWordClass = {
    0x6d1f2c3a, 0x9b7e, 0x4f0a, {0x8c, 0x21, 0x5e, 0x4d, 0x3b, 0x2a, 0x1f, 0x00}};
// The same class identifier as kFakeWordClass, in registry text form. It is written as the
// identifier's CLSID value so a lookup by name reaches the registered class object.
constexpr const char* kFakeWordClassText = "{6D1F2C3A-9B7E-4F0A-8C21-5E4D3B2A1F00}";

// Makes the fake answer to a programmatic identifier for its lifetime: the
// identifier in the prefix's classes, the class object in this process.
class RegisteredFakeWord {
 public:
  // Member order matters: word is declared before factory_, so the factory is built after the
  // object it refers to. The CLSID default value is written with its terminating null, and a
  // failed write goes unchecked. registered() reports whether the class object went in as a
  // multi-use local server.
  RegisteredFakeWord(std::string progId, std::optional<std::wstring> version)
      : progId_(std::move(progId)), word(std::move(version)), factory_(word) {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, (progId_ + "\\CLSID").c_str(), &key) == ERROR_SUCCESS) {
      RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kFakeWordClassText),
                     static_cast<DWORD>(strlen(kFakeWordClassText) + 1));
      RegCloseKey(key);
    }
    registered_ = SUCCEEDED(CoRegisterClassObject(kFakeWordClass, &factory_, CLSCTX_LOCAL_SERVER,
                                                  REGCLS_MULTIPLEUSE, &cookie_));
  }
  // Revokes the class object only if registration succeeded, then removes the identifier's whole
  // key so the next case starts without it.
  ~RegisteredFakeWord() {
    if (registered_) CoRevokeClassObject(cookie_);
    SHDeleteKeyA(HKEY_CLASSES_ROOT, progId_.c_str());
  }
  bool registered() const { return registered_; }

 private:
  std::string progId_;

 public:
  // Public between private members so tests can read its counters; its position is what fixes the
  // construction order.
  FakeWord word;

 private:
  FakeWordFactory factory_;
  DWORD cookie_ = 0;
  bool registered_ = false;
};

class OfficeVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Apartment-threaded COM for each test; only a successful initialisation is balanced by
    // CoUninitialize in TearDown.
    initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }
  void TearDown() override {
    if (initialised_) CoUninitialize();
  }

 private:
  bool initialised_ = false;
};

TEST_F(OfficeVersionTest, WordsVersionIsClassifiedByTheFirstPartItContains) {
  struct Case {
    std::optional<std::wstring> version;  // nullopt: reading "Version" fails
    const char* product;
  };
  // 15.0, 16.0 and a failed read all expect an empty product; only the six versions before them
  // map to a name.
  const Case cases[] = {
      {L"8.0", "Office97"},    {L"9.0", "Office2000"},  {L"10.0", "Office2002"},
      {L"11.0", "Office2003"}, {L"12.0", "Office2007"}, {L"14.0", "Office2010"},
      {L"15.0", ""},           {L"16.0", ""},           {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // A fresh registration per case under the same identifier, so each case's counters start at
    // zero and the destructor clears the key before the next case.
    RegisteredFakeWord fake("MurvaneTests.FakeWord", c.version);
    ASSERT_TRUE(fake.registered());
    EXPECT_EQ(engine::OfficeProductFrom("MurvaneTests.FakeWord"), c.product);
    // One Version read per detection, even when that read fails.
    EXPECT_EQ(fake.word.versionReads, 1);
    // Word was started for the question, so it is told to quit, and the
    // reference is given back.
    EXPECT_EQ(fake.word.quits, 1);
    // Back at the starting 1: every reference the detection took was released.
    EXPECT_EQ(fake.word.references, 1);
  }
}

TEST_F(OfficeVersionTest, NoWordMeansNoOffice) {
  // An identifier with nothing registered yields kNoOffice.
  EXPECT_EQ(engine::OfficeProductFrom("MurvaneTests.NotRegistered"), engine::kNoOffice);
  // The test prefix has no Office.
  EXPECT_EQ(Normal::GetOfficeVersion(), engine::kNoOffice);
}

// A pass not told the product asks Word through its automation object.
TEST_F(OfficeVersionTest, APassAsksWordForTheVersion) {
  // Registered under the identifier the engine itself uses, so the pass's own detection reaches
  // the fake; its 11.0 maps to Office2003.
  RegisteredFakeWord fake(engine::kWordProgId, std::wstring(L"11.0"));
  ASSERT_TRUE(fake.registered());
  FixedKeys keys;
  keys.Value(kCU, OfficeKey("11.0") + "\\Word\\Data", "Item 1");
  keys.Value(kCU, OfficeKey("12.0") + "\\Word\\Data", "Item 1");

  TrackPass pass;
  // With no product callback, the pass runs its own detection instead of using a fixed product.
  pass.environment.officeProduct = nullptr;
  pass.Select(kSection, "word");
  // 2 is the 11.0 Data key and its one value; 12.0's key is untouched because only the detected
  // version is cleaned.
  EXPECT_EQ(pass.Run().totals.registry, 2);
  EXPECT_FALSE(FixedKeys::HasKey(kCU, OfficeKey("11.0") + "\\Word\\Data"));
  EXPECT_TRUE(FixedKeys::HasKey(kCU, OfficeKey("12.0") + "\\Word\\Data"));
  EXPECT_EQ(fake.word.quits, 1);
  EXPECT_EQ(fake.word.references, 1);
}

}  // namespace
