/*
 * Checks how values fetched from a JSON file in the data folder reach the version check, the
 * update button, the link buttons and the version label. A test writes that file first and then
 * touches the cloud singleton, whose first use reads it at once. Later changes need FetchConfigs
 * and a stepped frame before a lookup sees them. Tests that need the local settings asset load it
 * through LoadSettings, and opened links are observed through the log.
 */
#include <algorithm>

#include "boot/game_core.h"
#include "boot/settings_cloud.h"
#include "boot/version_and_links.h"
#include "boot/version_check.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Spaces around a number and one sign are accepted, but "+-3" counts as zero. 4294967297 is 2^32 +
// 1: a 32-bit value that wrapped would give 1, so the expected 0 shows that a part out of range is
// dropped. The 5 behind it still counts.
TEST(VersionCheck, ReadsThreeNumbersAndCountsTheRestAsZero) {
    const std::pair<const char*, QwynVersionCheck::Version> cases[] = {
        {"1.10.3", {1, 10, 3}}, {"2.0.7b4", {2, 0, 7}}, {"1.2.3.4", {1, 2, 3}},      {"1.x.3", {1, 0, 3}},
        {"", {0, 0, 0}},        {"alpha.1", {0, 0, 0}}, {" +1 .-2.+-3", {1, -2, 0}}, {"4294967297.5", {0, 5, 0}}};
    for (const auto& [text, version] : cases) EXPECT_EQ(QwynVersionCheck::Parse(text), version) << text;

    // The parts compare as numbers. Compared as text, "1.10.0" would come before "1.9.9".
    EXPECT_TRUE(QwynVersionCheck::LessThan("1.9.9", "1.10.0"));
    EXPECT_TRUE(QwynVersionCheck::Equal("2.0", "2.0.0b4"));
}

class RemoteSettings : public StartedEngineTest {
protected:
    // The installed version 1.2.9 is what the remote versions below are measured against. The
    // debug flag is static and one test turns it on, so it is set back here for each test.
    RemoteSettings() {
        Application::Info.version = "1.2.9";
        QwynGameCore::isDebugBuild = false;
        WriteAsset("settings/QwynGameSettings.json", R"({ "type": "QwynGameSettingsSo", "urlDiscord": "chat:home" })");
    }

    static void Serve(std::string_view json) { WriteFile(Application::Info.dataFolder / "remote-config.json", json); }
    static QwynGameSettingsCloud& Cloud() { return *QwynGameSettingsCloud::Instance(); }
    // The asset is not there yet in the frame that creates the singleton, so a frame must pass
    // before the pointer is followed. A test that wants other settings has to write the asset
    // before this call.
    static QwynGameSettingsSo& LoadSettings() {
        QwynGameSettings::InstantiateSingleton(true);
        Step();
        return *QwynGameSettings::Instance()->qwynGameSettingsSo;
    }

    // The result holds the links opened since the log began, oldest first, so a later call repeats
    // what an earlier one returned.
    std::vector<std::string> OpenedLinks() const {
        constexpr std::string_view kPrefix = "Open link: ";
        std::vector<std::string> links;
        for (const std::string& line : LogLines()) {
            if (line.starts_with(kPrefix)) links.push_back(line.substr(kPrefix.size()));
        }
        return links;
    }
};

