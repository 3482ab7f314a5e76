#pragma once

#include "platform/content/template.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class QwynUiToggle;
class QwynUserGameSetup;
class Text;

/// The row of one user setting. Its toggle reaches the setting only while the row is active.
class QwynElementUserSetup : public Component {
public:
    static void Describe(Fields<QwynElementUserSetup>& fields);

    /// Shows the setting, without saving it, and binds the row to it for good.
    void InitElement(QwynUserGameSetup& setup);

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<Text> nameSetup;
    Ref<QwynUiToggle> toggle;
    QwynUserGameSetup* currentSetup = nullptr;  ///< Lies in the settings asset, which outlives every object.
};

/// Builds one row for each user setting, once, when it starts.
class QwynSettingsUi : public Component {
public:
    static void Describe(Fields<QwynSettingsUi>& fields);

    /// The row's object takes the setting's name, by which scripts can tap it.
    void CreateElement(QwynUserGameSetup& setup) const;

private:
    void OnStart() override { LoadListSetup(); }

    void LoadListSetup() const;

    Ref<Template> prefabSetupElement;
    Ref<SceneObject> contentMenuSetup;
};

}  // namespace Qwyn
