/*
 * Checks the store links from their parts up to the opened address. The first tests cover the
 * percent encoding, the link builders and the reading of the settings, without an engine. The
 * facade tests then start a run, call the ad facade as a game would, and look at what the
 * recording device was asked to open and what was saved.
 */
#include "engine/core/Log.h"
#include "game/ads/AdSettings.h"
#include "game/ads/StoreLinks.h"
#include "tests/ads/AdFixture.h"

namespace ws::test {
namespace {

struct EncodeCase {
    const char* in;
    const char* out;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }

class PercentEncode : public ::testing::TestWithParam<EncodeCase> {};

// Bytes outside letters, digits and - . _ ~ become % and two hex digits: & is byte 0x26 and gives
// %26. Encoding goes byte by byte, so one accented letter of two UTF-8 bytes gives two groups.
TEST_P(PercentEncode, KeepsOnlyUnreservedBytes) {
    EXPECT_EQ(StoreLinks::percentEncode(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PercentEncode,
    ::testing::Values(EncodeCase{"com.example.wingsuit", "com.example.wingsuit"},
                      EncodeCase{"A-z_0.9~", "A-z_0.9~"},
                      EncodeCase{"my game", "my%20game"},
                      EncodeCase{"a&id=evil", "a%26id%3Devil"},
                      EncodeCase{"x+y?z#w/v%", "x%2By%3Fz%23w%2Fv%25"},
                      EncodeCase{"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // bytes of UTF-8, upper-case hex
                      EncodeCase{"", ""}));

// With & and = encoded, a value stays inside the id parameter and cannot begin a second one.
TEST(StoreLinks, ValuesCannotAddQueryParameters) {
    AdSettings s;
    s.storeHost = "store.test";
    s.developerAccount = "Sky & Sea=1 Games";
    EXPECT_EQ(StoreLinks::rateUrl(s, "org.test glide&x=1"),
              "https://store.test/store/apps/details?id=org.test%20glide%26x%3D1");
    EXPECT_EQ(StoreLinks::moreGamesUrl(s), "https://store.test/store/apps/developer?id=Sky%20%26%20Sea%3D1%20Games");
    EXPECT_EQ(StoreLinks::marketRateUrl("a b&c"), "market://details?id=a%20b%26c");
}

TEST(AdSettingsFile, ReadsItsThreeValuesAndKeepsBuiltInsForWhatIsMissingOrWrong) {
    LogCapture log;
    AdSettings s = AdSettings::parse(R"({"StoreHost": "shop.test", "PackageName": "org.x", "DeveloperAccount": 3})",
                                     "settings.json");
    EXPECT_EQ(s.storeHost, "shop.test");
    EXPECT_EQ(s.packageName, "org.x");
    // Compared with a default-constructed AdSettings, so the test holds whatever the built-in
    // value is.
    EXPECT_EQ(s.developerAccount, AdSettings{}.developerAccount);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "settings.json: \"DeveloperAccount\" is not a text"));

    log.clear();
    AdSettings broken = AdSettings::parse("{not json", "settings.json");
    EXPECT_EQ(broken.packageName, AdSettings{}.packageName);
    // One message for the whole unreadable text, not one per value.
    EXPECT_EQ(log.lines().size(), 1u);

    log.clear();
    AdSettings missing = AdSettings::read("/nonexistent/settings.json");
    EXPECT_EQ(missing.storeHost, AdSettings{}.storeHost);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Each entry would change the meaning of the finished address: in user@host, for example, the part
// before @ is login data and the link goes to what follows. The built-in host is kept, with one
// log line.
TEST(AdSettingsFile, AHostThatWouldRedirectTheLinkIsRefused) {
    for (const char* host : {"evil.test/phish?", "user@evil.test", "a b", "-x", "store.test:80#", ""}) {
        LogCapture log;
        std::string json = std::string(R"({"StoreHost": ")") + host + R"(", "PackageName": "p", "DeveloperAccount": "d"})";
        AdSettings s = AdSettings::parse(json, "settings.json");
        EXPECT_EQ(s.storeHost, AdSettings{}.storeHost) << host;
        EXPECT_EQ(log.lines().size(), 1u) << host;
    }
}

using FacadeLinks = AdFixture;

TEST_F(FacadeLinks, RateAndMoreGamesOpenTheContentSettingsLinks) {
    startRun();
    AdManager* ads = makeFacade();
    EXPECT_EQ(ads->PackageName, "org.test.glide");  // the settings fill an empty field
    ads->RateUS();
    ads->ShowMoregames();
    EXPECT_EQ(device().urls, (std::vector<std::string>{"https://store.test/store/apps/details?id=org.test.glide",
                                                      "https://store.test/store/apps/developer?id=Test%20Team%20%26%20Co"}));
}

TEST_F(FacadeLinks, APackageNameSetOnTheFacadeWinsAndIsEncoded) {
    Engine& e = startRun();
    Object* o = e.createObject("Ads");
    // The field is filled while the object is inactive, so the name is already there when the
    // object is switched on; the settings fill just an empty field.
    o->setActive(false);
    o->addComponent<AdManager>()->PackageName = "my pkg&id=2";
    o->setActive(true);
    AdManager::Instance(e)->RateUS();
    ASSERT_EQ(device().urls.size(), 1u);
    EXPECT_EQ(device().urls[0], "https://store.test/store/apps/details?id=my%20pkg%26id%3D2");
    EXPECT_EQ(store().getInt("Rateclick"), 1);
}

TEST_F(FacadeLinks, RateclickIsSetEvenWhenNothingOpensTheLink) {
    Engine& e = startRun();
    // The run no longer uses the recording device, so the test reads the log instead of
    // device().urls.
    e.services().add<Device>(std::make_shared<Device>());  // the headless device opens nothing
    LogCapture log;
    makeFacade()->RateUS();
    EXPECT_TRUE(log.contains("not opening https://store.test/store/apps/details?id=org.test.glide"));
    // The click is saved whether or not a device opened the link.
    EXPECT_EQ(store().getInt("Rateclick"), 1);
}

}  // namespace
}  // namespace ws::test