TEST_F(RemoteSettings, AKeyThatIsMissingOrOfAnotherTypeGivesTheDefault) {
    Serve(R"({ "on": true, "half": 0.5, "big": 5000000000, "word": "7", "list": [1, 2] })");
    EXPECT_TRUE(Cloud().GetBool("on", false));
    EXPECT_EQ(Cloud().GetFloat("half", 0), 0.5f);
    EXPECT_EQ(Cloud().GetLong("big", 0), 5'000'000'000);
    EXPECT_EQ(Cloud().GetString("word", ""), "7");
    EXPECT_EQ(Cloud().GetJson("list", ""), "[1,2]");
    EXPECT_THAT(Cloud().GetKeys(), ElementsAre("on", "half", "big", "word", "list"));
    // No value here is a whole number that fits an int: 5000000000 is above 2147483647, 0.5 has a
    // fraction, and "7" is a string, which is not converted. All of them therefore give the
    // default 3, as the missing key does.
    for (const char* key : {"on", "half", "big", "word", "list", "missing"})
        EXPECT_EQ(Cloud().GetInt(key, 3), 3) << key;
    EXPECT_EQ(Cloud().GetString("on", "default"), "default");
}

TEST_F(RemoteSettings, AMalformedFileIsOneErrorAndAFailedFetchBlocksNoLaterOne) {
    Serve("{\n \"qwyn.ABGroup\": ");
    EXPECT_EQ(Cloud().AbGroup(), "U");
    EXPECT_FALSE(Cloud().HasKey("qwyn.ABGroup"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("remote-config.json:2")));

    // This fetch fails on the same broken file. The next one must still run, so a failure may not
    // leave the fetch marked as pending.
    Cloud().FetchConfigs();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("remote-config.json:2")));
    Serve(R"({ "qwyn.ABGroup": "B" })");
    Cloud().FetchConfigs();
    // The fetched values are not visible in the frame of the call; they replace the old ones
    // during the next step.
    EXPECT_EQ(Cloud().AbGroup(), "U");
    Step();
    EXPECT_EQ(Cloud().AbGroup(), "B");
}

