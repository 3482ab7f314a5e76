#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_handles.h"
#include "platform/runtime/asset.h"
#include "platform/runtime/task.h"
#include "platform/services/haptics.h"

namespace Qwyn {

class AudioClip;

/// Something that is loaded during boot, with its progress in the loading window.
class QwynPacket : public Asset {
public:
    static void Describe(Fields<QwynPacket>& fields);

    /// Completes when the packet is loaded. A failure leaves the boot where it is.
    virtual Task Load() = 0;

    bool Loaded() const { return _loaded; }
    void SetLoaded(bool loaded) { _loaded = loaded; }

    /// In percent.
    float Progress() const { return _progress; }
    /// Raises `handleProgress`. From 100 on the packet counts as loaded, for good.
    void SetProgress(float progress);

    QwynEventHandleString handleProgress;
    std::string namePacket;

private:
    bool _loaded = false;
    float _progress = 0;
};

/// What ships with the application, so there is nothing to wait for.
class LoadPacketBundle final : public QwynPacket {
public:
    static void Describe(Fields<LoadPacketBundle>& fields);

    Task Load() override { return {}; }
};

/// Loads its packets one after another and tells in status texts how far it is.
class QwynPacketLoader final : public Asset {
public:
    static void Describe(Fields<QwynPacketLoader>& fields);

    /// Returns at once; `allPacketLoaded` reports the end.
    void LoadPacket();
    void UpdateState(const std::string& state) const { handleGlobalProgressState.Raise(state); }
    /// The moment for a sound or a vibration. It plays none.
    void UserFeedback() const {}

    std::int32_t timeDelayMs = 100;  ///< How long the first and the last status text stay, in real time.
    bool enabledFeedback = true;
    Ref<AudioClip> soundFeedback;
    HapticKind hapticTypes{};
    QwynEventHandleString handleGlobalProgressState;
    BindableEvent<> allPacketLoaded;
    std::vector<Ref<QwynPacket>> packets;

private:
    Task Loader();
};

}  // namespace Qwyn
