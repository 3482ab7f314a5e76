/*
 * Holds the open scenes, the active one, the scene that is kept throughout, and a queue of loads
 * and unloads. Asking for either only fills the queue, and FinishRequests carries it out later. A
 * finished load goes from the source to Open, which lists the scene, makes it active if none is,
 * wakes its objects and then raises Loaded. The source has to be set before the first load is
 * finished.
 */
#include "platform/runtime/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

struct Request {
    void (*finish)(const std::string& name);
    std::string name;
};

Scenes::Source sceneSource;
std::vector<std::unique_ptr<Scene>> openScenes;
std::unique_ptr<Scene> keptScene;
Ref<Scene> activeScene;
std::vector<Request> requests;

std::unique_ptr<Scene> EmptyScene(const std::string& name) {
    return std::make_unique<Scene>(name, "", std::make_unique<SceneObject>(name));
}

}  // namespace

Scene::Scene(std::string name, std::string path, std::unique_ptr<SceneObject> tree)
    : _name(std::move(name)), _path(std::move(path)), _root(std::move(tree)) {
    // With its own switch off the root stays inactive even though it has a scene, so the tree
    // sleeps until Wake.
    _root->SetActive(false);
    _root->_scene = this;
}

void Scene::Wake() { _root->SetActive(true); }

void Scenes::SetSource(Source source) { sceneSource = std::move(source); }

void Scenes::LoadAdditively(std::string name) { requests.push_back({&FinishLoad, std::move(name)}); }

void Scenes::Unload(std::string name) { requests.push_back({&FinishUnload, std::move(name)}); }

std::size_t Scenes::Count() { return openScenes.size(); }

Scene& Scenes::At(std::size_t index) {
    if (index >= openScenes.size()) throw ArgumentOutOfRange("the scene index", index);
    return *openScenes[index];
}

Ref<Scene> Scenes::Find(std::string_view name) {
    const auto scene = std::ranges::find(openScenes, name, &Scene::Name);
    return scene == openScenes.end() ? nullptr : scene->get();
}

Scene& Scenes::Active() { return activeScene ? *activeScene : Kept(); }

void Scenes::SetActive(Scene& scene) {
    // The exchange is done before the event goes out, so handlers that ask for Active already get
    // the new scene.
    if (activeScene.Get() != &scene) ActiveChanged.Raise(std::exchange(activeScene, scene), scene);
}

void Scenes::KeepAcrossScenes(SceneObject& object) { object.SetParent(*Kept()._root); }

void Scenes::ForEachObject(const std::function<void(SceneObject&)>& visit) {
    const auto visitScene = [&visit](const Scene& scene) {
        for (const auto& object : scene.TopLevel()) object->ForEachInTree(visit);
    };
    visitScene(Kept());
    for (const auto& scene : openScenes) visitScene(*scene);
}

Ref<SceneObject> Scenes::FindObject(std::string_view name) {
    Ref<SceneObject> found;
    auto look = [&found, name](SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && object.Name() == name) found = object;
    };
    ForEachObject(std::ref(look));
    return found;
}

Scene& Scenes::Kept() {
    if (!keptScene) {
        keptScene = EmptyScene("Kept across scenes");
        keptScene->Wake();
    }
    return *keptScene;
}

void Scenes::OpenFirst() { Open(EmptyScene("Start"), LoadSceneMode::Single); }

void Scenes::Open(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    Scene& opened = *openScenes.emplace_back(std::move(scene));
    // Comes before Wake, so that objects which the hooks of the first scene create without a
    // parent land in it and not in the kept scene.
    if (!activeScene) Guarded([&opened] { SetActive(opened); });
    opened.Wake();
    Guarded([&] { Loaded.Raise(opened, mode); });
}

void Scenes::FinishLoad(const std::string& name) {
    std::unique_ptr<Scene> scene;
    Guarded([&] { scene = sceneSource(name); });
    if (scene) return Open(std::move(scene), LoadSceneMode::Additive);
    Guarded([&name] { LoadFailed.Raise(name); });
}

void Scenes::FinishUnload(const std::string& name) {
    const auto place = std::ranges::find(openScenes, name, &Scene::Name);
    if (place == openScenes.end()) return;
    const std::unique_ptr<Scene> scene = std::move(*place);
    openScenes.erase(place);
    // Runs after the erase, so the front cannot be the scene that goes: with A, B and C open and A
    // active, unloading A makes B active.
    if (activeScene.Get() == scene.get()) Guarded([] { SetActive(openScenes.empty() ? Kept() : *openScenes.front()); });
    scene->TearDown();
    Guarded([&scene] { Unloaded.Raise(*scene); });
}

void Scenes::FinishRequests() {
    // The batch is taken out first, so a request made by a handler goes into the fresh queue and
    // waits for the next call.
    for (const Request& request : std::exchange(requests, {})) request.finish(request.name);
}

void Scenes::CloseAll() {
    // Set directly, so no event is raised. Objects that the last hooks create without a parent now
    // go to the kept scene, which is therefore torn down after the others.
    activeScene = nullptr;
    while (!openScenes.empty()) {
        openScenes.back()->TearDown();
        openScenes.pop_back();
    }
    Kept().TearDown();
    keptScene.reset();
    requests.clear();
}

}  // namespace Qwyn