TEST_F(RemoteSettings, AFileFarLargerThanAnyConfigurationIsRefusedUnreadWithOneWarning) {
    Serve(R"({ "qwyn.ABGroup": "B" })");
    // 64 << 30 is 68719476736 bytes. The file is only extended, so it still begins with the valid
    // JSON written above, and a group of "U" instead of "B" shows that this beginning was not
    // used.
    std::filesystem::resize_file(Application::Info.dataFolder / "remote-config.json", std::uintmax_t{64} << 30);
    EXPECT_EQ(Cloud().AbGroup(), "U");
    EXPECT_EQ(Cloud().GetKeys().size(), 0);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // Two lookups were made above, yet the warning may appear only once.
    const auto warnings = std::ranges::count_if(LogLines(), [](const std::string& line) {
        return line.find("remote-config.json holds 68719476736 bytes") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(RemoteSettings, AFetchIsRepeatedEveryFiveMinutes) {
    int updates = 0;
    QwynGameSettingsCloud::ConfigUpdated.Subscribe([&updates] { ++updates; });
    Cloud().FetchConfigs();
    // A second request while the first is under way adds no update of its own, so the count after
    // it is 1.
    Cloud().FetchConfigs();
    StepSeconds(299);
    EXPECT_EQ(updates, 1);
    // This makes 301 seconds in all, just past the 300 after which the next fetch is due.
    StepSeconds(2);
    EXPECT_EQ(updates, 2);
}

TEST_F(RemoteSettings, TheUpdateButtonOpensThePlatformsLinkForANewerVersionOnly) {
    // Against the installed 1.2.9, 1.2.10 is newer, while 1.2.9f2 is equal because its suffix does
    // not count. The prefix "pj" has a version for iOS only.
    Serve(R"({ "qwyn.version.android": "1.2.10", "qwyn.version.ios": "1.2.9f2", "pj.qwyn.version.ios": "2",
               "qwyn.version.android.updateurl": "store:android", "qwyn.version.ios.updateurl": "store:ios" })");
    QwynGameSettingsSo& settings = LoadSettings();
    QwynUpdateGameButton& button = SceneObject::Create("Update").Add<QwynUpdateGameButton>();

    // On Android the UDP flag suppresses the link, but in the editor, which uses the Android keys,
    // it does not. With "pj" on Android there is no version under the prefixed key, so nothing
    // opens. On iOS the prefix selects version 2, while the link comes from the key without
    // prefix.
    const std::tuple<PlatformKind, bool, std::string, std::string> cases[] = {
        {PlatformKind::Android, false, "", "store:android"},
        {PlatformKind::Android, true, "", ""},
        {PlatformKind::Android, false, "pj", ""},
        {PlatformKind::Editor, true, "", "store:android"},
        {PlatformKind::Desktop, false, "", ""},
        {PlatformKind::Ios, false, "", ""},
        {PlatformKind::Ios, true, "pj", "store:ios"}};
    std::vector<std::string> expected;
    for (const auto& [platform, isUdp, prefix, link] : cases) {
        Application::Info.platform = platform;
        settings.isUDPAndroid = isUdp;
        settings.gameprefix = prefix;
        button.OpenUpdate();
        // The log accumulates, so the expected list grows along with it. A case without a link
        // must leave the list as it was.
        if (!link.empty()) expected.push_back(link);
        ASSERT_EQ(OpenedLinks(), expected) << static_cast<int>(platform) << isUdp << prefix;
    }
}

TEST_F(RemoteSettings, EachKindOfLinkHasItsOwnRemoteKeyAndItsOwnDefault) {
    WriteAsset("settings/QwynGameSettings.json", R"({ "type": "QwynGameSettingsSo", "urlSite": "0",
        "urlUpdateAndroid": "1", "urlUpdateIos": "2", "urlMerch": "3", "urlYoutube": "4", "urlDiscord": "5",
        "urlTikTok": "6", "urlInstagram": "7" })");
    const QwynGameSettingsSo& settings = LoadSettings();
    std::vector<std::string> links;
    // Each default link is the digit of its own type, so a mixed-up pair would show. The value 8
    // falls back to the site link.
    for (int type = 0; type <= 8; ++type) {
        const auto [key, link] = settings.GetUrl(static_cast<QwynGameSettingsSo::UrlType>(type));
        links.push_back(link + " " + key);
    }
    EXPECT_THAT(links,
                ElementsAre("0 qwyn.url.site", "1 qwyn.version.android.updateurl", "2 qwyn.version.ios.updateurl",
                            "3 qwyn.url.merch", "4 qwyn.url.youtube", "5 qwyn.url.discord", "6 qwyn.url.tiktok",
                            "7 qwyn.url.instagram", "0 qwyn.url.site"));
}

TEST_F(RemoteSettings, ALinkButtonOpensItsLinkOncePerClickWhileEnabled) {
    LoadSettings();
    SceneObject& link = Spawn(
        R"({ "components": { "Image": {}, "Button": {}, "QwynHttpOpenButton": { "type": "Discord", "button": "." } } })");
    // Going through both states twice shows that disabling stops the clicks and that enabling
    // again does not subscribe a second time, which would open the link twice on the last click.
    for (const bool enabled : {false, true, false, true}) {
        link.Require<QwynHttpOpenButton>().SetEnabled(enabled);
        link.Require<Button>().onClick.Raise();
    }
    EXPECT_THAT(OpenedLinks(), ElementsAre("chat:home", "chat:home"));
}

TEST_F(RemoteSettings, AnEarlyLabelWaitsForTheSettingsAndFollowsFetches) {
    constexpr const char* kLabel = R"({ "components": { "Text": { "text": "?" }, "QwynVersionShow": {} } })";
    Application::Info.platform = PlatformKind::Android;
    EXPECT_EQ(Cloud().Object().Parent()->Name(), "[Qwyn] Singletons");
    const Text& beforeHolder = Spawn(kLabel).Require<Text>();
    // This label is destroyed while it still waits for the settings; its wait must end without
    // harm to the steps that follow.
    Destroy(Spawn(kLabel));
    Step(20);
    QwynGameSettings::InstantiateSingleton(true);
    const Text& beforeAsset = Spawn(kLabel).Require<Text>();
    EXPECT_EQ(beforeHolder.Value() + beforeAsset.Value(), "??");

    Step(10);
    // The two spaces at the end separate the update notice and the debug word, both of which are
    // empty here.
    EXPECT_EQ(beforeHolder.Value(), "v1.2.9-U  ");
    EXPECT_EQ(beforeAsset.Value(), "v1.2.9-U  ");

    // 1.3 is newer than the installed 1.2.9, so the label gains its notice after the fetch.
    Serve(R"({ "qwyn.version.android": "1.3", "qwyn.ABGroup": "B" })");
    QwynGameCore::isDebugBuild = true;
    Cloud().FetchConfigs();
    Step();
    EXPECT_EQ(beforeAsset.Value(), "v1.2.9-B update available debug");
}

}  // namespace
}  // namespace Qwyn
