/*
 * Tests the sound manager through the audio sources that it makes, the messages that it hears and
 * the settings file that it keeps. Each manager reads the file when it is made and saves when a
 * switch is turned, so making another one stands for the next start of the program. The file tests
 * put damaged, oversized or foreign things in the file's place. They then check three things: the
 * switches in memory, what is left on disk, and the number of log lines.
 */
#include "ui/quality/sound_manager.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <tuple>

#include "platform/canvas/button.h"
#include "platform/content/resources.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"
#include "ui/quality/platform_hooks.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

class Sounds : public StartedEngineTest {
protected:
    /// A manager that has just read its file, as at the start of a run.
    static SoundManager& FreshManager() { return SceneObject::Create("Manager").Add<SoundManager>(); }

    static std::filesystem::path SettingsFile() {
        return Application::Info.dataFolder / "Velmora/Quillbrook/sound.settings";
    }

    static Ref<AudioSource> TempAudio() {
        // Found by name, and empty when there is none. With several objects of that name it gives
        // just one of them, so tests with more sources keep the references that `PlaySound`
        // returns.
        const Ref<SceneObject> object = Scenes::FindObject("TempAudio");
        return object ? object->Get<AudioSource>() : nullptr;
    }

    // Made anew for each test, after the base class has started the engine. Further managers from
    // `FreshManager` live beside this one.
    SoundManager& manager = FreshManager();
    Ref<AudioClip> chime = Resources::Require<AudioClip>("diamond");
    Ref<AudioClip> music = Resources::Require<AudioClip>("music");
    const Vec3 here{1, 2, 3};
};

