#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/asset.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class Image;
class QwynChestUI;
class Sprite;
class Template;
class Text;

/// A chest that opens after a countdown. An opening list holds copies of it.
class QwynChest final : public Asset {
public:
    static constexpr std::string_view kFolder = "items";

    static void Describe(Fields<QwynChest>& fields);

    /// To the millisecond, as [-][days.]hh:mm:ss[.fffffff].
    static std::string DateType(float seconds);

    /// Seconds until it is open. It goes on below zero.
    float TimeSecondOpening() const { return timeSecondOpening; }
    /// Also writes the cell's timer.
    void SetTimeSecondOpening(float seconds);
    bool IsOutTime() const { return timeSecondOpening <= 0; }

    /// Counts down one second.
    void Update() { SetTimeSecondOpening(timeSecondOpening - 1); }
    /// Destroys the cell if the chest is open.
    void Use();
    void SetTargetUI(Ref<QwynChestUI> chestUI) { currentUiElement = chestUI; }

    Ref<Sprite> icons;

private:
    float timeSecondOpening = 10;
    Ref<QwynChestUI> currentUiElement;
};

/// The cell of one chest.
class QwynChestUI final : public Component {
public:
    static void Describe(Fields<QwynChestUI>& fields);

    void InitUI(QwynChest& chest);
    void SetTimer(std::string_view text);
    /// Bind the cell's button to it.
    void Click() { currentChest->Use(); }

    Ref<QwynChest> currentChest;

private:
    Ref<Image> icons;
    Ref<Text> timer;
};

/// A list of chests with one cell each. All count down together, once a second of game time, until the process ends:
/// also those that have been used, and also when this object is gone.
class QwynOpeningChests {
public:
    /// `prefab` carries a `QwynChestUI`.
    QwynOpeningChests(Ref<Transform> content, Ref<Template> prefab);

    /// Adds a copy of the chest. Its cell keeps the template's timer text until the next tick.
    void AddElement(const QwynChest& chest);
    QwynChestUI& CreateElement() const;
    /// Stops the countdown of one of the copies. Its cell stays.
    void RemoveElement(const QwynChest& chest);

private:
    using Chests = std::vector<Ref<QwynChest>>;

    static Task Tick(std::shared_ptr<const Chests> chests);

    Ref<Transform> _content;
    Ref<Template> _prefab;
    std::shared_ptr<Chests> _chests = std::make_shared<Chests>();  ///< Shared with the ticker.
};

}  // namespace Qwyn
