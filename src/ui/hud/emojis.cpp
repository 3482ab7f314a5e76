/*
 * Shows one random emoji at a time on a canvas made from a loaded asset. IsInit must succeed
 * first, since it fills the _data and _canvas that ShowEmojis reads unchecked. Each ShowEmojis
 * clears the previous emoji, then creates the next and schedules its end.
 */
#include "ui/hud/emojis.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

namespace Qwyn {
namespace {

constexpr float kEmojiTime = 3;

}  // namespace

void QwynFxData::Describe(Fields<QwynFxData>& fields) {
    fields.Add("CanvasPrefab", &QwynFxData::CanvasPrefab).Required();
    fields.Add("PositionSpawn", &QwynFxData::PositionSpawn);
    fields.Add("PositiveEmojies", &QwynFxData::PositiveEmojies).Required().NotEmpty();
    fields.Add("NegativaEmojies", &QwynFxData::NegativaEmojies).Required().NotEmpty();
}

bool QwynFXUi::IsInit() {
    if (_isInit) return true;
    _data = Resources::Load<QwynFxData>("QwynFXUiData");
    // The flag stays false on this path, so the next call tries the load again.
    if (!_data) {
        // The game waits for it in its first state.
        EngineLog::Failure(
            fmt::format("{}: QwynFxUi: QwynFxUi Not Loaded == null", Resources::FileOf<QwynFxData>("QwynFXUiData")));
        return false;
    }
    _canvas = _data->CanvasPrefab->Instantiate();
    _isInit = true;
    return true;
}

void QwynFXUi::ShowEmojis(TypeEmojis typeEmojis) {
    // This check comes before the choice below, which takes whatever is not Positive as Negative.
    RequireMember("typeEmojis", typeEmojis);
    Clear();
    const auto& emojis = typeEmojis == TypeEmojis::Positive ? _data->PositiveEmojies : _data->NegativaEmojies;
    // Describe marks both lists NotEmpty, so there is an entry to pick.
    _currentEmojis = emojis[Random::Index(emojis.size())]->Instantiate(*_canvas);
    _currentEmojis->Pose().SetLocalPosition(_data->PositionSpawn);
    Destroy(*_currentEmojis, kEmojiTime);
}

void QwynFXUi::Clear() {
    if (!_currentEmojis) return;
    // Hiding first takes the emoji off screen whenever its destruction takes effect.
    _currentEmojis->SetActive(false);
    Destroy(*_currentEmojis);
}

}  // namespace Qwyn
