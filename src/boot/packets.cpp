/*
 * Loads the packets in turn and turns their progress into status texts. LoadPacket starts the
 * Loader coroutine without awaiting it; each packet's `handleProgress` is passed on through
 * `handleGlobalProgressState`, and `allPacketLoaded` is raised last.
 */
#include "boot/packets.h"

#include <fmt/format.h>

#include "platform/audio/audio_clip.h"
#include "platform/content/fields.h"
#include "platform/host/culture.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr float kComplete = 100;
constexpr double kLongestDelayMs = 60'000;

}  // namespace

void QwynPacket::Describe(Fields<QwynPacket>& fields) {
    fields.Add("handleProgress", &QwynPacket::handleProgress);
    fields.Add("namePacket", &QwynPacket::namePacket);
}

void QwynPacket::SetProgress(float progress) {
    _progress = progress;
    // A packet named "Maps" at 50 reports "Maps... 50%". Receivers are told before the flag
    // changes, so at 100 they may still see Loaded() as false.
    handleProgress.Raise(fmt::format("{}... {}%", namePacket, Culture::General(progress)));
    if (_progress >= kComplete) _loaded = true;
}

void LoadPacketBundle::Describe(Fields<LoadPacketBundle>& fields) { fields.Inherit<QwynPacket>(); }

void QwynPacketLoader::Describe(Fields<QwynPacketLoader>& fields) {
    fields.Add("timeDelayMs", &QwynPacketLoader::timeDelayMs).Range(0, kLongestDelayMs);
    fields.Add("enabledFeedback", &QwynPacketLoader::enabledFeedback);
    fields.Add("soundFeedback", &QwynPacketLoader::soundFeedback).Optional();  // Nothing plays it yet.
    fields.Add("hapticTypes", &QwynPacketLoader::hapticTypes);
    fields.Add("handleGlobalProgressState", &QwynPacketLoader::handleGlobalProgressState);
    fields.Add("allPacketLoaded", &QwynPacketLoader::allPacketLoaded);
    fields.Add("packets", &QwynPacketLoader::packets);
}

void QwynPacketLoader::LoadPacket() {
    EngineLog::Info("Start Loaded Pack");
    Loader();
}

Task QwynPacketLoader::Loader() {
    // The division is done in floating point: 100 ms gives 0.1 seconds, where whole numbers would
    // give 0.
    const Wait delay = RealSeconds(timeDelayMs / 1000.0);
    UpdateState("Проверка обновлений...");
    co_await delay;

    if (packets.empty()) {
        UpdateState("Актуальная версия клиента!");
        UserFeedback();
    } else {
        for (std::size_t index = 0; index < packets.size(); ++index) {
            // Held by its own Ref, not by a reference into the list, which could change while the
            // load is awaited.
            const Ref<QwynPacket> packet = packets[index];
            packet->handleProgress.Subscribe(this, &QwynPacketLoader::UpdateState);
            co_await packet->Load();
            packet->handleProgress.UnsubscribeAll();
        }
        UserFeedback();
        UpdateState("Загрузка завершена!");
    }

    co_await delay;
    allPacketLoaded.Raise();
}

}  // namespace Qwyn
