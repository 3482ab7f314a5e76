/*
 * Lays the screens out in four window sizes and checks that the save notice and the frame times
 * cover nothing that shows together with them. The names are grouped by screen, and ExpectClear
 * compares the rectangles pair by pair.
 */
#include <fmt/format.h>

#include "platform/canvas/rect_transform.h"
#include "platform/runtime/application.h"
#include "support/game_test.h"

using namespace Qwyn;

namespace {

class ScreenLayout : public GameTest {
protected:
    /// The object of that name, be it shown or not.
    static SceneObject& Named(std::string_view name) {
        // If several objects share the name, the last one visited is returned. A missing name
        // throws, so a renamed element fails the test instead of passing unchecked.
        Ref<SceneObject> found;
        Scenes::ForEachObject([&](SceneObject& object) {
            if (object.Name() == name) found = object;
        });
        if (!found) throw std::runtime_error(fmt::format("no object is named \"{}\"", name));
        return *found;
    }

    /// Each of `over` shows together with each of `under` and must leave it clear.
    static void ExpectClear(const std::vector<const char*>& over, const std::vector<const char*>& under) {
        for (const char* top : over) {
            for (const char* bottom : under) {
                const Rect overlap =
                    RectTransform::OnScreen(Named(top)).Intersection(RectTransform::OnScreen(Named(bottom)));
                EXPECT_TRUE(overlap.IsEmpty())
                    << top << " covers " << bottom << " at " << Screen::Width << "x" << Screen::Height;
            }
        }
    }
};

TEST_F(ScreenLayout, KeepsTheSaveNoticeAndTheFrameTimesClearOfWhatShowsWithThem) {
    OpenGame();
    Spawn(R"({ "template": "boot/fps_console" })");
    const std::vector<const char*> lobby = {"SettingsButton", "LobbyDiamonds", "Invitation", "Arrows", "Hand"};
    const std::vector<const char*> run = {"LevelLabel", "Progress", "Dollars", "RestartButton", "LobbyButton"};
    const std::vector<const char*> win = {"Banner", "Takings", "NextLevelButton"};
    const std::vector<const char*> settings = {"Frame", "CloseButton"};
    // Two sizes are 9:16, one is wide and one is taller than 9:16.
    for (const auto& [width, height] : {std::pair(540, 960), {720, 1280}, {1400, 700}, {540, 1170}}) {
        Screen::Width = width;
        Screen::Height = height;
        // Switches on what the lobby may keep hidden, so that its rectangle can be measured; the
        // second that follows lets the layout settle.
        for (const char* name : {"TopBar", "WinWindow", "NextLevelButton", "SettingsWindow", "SaveNotice"}) {
            Named(name).SetActive(true);
        }
        StepSeconds(1);
        // The notice is not compared with the elements of a run; the frame times are, and with the
        // notice too.
        for (const auto& screen : {lobby, win, settings}) ExpectClear({"SaveNotice"}, screen);
        for (const auto& screen : {lobby, run, win, settings, {"SaveNotice"}}) ExpectClear({"FrameRates"}, screen);
    }
}

}  // namespace
