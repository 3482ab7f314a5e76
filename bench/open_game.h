#pragma once

#include <cstdint>

#include "analytics/application.h"
#include "game/game_manager.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/scene.h"
#include "platform/storage/save_store.h"

/// The level with the most to draw.
constexpr std::int32_t kBusiestLevel = 10;

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Qwyn::FrameLoop::Step(1.0 / 60);
}

/// The shipped game scene in the lobby of the busiest level, for as long as this lives.
class OpenGame {
public:
    OpenGame() {
        using namespace Qwyn;
        QwynAnalyticsApplication::InstantiateSingleton(true);
        SaveStore::SetInt("Pj_level", kBusiestLevel - 1);
        Scenes::Loaded.Subscribe(this, [](Ref<Scene> scene, LoadSceneMode) { Scenes::SetActive(*scene); });
        Scenes::LoadAdditively("Game");
        Step();
    }
    ~OpenGame() {
        Qwyn::Scenes::Loaded.Unsubscribe(this);
        Qwyn::Scenes::Unload("Game");
        Step();
    }

    static PjGameManager& Manager() { return *Qwyn::Scenes::FindComponent<PjGameManager>(); }
};
