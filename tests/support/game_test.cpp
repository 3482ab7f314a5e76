/*
 * Opens the game scene on the in-process engine and reads its state for the tests. OpenGameWith
 * swaps the level list and then calls OpenGame, after which the other helpers can look into the
 * loaded scenes.
 */
#include "support/game_test.h"

#include <fmt/format.h>

#include "game/pickup.h"
#include "platform/canvas/text.h"

using namespace Qwyn;

void GameTest::OpenGame() {
    Start();
    // Subscribed before the load, so that the game scene becomes the active one as soon as it is
    // loaded.
    Scenes::Loaded.Subscribe([](Ref<Scene> scene, LoadSceneMode) { Scenes::SetActive(*scene); });
    Scenes::LoadAdditively("Game");
    Step();
}

void GameTest::OpenGameWith(std::string_view entries) {
    // Must be written before OpenGame starts the engine. The entries are JSON objects parted by
    // commas, and doubled braces stand for single ones in the format.
    WriteAsset("settings/PjLevelManager.json",
               fmt::format(R"({{"type": "PjLevelManager", "levels": [{{"template": "level",
        "children": [{{"name": "Money", "each": {{"track": "/Track"}}, "children": [{}]}}]}}]}})",
                           entries));
    OpenGame();
}

bool GameTest::Reaches(GameState state, double seconds) {
    const PjGameManager& manager = Manager();
    return StepUntil([&] { return manager.StateGame() == state; }, seconds);
}

std::string GameTest::TextOf(std::string_view name) {
    Ref<Text> text;
    Scenes::ForEachObject([&](SceneObject& object) {
        // A later match replaces an earlier one, so the name should belong to one object, and that
        // object needs a Text.
        if (object.Name() == name) text = object.Get<Text>();
    });
    return text->Value();
}

std::int32_t GameTest::HeldDollars() {
    std::int32_t dollars = 0;
    // What is held hangs below Player in the hierarchy, so walking that tree finds it.
    Find("Player").ForEachInTree([&dollars](SceneObject& object) {
        if (const Ref<KvMove> pickup = object.Get<KvMove>()) dollars += pickup->GetCountDollar();
    });
    return dollars;
}
