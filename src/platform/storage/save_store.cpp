/*
 * Turns the calls of `SaveStore` and `Preferences` into reads and writes of `SaveFile::Current()`,
 * and keeps no state of its own. A key first gets the prefix of its family, so "level" as progress
 * is "progress/level" and as a preference "preferences/level", and the two never meet in the one
 * save. Reads give the caller's fallback when the save holds no fitting value.
 */
#include "platform/storage/save_store.h"

#include <fmt/format.h>

#include "platform/runtime/errors.h"
#include "platform/storage/save_file.h"

namespace Qwyn {
namespace {

std::string ProgressKey(std::string_view key) { return std::string(kProgressKeys).append(key); }

std::string PreferenceKey(std::string_view key) { return std::string("preferences/").append(key); }

// The type of the fallback is the type asked for, so a getter and its setter must agree on it.
template <class T>
T Read(const std::string& key, T fallback) {
    const T* value = SaveFile::Current().Find<T>(key);
    return value ? *value : fallback;
}

}  // namespace

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t fallback) { return Read(ProgressKey(key), fallback); }

// Does without `Read`, which would not tell a missing value from a negative one. A stored 0 is
// returned; a stored -3 is refused as "the number -3". The fallback itself is not checked.
std::int32_t SaveStore::GetCount(std::string_view key, std::int32_t fallback) {
    const std::string stored = ProgressKey(key);
    const std::int32_t* count = SaveFile::Current().Find<std::int32_t>(stored);
    if (!count) return fallback;
    if (*count >= 0) return *count;
    SaveFile::Current().Refuse(stored, fmt::format("the number {}", *count), "a count of 0 or more");
    return fallback;
}

bool SaveStore::GetBool(std::string_view key, bool fallback) { return Read(ProgressKey(key), fallback); }

std::string SaveStore::GetText(std::string_view key, std::string_view fallback) {
    // As a `std::string`, the type that `SetText` stores; a view would ask for another.
    return Read(ProgressKey(key), std::string(fallback));
}

DateTime SaveStore::GetDateTime(std::string_view key, const DateTime& fallback) {
    const TimeSpan* sinceEpoch = SaveFile::Current().Find<TimeSpan>(ProgressKey(key));
    if (!sinceEpoch) return fallback;
    // Covers both conversions, since a moment may be out of range in either.
    try {
        const DateTime moment = DateTime::FromEpoch(*sinceEpoch);
        return fallback.Kind() == DateTimeKind::Local ? moment.ToLocal() : moment;
    } catch (const ArgumentOutOfRange&) {
        SaveFile::Current().Refuse(ProgressKey(key), "a moment too far from the epoch", "a date-time");
        return fallback;
    }
}

void SaveStore::SetInt(std::string_view key, std::int32_t value) { SaveFile::Current().Set(ProgressKey(key), value); }

void SaveStore::SetInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    StoredValues progress;
    // Of a key given twice the last value counts: {"a", 1}, {"a", 2} stores 2.
    for (const auto& [key, value] : values) progress.insert_or_assign(ProgressKey(key), value);
    SaveFile::Current().Set(progress);
}

void SaveStore::SetBool(std::string_view key, bool value) { SaveFile::Current().Set(ProgressKey(key), value); }

void SaveStore::SetText(std::string_view key, std::string_view value) {
    SaveFile::Current().Set(ProgressKey(key), std::string(value));
}

// Stores only the span since the epoch, not the kind, which is why `GetDateTime` takes that from
// its fallback.
void SaveStore::SetDateTime(std::string_view key, const DateTime& value) {
    SaveFile::Current().Set(ProgressKey(key), value.SinceEpoch());
}

bool SaveStore::IsSaving() { return SaveFile::Current().IsSaving(); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) {
    return Read(PreferenceKey(key), fallback);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    SaveFile::Current().Set(PreferenceKey(key), value);
}

}  // namespace Qwyn
