/*
 * Runs the countdown of chests and shows it in their cells. AddElement copies a chest, creates a
 * cell and links the two, and one ticker then updates every copy in the shared list. Each update
 * writes the time into the cell, and a click on the cell comes back to the chest's Use.
 */
#include "meta/chests.h"

#include <fmt/format.h>

#include <cmath>

#include "core/log.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/content/asset_copy.h"
#include "platform/content/fields.h"
#include "platform/content/template.h"

namespace Qwyn {
namespace {

/// From here on a float is too coarse to lose one second at a time.
constexpr double kLongestOpening = 1 << 24;

}  // namespace

void QwynChest::Describe(Fields<QwynChest>& fields) {
    fields.Add("icons", &QwynChest::icons);
    fields.Add("timeSecondOpening", &QwynChest::timeSecondOpening).Range(-kLongestOpening, kLongestOpening);
}

// 93784.5 seconds are 93784500 milliseconds: one day, 02:03:04 and a fraction of 500, giving
// "1.02:03:04.5000000".
std::string QwynChest::DateType(float seconds) {
    // Rounding comes before the split, so 59.9996 carries over to "00:01:00".
    const auto milliseconds = Saturate<std::int64_t>(std::round(std::abs(seconds) * 1000.0));
    const std::int64_t whole = milliseconds / 1000;

    // A negative time that rounds to zero gets no sign.
    std::string text = seconds < 0 && milliseconds > 0 ? "-" : "";
    if (const std::int64_t days = whole / 86'400; days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    if (const std::int64_t fraction = milliseconds % 1000; fraction > 0) text += fmt::format(".{:03}0000", fraction);
    return text;
}

void QwynChest::SetTimeSecondOpening(float seconds) {
    timeSecondOpening = seconds;
    if (currentUiElement) currentUiElement->SetTimer(seconds > 0 ? DateType(seconds) : "Open");
}

void QwynChest::Use() {
    if (!IsOutTime()) return QwynLog::Log(Name(), "Dont out Time");
    QwynLog::Log(Name(), "Use items");
    if (currentUiElement) Destroy(currentUiElement->Object());
}

void QwynChestUI::Describe(Fields<QwynChestUI>& fields) {
    fields.Add("icons", &QwynChestUI::icons);
    fields.Add("timer", &QwynChestUI::timer);
    fields.Operation("Click", &QwynChestUI::Click);
}

void QwynChestUI::InitUI(QwynChest& chest) {
    icons->SetSprite(chest.icons);
    currentChest = chest;
}

void QwynChestUI::SetTimer(std::string_view text) { timer->SetText(text); }

QwynOpeningChests::QwynOpeningChests(Ref<Transform> content, Ref<Template> prefab)
    : _content(content), _prefab(prefab) {
    Tick(_chests);
}

void QwynOpeningChests::AddElement(const QwynChest& chest) {
    QwynChestUI& cell = CreateElement();
    // Adding the same chest twice gives two independent countdowns.
    QwynChest& copy = CopyAsset(chest);
    cell.InitUI(copy);
    copy.SetTargetUI(cell);
    _chests->push_back(copy);
}

QwynChestUI& QwynOpeningChests::CreateElement() const {
    return _prefab->Instantiate(_content->Object()).Require<QwynChestUI>();
}

void QwynOpeningChests::RemoveElement(const QwynChest& chest) {
    // Compares addresses, so the chest passed must be the listed copy, such as a cell's
    // currentChest; the original matches nothing.
    std::erase_if(*_chests, [&chest](const Ref<QwynChest>& entry) { return entry.Get() == &chest; });
}

// The coroutine holds its own share of the list and not the owner object, so the list outlives
// that object.
Task QwynOpeningChests::Tick(std::shared_ptr<const Chests> chests) {
    while (true) {
        // Nothing called from this loop may add or remove chests, as that would invalidate its
        // iterators.
        for (const Ref<QwynChest>& chest : *chests) chest->Update();
        co_await Seconds(1);
    }
}

}  // namespace Qwyn
