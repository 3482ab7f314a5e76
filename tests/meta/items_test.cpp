/*
 * Tests the inventory grid, the weapon figures and the chest list. The grid tests build a canvas,
 * add items through the inventory or chest list, and read the result back from the texts of the
 * spawned cells. Weapon levels double as labels, so a list of "lvl" texts shows the order of the
 * cells. Combat power, stat text and timer format are plain calculations and are checked without a
 * canvas.
 */
#include <fmt/format.h>

#include "meta/chests.h"
#include "meta/weapons.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/host/culture.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/time.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;

QwynItemWeapon& Weapon(Rare rare, std::int32_t level = 1) {
    QwynItemWeapon& weapon = Asset::Create<QwynItemWeapon>();
    weapon.rare = rare;
    weapon.level = level;
    return weapon;
}

class Items : public StartedEngineTest {
protected:
    Items() {
        Spawn(R"({ "components": { "Canvas": {} }, "children": [
            { "name": "Grid", "components": { "RectTransform": { "size": 400 }, "GridLayout": {} } },
            { "name": "Tools", "components": { "RectTransform": {} } } ] })");
    }

    static SceneObject& Grid() { return Find("Grid"); }

    /// Of every object of that name in the grid, in order.
    static std::vector<std::string> Texts(std::string_view name) {
        std::vector<std::string> texts;
        Grid().ForEachInTree([&](SceneObject& object) {
            if (object.Name() == name) texts.push_back(object.Require<Text>().Value());
        });
        return texts;
    }
};

class Inventory : public Items {
protected:
    static QwynInventory OfCapacity(std::int32_t capacity, Ref<SceneObject> tools = {}) {
        return {Grid().Pose(), Resources::Require<Template>("meta/weapon_cell"), capacity, tools};
    }
};

TEST_F(Inventory, KeepsCopiesRarestFirstAndOtherwiseInTheOrderAdded) {
    QwynInventory inventory = OfCapacity(30);
    const QwynItemWeapon& original = Weapon(Rare::Common, 1);
    inventory.AddItems(original);
    inventory.AddItems({Weapon(Rare::Legendary, 2), Weapon(Rare::Rare, 3), Weapon(Rare::Common, 4)});

    EXPECT_THAT(Texts("Level"), ElementsAre("lvl 2", "lvl 3", "lvl 1", "lvl 4"));
    // The cell belongs to a copy, so the original has no UI attached.
    EXPECT_FALSE(original.CurrentUi);

    // The cell at index 3 is "lvl 4". The next addition sorts the grid again and must neither
    // bring that item back nor trip over its missing cell.
    Destroy(Grid().Child(3));
    Step();
    inventory.AddItems(Weapon(Rare::Epic, 5));
    EXPECT_THAT(Texts("Level"), ElementsAre("lvl 2", "lvl 5", "lvl 3", "lvl 1"));
}

TEST_F(Inventory, EqualRaritiesKeepTheirOrderInAFullGrid) {
    constexpr std::int32_t kCount = 40;
    // Levels 1, 2, 3, 4 give rarities 3, 2, 1, 0 and then repeat, so each rarity gets ten weapons
    // scattered over the input. Forty entries are enough to expose an unstable sort, which may
    // happen to keep the order in short ranges.
    const auto rarityOf = [](std::int32_t level) { return Rare{level * 7 % 4}; };
    QwynInventory inventory = OfCapacity(kCount);
    for (std::int32_t level = 1; level <= kCount; ++level) inventory.AddItems(Weapon(rarityOf(level), level));

    std::vector<std::string> expected;
    for (const Rare rare : {Rare::Legendary, Rare::Epic, Rare::Rare, Rare::Common}) {
        for (std::int32_t level = 1; level <= kCount; ++level) {
            if (rarityOf(level) == rare) expected.push_back(fmt::format("lvl {}", level));
        }
    }
    EXPECT_EQ(Texts("Level"), expected);
}

TEST_F(Inventory, RefusesWhatDoesNotFit) {
    QwynInventory inventory = OfCapacity(2);
    const Ref<QwynItem> item = Weapon(Rare::Common);
    EXPECT_TRUE(inventory.AddItems(*item));
    // One place is left for two items, and the whole batch is refused. The next call shows that
    // nothing was added, as a single item still fits. Adding the same item twice is allowed and
    // fills two cells.
    EXPECT_FALSE(inventory.AddItems({item, item}));
    EXPECT_TRUE(inventory.AddItems(std::vector{item}));
    EXPECT_FALSE(inventory.AddItems(*item));
    EXPECT_EQ(Grid().ChildCount(), 2u);
}

TEST_F(Inventory, ACellShowsItsWeapon) {
    QwynInventory inventory = OfCapacity(1);
    QwynItemWeapon& weapon = Weapon(Rare::Rare);
    weapon.icons = Resources::Require<Sprite>("meta/weapons/hawk");
    weapon.weaponsStates = {{TypeStateWeapons::Accuracy, 90}, {TypeStateWeapons::Damage, 50}};
    inventory.AddItems(weapon);

    // 90 * 50 / 60 is 75.
    EXPECT_THAT(Texts("Power"), ElementsAre("75"));
    EXPECT_EQ(Find("Icon").Require<Image>().ShownSprite(), weapon.icons);
    EXPECT_EQ(Find("LevelTag").Require<Image>().Tint(), (Color{0.10f, 0.24f, 0.53f, 1}));
    EXPECT_TRUE(Scenes::FindObject("Star2"));
    EXPECT_FALSE(Scenes::FindObject("Star3"));
    EXPECT_THROW(QwynItemUI::GetColorRare(Rare{4}), ArgumentOutOfRange);
}

