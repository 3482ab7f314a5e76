#include "ui/hud/emojis.h"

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
    fields.Add("PositiveEmojies", &QwynFxData::PositiveEmojies).Required();
    fields.Add("NegativaEmojies", &QwynFxData::NegativaEmojies).Required();
}

bool QwynFXUi::IsInit() {
    if (_isInit) return true;
    _data = Resources::Load<QwynFxData>("QwynFXUiData");
    if (!_data) {
        EngineLog::Error("QwynFxUi: QwynFxUi Not Loaded == null");
        return false;
    }
    _canvas = _data->CanvasPrefab->Instantiate();
    _isInit = true;
    return true;
}

void QwynFXUi::ShowEmojis(TypeEmojis typeEmojis) {
    RequireMember("typeEmojis", typeEmojis);
    if (_currentEmojis) {
        _currentEmojis->SetActive(false);
        Destroy(*_currentEmojis);
    }

    const auto& emojis = typeEmojis == TypeEmojis::Positive ? _data->PositiveEmojies : _data->NegativaEmojies;
    _currentEmojis = emojis[Random::Index(emojis.size())]->Instantiate(*_canvas);
    _currentEmojis->Pose().SetLocalPosition(_data->PositionSpawn);
    Destroy(*_currentEmojis, kEmojiTime);
}

}  // namespace Qwyn
