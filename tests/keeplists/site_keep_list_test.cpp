#include "keeplists/site_keep_list.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using keeplists::NormalizeSite;
using keeplists::SiteRules;

TEST(SiteKeepList, NormalizesWhatUsersWrite) {
  const struct {
    const char* text;
    const char* site;  // nullptr: no host
  } cases[] = {
      {"mail.example.com", "mail.example.com"},
      {"  Mail.Example.COM\t", "mail.example.com"},
      {"\xEF\xBB\xBF.example.com", ".example.com"},
      {"https://mail.example.com/inbox?x=1", "mail.example.com"},
      {"http://localhost:8080/", "localhost"},
      {"example.com.", "example.com"},
      {"", nullptr},
      {"   ", nullptr},
      {".", nullptr},
      {"..example.com", nullptr},
      {"exa mple.com", nullptr},
      {"*.example.com", nullptr},
      {"C:\\cookies\\a.txt", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> site = NormalizeSite(c.text);
    EXPECT_EQ(site.value_or("<none>"), c.site ? c.site : "<none>") << c.text;
  }
}

TEST(SiteKeepList, KeepsTheRowsAKeptSiteIsSent) {
  const SiteRules rules({"mail.example.com", ".shop.test", "", "junk here"});
  const struct {
    const char* host;
    bool kept;
  } cases[] = {
      {"mail.example.com", true},    // the host itself
      {".mail.example.com", true},   // a domain cookie of it
      {".example.com", true},        // a parent domain's cookie reaches it
      {"example.com", false},        // another host
      {"www.example.com", false},
      {".www.example.com", false},
      {"shop.test", true},           // a domain entry: the site ...
      {"a.b.shop.test", true},       // ... and every host below
      {".shop.test", true},
      {"myshop.test", false},        // not below it
      {".test", false},
      {"tracker.net", false},
      {"", false},
      {"MAIL.EXAMPLE.COM", true},
  };
  for (const auto& c : cases) EXPECT_EQ(rules.Keeps(c.host), c.kept) << c.host;
  EXPECT_TRUE(SiteRules({"", "  ", "not a host"}).empty());
}

TEST(SiteKeepList, TenThousandLinesAreQuick) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10000; ++i) lines.push_back("site" + std::to_string(i) + ".example.org");
  const auto start = std::chrono::steady_clock::now();
  const SiteRules rules(lines);
  int kept = 0;
  for (int i = 0; i < 20000; ++i) kept += rules.Keeps("site" + std::to_string(i) + ".example.org");
  EXPECT_EQ(kept, 10000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(keeplists::KeptSites(lines).size(), 10000u);
}

}  // namespace