TEST_F(Inventory, TheToolsPanelFollowsTheSelectionAlsoPastADestroyedCell) {
    SceneObject& tools = Find("Tools");
    tools.SetActive(false);
    QwynInventory inventory = OfCapacity(3, tools);
    inventory.AddItems({Weapon(Rare::Common), Weapon(Rare::Common), Weapon(Rare::Common)});
    Step();
    // The selected cell is destroyed while the panel is at its place; the next selection has to
    // cope with that.
    Grid().Child(2).Require<QwynItemUI>().Click();
    Destroy(Grid().Child(2));
    Step(2);

    // Index 1 is clicked twice, because a second click on the selected cell must keep the panel
    // open.
    for (const std::size_t index : {0, 1, 1}) {
        Grid().Child(index).Require<QwynItemUI>().Click();
        Step();
        EXPECT_TRUE(tools.ActiveSelf());
        EXPECT_EQ(tools.Pose().Position(), Grid().Child(index).Pose().Position());
    }
}

TEST(Weapons, CombatPowerTruncatesAndSaturates) {
    using enum TypeStateWeapons;
    // Power is damage times accuracy over 60, cut to a whole number: 1 * 59 / 60 gives 0, and 10 *
    // 119 / 60 = 19.8 gives 19. The first row of a kind counts, so the damage of 99 is ignored. A
    // missing kind gives 0, and a product too large for the type stops at its maximum.
    const std::pair<std::vector<QwynWeaponsState>, std::int32_t> cases[] = {
        {{{Damage, 1}, {Accuracy, 59}}, 0},
        {{{Damage, 10}, {Damage, 99}, {Accuracy, 119}}, 19},
        {{{Damage, 50}}, 0},
        {{{Accuracy, 50}}, 0},
        {{{Damage, 1e30f}, {Accuracy, 1e30f}}, INT32_MAX}};
    for (const auto& [rows, cp] : cases) {
        QwynItemWeapon weapon;
        weapon.weaponsStates = rows;
        EXPECT_EQ(weapon.Cp(), cp);
    }
}

TEST(Weapons, AStatShowsOneDecimalInTheCulturesWay) {
    const auto text = [](float value) {
        return QwynWeaponsState{.valueState = value, .prefix = "+", .suffix = "%"}.GetTextData();
    };
    // Zero shows a bare dash, without prefix or suffix.
    EXPECT_EQ(text(0), "-");
    EXPECT_EQ(text(3), "+3.0%");
    Culture::Set("de");
    EXPECT_EQ(text(7.46f), "+7,5%");
}

TEST(ChestTime, ShowsDaysAndFractionsOnlyWhenThereAreAny) {
    // Seconds are rounded to milliseconds first, so 59.9996 carries over to a full minute and
    // -0.0001 loses its sign. A fraction is written with seven digits and only if it isn't zero.
    // 89'999 is 86'400 + 3'599, one day and 00:59:59.
    const std::pair<float, const char*> cases[] = {{9, "00:00:09"},        {1.5f, "00:00:01.5000000"},
                                                   {89'999, "1.00:59:59"}, {59.9996f, "00:01:00"},
                                                   {-0.0001f, "00:00:00"}, {-61.007f, "-00:01:01.0070000"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(QwynChest::DateType(seconds), text);
}

class Chests : public Items {
protected:
    // The same chest is added twice and yields two cells. The list sits in an `optional` so that a
    // test can destroy it early.
    Chests() : _list(std::in_place, Grid().Pose(), Resources::Require<Template>("meta/chest_cell")) {
        QwynChest& original = Asset::Create<QwynChest>();
        original.SetTimeSecondOpening(3);
        _list->AddElement(original);
        _list->AddElement(original);
    }

    static QwynChestUI& Cell(std::size_t index) { return Grid().Child(index).Require<QwynChestUI>(); }

    std::optional<QwynOpeningChests> _list;
};

TEST_F(Chests, CountDownInGameTimeAndCanBeUsedOnceOpen) {
    const Ref<QwynChest> chest = Cell(0).currentChest;
    EXPECT_THAT(Texts("ChestTimer"), ElementsAre("Locked", "Locked"));
    // The extra tenth puts the step clearly past the one-second tick, which takes the 3 seconds to
    // 2.
    StepSeconds(1.1);
    // The removed chest keeps its cell in the grid but stops counting, so its text stays at two
    // seconds from here on.
    _list->RemoveElement(*Cell(1).currentChest);
    // The chest is still locked, so this click must leave it in place. With the time scale at 0,
    // the five seconds that follow don't count either.
    Cell(0).Click();
    Time::SetScale(0);
    StepSeconds(5);
    EXPECT_THAT(Texts("ChestTimer"), ElementsAre("00:00:02", "00:00:02"));

    Time::SetScale(1);
    StepSeconds(2.1);
    EXPECT_THAT(Texts("ChestTimer"), ElementsAre("Open", "00:00:02"));
    Cell(0).Click();
    StepSeconds(1);
    // The chest was used by the click and its cell is gone. Using it again through the kept
    // reference must not remove another cell, and the time stays at -1.
    chest->Use();
    EXPECT_EQ(Grid().ChildCount(), 1u);
    EXPECT_EQ(chest->TimeSecondOpening(), -1);
}

TEST_F(Chests, TheTickerOutlivesItsOwner) {
    // The countdown must go on for the cells although the list that started it no longer exists.
    _list.reset();
    StepSeconds(1.1);
    EXPECT_THAT(Texts("ChestTimer"), ElementsAre("00:00:02", "00:00:02"));
}

}  // namespace
}  // namespace Qwyn
