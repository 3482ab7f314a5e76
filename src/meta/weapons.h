#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meta/inventory.h"

namespace Qwyn {

class Canvas;
class Text;

enum class TypeWeapons : std::int32_t { Pistol, SemiAutomaticWeapons, Shotgun, Rifle, SniperRifle };

enum class TypeStateWeapons : std::int32_t {
    Damage,
    Accuracy,
    RateOfFire,
    Range,
    CriticalHitChance,
    CriticalDamage,
    Ammunition,
    Recharge,
    NumberOfBullets,
    AimingTime,
    DamageOverTime,
    ExplosionRadius,
};

/// One row of a weapon's stats.
struct QwynWeaponsState {
    static void Describe(Fields<QwynWeaponsState>& fields);

    /// The value with one decimal, between its prefix and suffix; "-" alone for 0.
    std::string GetTextData() const;

    TypeStateWeapons typeStateWeapons = TypeStateWeapons::Damage;
    float valueState = 0;
    Ref<Sprite> iconsState;
    std::string prefix;
    std::string suffix;
};

/// The cell of a weapon: stars, combat power and level, in the colour of its rarity.
class QwynUiItemWeapons final : public QwynItemUI {
public:
    /// The cell that was selected last, in any inventory.
    static inline Ref<QwynUiItemWeapons> SelectedItems;

    static void Describe(Fields<QwynUiItemWeapons>& fields);

    void SetCp(std::int32_t cp);
    void SetLevelValue(std::int32_t level);
    void SetColorRare(Rare rare);
    /// Shows `count` + 1 stars, so that a common weapon has one.
    void SetCountStars(std::int32_t count);
    /// `hide` becomes the button's active state, so true shows it.
    void SetStateButtonUpgradeInfo(bool hide);

    void Click() override { OpenPanelDown(); }
    /// Selects this cell and brings the tools panel over it.
    void OpenPanelDown();

    // For a game's own screens.
    Ref<SceneObject> panelDown;
    Ref<Canvas> itemsCanvas;
    Ref<Canvas> panelCanvas;

private:
    std::vector<Ref<SceneObject>> stars;
    Ref<Text> cpValue;
    Ref<Text> levelValue;
    Ref<SceneObject> buttonUpgradeInfo;
    Ref<Image> rareImageBack;
    Ref<Image> rareImageLevel;
};

class QwynItemWeapon final : public QwynItem {
public:
    static void Describe(Fields<QwynItemWeapon>& fields);

    /// Combat power: the damage, scaled by how the accuracy compares with 60. It is 0 when either row is missing.
    std::int32_t Cp() const;
    /// The first row of that kind, or null.
    const QwynWeaponsState* GetState(TypeStateWeapons state) const;

    void Init(QwynInventory& inventory, QwynItemUI& ui) override;

    TypeWeapons typeWeapons = TypeWeapons::Pistol;
    std::int32_t level = 1;
    std::vector<QwynWeaponsState> weaponsStates;
    Ref<QwynUiItemWeapons> currentUiWeapon;  ///< Empty in a cell of another kind.
};

}  // namespace Qwyn
