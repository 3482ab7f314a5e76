/*
 * Turns a weapon's stat rows into what its inventory cell shows. When an inventory adds a weapon,
 * `Init` computes the combat power and pushes it to the cell with the icon, level, rarity colour
 * and stars. Clicks travel the other way: the cell records itself as the selected one and asks its
 * inventory to move the tools panel.
 */
#include "meta/weapons.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/host/culture.h"

namespace Qwyn {
namespace {

// The accuracy at which combat power equals the damage.
constexpr float kPlainAccuracy = 60;

}  // namespace

void QwynWeaponsState::Describe(Fields<QwynWeaponsState>& fields) {
    fields.Add("typeStateWeapons", &QwynWeaponsState::typeStateWeapons);
    fields.Add("valueState", &QwynWeaponsState::valueState);
    fields.Add("iconsState", &QwynWeaponsState::iconsState).Optional();  // Nothing reads it.
    fields.Add("prefix", &QwynWeaponsState::prefix);
    fields.Add("suffix", &QwynWeaponsState::suffix);
}

std::string QwynWeaponsState::GetTextData() const {
    // With an empty prefix and the suffix "%", 12.34 reads "12.3%". At 0 the prefix and suffix are
    // left out as well.
    return valueState == 0 ? "-" : prefix + Culture::Fixed(valueState, 1) + suffix;
}

void QwynUiItemWeapons::Describe(Fields<QwynUiItemWeapons>& fields) {
    fields.Inherit<QwynItemUI>();
    fields.Add("stars", &QwynUiItemWeapons::stars);
    fields.Add("cpValue", &QwynUiItemWeapons::cpValue);
    fields.Add("levelValue", &QwynUiItemWeapons::levelValue);
    fields.Add("buttonUpgradeInfo", &QwynUiItemWeapons::buttonUpgradeInfo);
    fields.Add("rareImageBack", &QwynUiItemWeapons::rareImageBack);
    fields.Add("rareImageLevel", &QwynUiItemWeapons::rareImageLevel);
    fields.Add("panelDown", &QwynUiItemWeapons::panelDown).Optional();      // Nothing reads it.
    fields.Add("itemsCanvas", &QwynUiItemWeapons::itemsCanvas).Optional();  // Nothing reads it.
    fields.Add("panelCanvas", &QwynUiItemWeapons::panelCanvas).Optional();  // Nothing reads it.
    fields.Operation("SetStateButtonUpgradeInfo", &QwynUiItemWeapons::SetStateButtonUpgradeInfo);
    fields.Operation("OpenPanelDown", &QwynUiItemWeapons::OpenPanelDown);
}

void QwynUiItemWeapons::SetCp(std::int32_t cp) { cpValue->SetText(std::to_string(cp)); }

void QwynUiItemWeapons::SetLevelValue(std::int32_t level) { levelValue->SetText(fmt::format("lvl {}", level)); }

void QwynUiItemWeapons::SetColorRare(Rare rare) {
    rareImageLevel->SetTint(GetColorRare(rare));
    rareImageBack->SetTint(GetColorRare(rare));
}

void QwynUiItemWeapons::SetCountStars(std::int32_t count) {
    // The rarity number comes in as `count`: Common, 0, lights index 0 alone, and Legendary, 3,
    // lights indexes 0 to 3. Stars beyond that are switched off, so a reused cell shows no
    // leftovers.
    for (std::int32_t index = 0; index < std::ssize(stars); ++index) stars[index]->SetActive(index <= count);
}

void QwynUiItemWeapons::SetStateButtonUpgradeInfo(bool hide) { buttonUpgradeInfo->SetActive(hide); }

void QwynUiItemWeapons::OpenPanelDown() {
    QwynLog::Log(Object().Name(), "Click");
    // Hiding comes before showing. Both calls act on the one panel of this inventory, so the other
    // order would leave it closed. A click on the cell already selected therefore keeps the panel
    // open.
    if (SelectedItems) CurrentInventory->HideTools(*SelectedItems, false);
    CurrentInventory->HideTools(*this, true);
    SelectedItems = this;
}

void QwynItemWeapon::Describe(Fields<QwynItemWeapon>& fields) {
    fields.Inherit<QwynItem>();
    fields.Add("typeWeapons", &QwynItemWeapon::typeWeapons);
    fields.Add("level", &QwynItemWeapon::level);
    fields.Add("weaponsStates", &QwynItemWeapon::weaponsStates);
}

std::int32_t QwynItemWeapon::Cp() const {
    const QwynWeaponsState* damage = GetState(TypeStateWeapons::Damage);
    const QwynWeaponsState* accuracy = GetState(TypeStateWeapons::Accuracy);
    // Damage 50 with accuracy 90 gives 50 * 1.5 = 75, and with accuracy 30 it gives 25.
    return damage && accuracy ? Saturate(damage->valueState * (accuracy->valueState / kPlainAccuracy)) : 0;
}

// The pointer leads into `weaponsStates` and is good only until that vector changes.
const QwynWeaponsState* QwynItemWeapon::GetState(TypeStateWeapons state) const {
    const auto row = std::ranges::find(weaponsStates, state, &QwynWeaponsState::typeStateWeapons);
    return row == weaponsStates.end() ? nullptr : &*row;
}

void QwynItemWeapon::Init(QwynInventory& inventory, QwynItemUI& ui) {
    // The base sets `CurrentUi`, which the cast on the next line reads.
    QwynItem::Init(inventory, ui);
    currentUiWeapon = CurrentUi.As<QwynUiItemWeapons>();
    ui.SetIcons(icons);
    // A cell of another kind gets the icon and nothing more.
    if (!currentUiWeapon) return;

    // The values are pushed once. A later change to `level` or the stats does not reach the cell
    // by itself.
    currentUiWeapon->SetCp(Cp());
    currentUiWeapon->SetLevelValue(level);
    currentUiWeapon->SetColorRare(rare);
    currentUiWeapon->SetCountStars(static_cast<std::int32_t>(rare));
}

}  // namespace Qwyn
