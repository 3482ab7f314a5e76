/*
 * Plugs rendering into the engine through three functions handed over in a `Module`: one registers
 * the content types and the importers for shaders and PNG textures, one has the frame loop draw
 * the world, and one releases what was made.
 */
#include "platform/render/module.h"

#include "platform/content/resources.h"
#include "platform/content/types.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/world_renderer.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<Camera>();
    Types::Register<CameraData>();
    Types::Register<Material>();
    Types::Register<Mesh>();
    Types::Register<MeshRenderer>();
    Types::Register<Sky>();
    Types::Register<Sun>();
    Resources::AddImporter(".glsl", Shader::Import);
    Resources::AddImporter(".png", Texture::ImportPng);
}

void SubsystemRegistration() { FrameLoop::Add(Phase::DrawWorld, WorldRenderer::DrawScreen); }

void Shutdown() {
    // Before `Detach`, because GL objects can be deleted only while their context exists.
    WorldRenderer::Release();
    Graphics::Detach();
}

}  // namespace

Module RenderModule() {
    return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration, .shutdown = Shutdown};
}

}  // namespace Qwyn