TEST_F(Sounds, OnlyAOneShotOnItsOwnObjectGoesAfterTheClip) {
    manager.SfxVolume = 0.5f;
    const Ref<AudioSource> once = manager.PlaySound(chime, here);
    const Ref<AudioSource> loop = manager.PlaySound(chime, here, true);
    EXPECT_EQ(once->Volume(), 0.5f);
    EXPECT_EQ(once->Pose().Position(), here);

    const Ref<AudioSource> own = SceneObject::Create("Own").Add<AudioSource>();
    // The source's volume is the product of the call's and the manager's: 0.5 * 0.5 = 0.25. Pitch,
    // pan and spatial blend go through unchanged.
    EXPECT_EQ(manager.PlaySound(chime, here, 2, -1, 0.25f, 0.5f, false, own), own);
    EXPECT_EQ(std::tuple(own->Pitch(), own->Pan(), own->SpatialBlend(), own->Volume()),
              std::tuple(2, -1, 0.25f, 0.25f));

    // The first check falls 0.05 s before the clip's end and the second 0.05 s after it. By then
    // the manager's own one-shot object is destroyed, while the source that the caller brought
    // stays.
    StepSeconds(chime->Length() - 0.05);
    EXPECT_TRUE(once->IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(once);
    EXPECT_TRUE(own);
    EXPECT_TRUE(loop->IsPlaying());

    // This call stops the loops but leaves their objects, which is why `loop` can still be asked.
    // `StopLoopingSound` is what removes the object, and the step lets that happen.
    manager.StopAllLoopingSounds();
    EXPECT_FALSE(loop->IsPlaying());
    manager.StopLoopingSound(loop);
    Step();
    EXPECT_FALSE(loop);
}

TEST_F(Sounds, NothingIsMadeWithoutAClipOrWithTheSwitchOff) {
    EXPECT_FALSE(manager.PlaySound({}, here));
    manager.SfxOff();
    manager.MusicOff();
    EXPECT_FALSE(manager.PlaySound(chime, here));
    // The overload with pitch and pan has to obey the switch as well, not just the short one.
    EXPECT_FALSE(manager.PlaySound(chime, here, 1, 0));
    manager.PlayBackgroundMusic(music);
    EXPECT_FALSE(TempAudio());
}

TEST_F(Sounds, TheMusicPlaysTheClipThatItIsGivenOnOneSource) {
    manager.PlayBackgroundMusic(chime, false);
    const Ref<AudioSource> source = TempAudio();
    // Lets the first clip advance, so that position 0 below shows a restart and not a clip that
    // never moved.
    Step(10);
    manager.PlayBackgroundMusic(music);
    EXPECT_EQ(source->Clip(), music);
    EXPECT_EQ(std::tuple(source->Position(), source->Volume(), source->Loop()), std::tuple(0, 0.3f, true));

    StepSeconds(1);
    manager.PauseBackgroundMusic();
    EXPECT_FALSE(manager.IsBackgroundMusicPlaying());
    manager.ResumeBackgroundMusic();
    // Pausing keeps the place: after one second of play the music goes on from about 1 s, not from
    // the start.
    EXPECT_NEAR(source->Position(), 1, 0.05);

    manager.MusicOff();
    // With a source already there, music that is switched off still takes the new clip but stays
    // muted, so switching it on only has to lift the mute. With no source yet, none is made.
    manager.PlayBackgroundMusic(chime);
    EXPECT_TRUE(source->Mute());
    manager.MusicOn();
    EXPECT_FALSE(source->Mute());

    manager.StopBackgroundMusic();
    EXPECT_FALSE(manager.IsBackgroundMusicInScene());
    // After a stop the old source is no longer the manager's. New music plays on another one, and
    // the old stays silent.
    manager.PlayBackgroundMusic(music);
    EXPECT_TRUE(manager.IsBackgroundMusicPlaying());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sounds, APauseOrTheInventoryMutesOnlyTheLoops) {
    manager.PlayBackgroundMusic(music);
    const Ref<AudioSource> background = TempAudio();
    const Ref<AudioSource> once = manager.PlaySound(music, here);
    const Ref<AudioSource> loop = manager.PlaySound(chime, here, true);
    // Destroys a loop behind the manager's back, so that muting has to pass over a source that no
    // longer exists.
    Destroy(manager.PlaySound(chime, here, true)->Object());
    Step();

    const std::function<void(bool)> senders[] = {
        [](bool on) { MessageChannel::GameEvents.Raise(on ? "inventoryOpens" : "inventoryCloses"); },
        [](bool on) {
            MessageChannel::PauseNotifications.Raise(on ? PauseNotification::Pause : PauseNotification::Unpause);
        }};
    for (const auto& send : senders) {
        manager.MuteSfxOnPause = true;
        send(true);
        // An unrelated event between opening and closing must leave the loops muted.
        MessageChannel::GameEvents.Raise("other");
        EXPECT_TRUE(loop->Mute());
        EXPECT_FALSE(once->Mute() || background->Mute());
        send(false);
        EXPECT_FALSE(loop->Mute());

        // With the setting off, the same message must leave the loop audible. The next round turns
        // the setting on again for the other sender.
        manager.MuteSfxOnPause = false;
        send(true);
        EXPECT_FALSE(loop->Mute());
    }
}

TEST_F(Sounds, RequestsAreServedWhileTheManagerIsEnabled) {
    const SfxRequest request{chime, Asset::Create<AudioMixerGroup>(), 0.5f, 2};
    manager.SetEnabled(false);
    // A request raised while the manager is disabled is lost, not kept for later; the same request
    // has to be raised again below.
    MessageChannel::SfxRequests.Raise(request);
    EXPECT_FALSE(TempAudio());

    manager.SetEnabled(true);
    MessageChannel::SfxRequests.Raise(request);
    EXPECT_EQ(TempAudio()->Group(), request.audioGroup);
    EXPECT_EQ(std::tuple(TempAudio()->Volume(), TempAudio()->Pitch()), std::tuple(0.5f, 2));
}

TEST_F(Sounds, EachSwitchIsThereAtTheNextStart) {
    manager.MusicOff();
    SoundManager& second = FreshManager();
    EXPECT_EQ(std::pair(second.IsMusicOn(), second.IsSfxOn()), std::pair(false, true));
    // The second manager turns one switch back and another off. The third has to find both as the
    // second left them, so a save must keep the switch that was not touched.
    second.MusicOn();
    second.SfxOff();
    const SoundManager& third = FreshManager();
    EXPECT_EQ(std::pair(third.IsMusicOn(), third.IsSfxOn()), std::pair(true, false));
}

TEST_F(Sounds, ALoopsSourceThatIsReusedForAOneShotIsNoLongerMuted) {
    const Ref<AudioSource> source = manager.PlaySound(chime, here, true);
    // The same source now plays once, so it has to leave the manager's loops; otherwise the
    // inventory would go on muting it.
    manager.PlaySound(chime, here, 1, 0, 0, 1, false, source);
    MessageChannel::GameEvents.Raise("inventoryOpens");
    EXPECT_FALSE(source->Mute());
}

TEST_F(Sounds, AResetForgetsTheSwitchesFromTheNextStartOn) {
    struct Resettable : SoundManager {
        using SoundManager::ResetSoundSettings;
    };
    auto& first = SceneObject::Create("Manager").Add<Resettable>();
    first.SfxOff();
    first.ResetSoundSettings();
    // The reset touches what is stored and not the running manager, which keeps its switch off.
    // Only a manager made afterwards starts with the default.
    EXPECT_FALSE(first.IsSfxOn());
    EXPECT_TRUE(FreshManager().IsSfxOn());
}

TEST_F(Sounds, ADamagedFileGivesTheDefaultsAndIsReplacedOnSave) {
    manager.MusicOff();
    manager.SfxOff();
    const std::string whole = ReadFile(SettingsFile());
    // These are a wrong outer type, a missing switch, a number for a boolean, bytes that are no
    // text, and nesting deep enough to exhaust the stack of a parser that recurses without a
    // limit. The explicit length 3 keeps the zero byte in the string.
    std::vector<std::string> damaged = {"[]", R"({"MusicOn": false})", R"({"MusicOn": false, "SfxOn": 0})",
                                        std::string("\xff\0\x01", 3), std::string(100'000, '[')};
    // Adds each shorter beginning of a good file, from empty to one byte short. Both switches were
    // saved as off, so a cut file that was still accepted would show.
    for (std::size_t length = 0; length < whole.size(); ++length) damaged.push_back(whole.substr(0, length));

    for (const std::string& bytes : damaged) {
        WriteFile(SettingsFile(), bytes);
        const SoundManager& next = FreshManager();
        EXPECT_TRUE(next.IsMusicOn() && next.IsSfxOn()) << bytes.substr(0, 40);
    }
    EXPECT_FALSE(EngineLog::HasFailed());
    // Turning a switch must replace the last damaged file, so that the next manager reads the new
    // value.
    FreshManager().SfxOff();
    EXPECT_FALSE(FreshManager().IsSfxOn());
}

TEST_F(Sounds, AFullDiskOrWhatIsNoFileInItsPlaceGivesOneWarningAndTheSwitchesHold) {
    const std::filesystem::path file = SettingsFile();
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    // A pipe or a link is set aside, and the file saved in its place; a file or a folder is somebody's, and stays.
    const std::tuple<const char*, bool, std::function<void()>> places[] = {
        {"a full disk", false,
         [&usual] {
             // A write past the size limit raises this signal, which ends the process by default.
             // Ignored, it lets the write fail with an error that the manager can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             // Four bytes are too few for the record. Only the soft limit is lowered; the hard one
             // stays, so that the usual limit can be set again.
             const rlimit full{.rlim_cur = 4, .rlim_max = usual.rlim_max};
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
         }},
        {"a folder", false, [&file] { std::filesystem::create_directories(file / "inside"); }},
        {"a pipe", true, [&file] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a device", true, [&file] { std::filesystem::create_symlink("/dev/null", file); }},
        {"a file for its folder", false, [&file] {
             std::filesystem::remove_all(file.parent_path());
             WriteFile(file.parent_path(), "");
         }}};
    const auto kinds = [&file] {
        // `symlink_status` does not follow links, so the link to the device counts as a link and
        // not as what it points to.
        return std::pair(std::filesystem::symlink_status(file).type(),
                         std::filesystem::symlink_status(file.parent_path()).type());
    };
    for (const auto& [place, isSetAside, make] : places) {
        // The previous round removed the folder, so it is made again. The file is then removed, so
        // that `make` finds its place free.
        std::filesystem::create_directories(file.parent_path());
        manager.SfxOn();
        std::filesystem::remove(file);
        make();
        const auto before = kinds();
        const std::size_t linesBefore = LogLines().size();

        SoundManager& next = FreshManager();
        EXPECT_TRUE(next.IsSfxOn()) << place;
        // Two saves meet the same obstacle, yet reading and both saves together may add only one
        // line to the log.
        next.SfxOff();
        next.MusicOff();
        // The limit holds for each file that the process writes, so it is lifted as soon as the
        // saves are over.
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_FALSE(next.IsSfxOn() || next.IsMusicOn()) << place;
        EXPECT_EQ(LogLines().size(), linesBefore + 1) << place;
        if (isSetAside) {
            EXPECT_EQ(kinds(), std::pair(std::filesystem::file_type::regular, std::filesystem::file_type::directory));
            // What stood in the way is moved beside the file, not deleted, and keeps its type: the
            // pipe is still a pipe and the link still a link.
            EXPECT_EQ(std::filesystem::symlink_status(file.string() + ".foreign-1").type(), before.first) << place;
            EXPECT_FALSE(FreshManager().IsSfxOn()) << place;
        } else {
            // Where nothing is set aside, the place looks as before. For the full disk this means
            // no file at all, not even a partly written one.
            EXPECT_EQ(kinds(), before) << place;
        }
        // Also takes away what was set aside, so the next round's name ends in 1 again.
        std::filesystem::remove_all(file.parent_path());
    }
    EXPECT_FALSE(EngineLog::HasFailed());
}

TEST_F(Sounds, AFileFarLargerThanAnyRecordIsRefusedUnreadWithOneWarning) {
    // The largest size still read, 1,048,576 bytes; one byte more is refused.
    constexpr std::uintmax_t kMost = 1 << 20;
    const std::string record = R"({"MusicOn": false, "SfxOn": false})";
    const std::filesystem::path file = SettingsFile();
    // Each refusal follows a file that was read, after which a refusal warns anew.
    const std::pair<std::uintmax_t, bool> cases[] = {
        {kMost + 1, false}, {kMost, true}, {std::uintmax_t{64} << 30, false}};
    for (const auto& [size, isRead] : cases) {
        if (isRead) {
            // Spaces after the record are valid JSON, so this file has exactly the greatest size
            // and can still be read.
            WriteFile(file, record + std::string(size - record.size(), ' '));
        } else {
            WriteFile(file, record);
            std::filesystem::resize_file(file, size);  // Sparse: it takes no room on the disk.
        }
        const std::size_t linesBefore = LogLines().size();

        const SoundManager& next = FreshManager();
        // The record says off and the default is on, so the switch tells whether the file was
        // read.
        EXPECT_EQ(next.IsSfxOn(), !isRead) << size;
        EXPECT_EQ(LogLines().size(), linesBefore + (isRead ? 0 : 1)) << size;
        if (!isRead) {
            EXPECT_THAT(LogLines().back(), HasSubstr(file.string())) << size;
        }
        // Another manager meets the same file and must refuse it without a second line in the log.
        // The file keeps its size, so a refusal does not replace it.
        FreshManager();
        EXPECT_EQ(LogLines().size(), linesBefore + (isRead ? 0 : 1)) << size << ": warns once";
        EXPECT_EQ(std::filesystem::file_size(file), size);
    }
    EXPECT_FALSE(EngineLog::HasFailed());
}

TEST_F(Sounds, TheMediaPageDrivesTheOneManagerThatIsThere) {
    // The fixture's manager came first, so it is the instance, as the one that boot makes is in a run.
    Spawn(R"({"components": {"Canvas": {}}, "children": [{"template": "test_ui/media"}]})");
    // Raises the button's event directly, so the page's wiring is tested without a pointer or a
    // layout.
    const auto click = [](std::string_view button) { Find(button).Require<Button>().onClick.Raise(); };
    click("EffectsOff");
    click("MusicOff");
    EXPECT_FALSE(manager.IsSfxOn() || manager.IsMusicOn());
    click("MusicOn");
    click("EffectsOn");
    click("PlayMusic");
    EXPECT_TRUE(manager.IsBackgroundMusicPlaying());

    int managers = 0;
    int sources = 0;
    // The one-shot gets an object of its own beside the music's, which makes two sources. The
    // single manager shows that the page did not bring another.
    MessageChannel::SfxRequests.Raise({chime});
    Scenes::ForEachObject([&](SceneObject& object) {
        managers += object.Get<SoundManager>() ? 1 : 0;
        sources += object.Name() == "TempAudio" ? 1 : 0;
    });
    EXPECT_EQ(std::pair(managers, sources), std::pair(1, 2));
}

using PlatformHooks = StartedEngineTest;

TEST_F(PlatformHooks, AlternateIconsSayThatTheyAreNotSupported) {
    IOSAppIconChanger::SetAlternateIconName("gold");
    EXPECT_FALSE(IOSAppIconChanger::AlternateIconName());
    EXPECT_FALSE(IOSAppIconChanger::SupportsAlternateIcons());
    // Each of the three calls logs one line, in the order of the calls, and the two that return
    // something also give an empty or false answer.
    EXPECT_THAT(LogLines(), testing::ElementsAre("SetAlternateIconName is not supported on this device.",
                                                 "AlternateIconName is not supported on this device.",
                                                 "SupportsAlternateIcons is not supported on this device."));
}

}  // namespace
}  // namespace Qwyn
