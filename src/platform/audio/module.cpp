/*
 * Ties audio to the engine's life cycle, from registering its types to closing the device. A
 * headless program opens no device, but its sources still advance.
 */
#include "platform/audio/module.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/content/types.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<AudioClip>();
    Types::Register<AudioListener>();
    Types::Register<AudioMixerGroup>();
    Types::Register<AudioSource>();
}

void SubsystemRegistration() {
    if (!Application::Info.isHeadless) AudioOutput::OpenInBackground();
    Application::PauseChanged.Subscribe(AudioOutput::SetPaused);
    // Added ahead of UpdateAll, so that in this order a device can sound in the very frame it
    // arrives.
    FrameLoop::Add(Phase::Audio, AudioOutput::Poll);
    FrameLoop::Add(Phase::Audio, AudioSource::UpdateAll);
}

}  // namespace

Module AudioModule() {
    return {
        .registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration, .shutdown = AudioOutput::Close};
}

}  // namespace Qwyn
