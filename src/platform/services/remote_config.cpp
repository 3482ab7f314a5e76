/*
 * Answers typed lookups from one JSON record that all the functions here share. The first access
 * through `Values` loads it; a fetch reads the file at once, but swaps the new record in a frame
 * later and then raises `FetchCompleted`.
 */
#include "platform/services/remote_config.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/content/json.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/task.h"
#include "platform/storage/small_file.h"

namespace Qwyn {
namespace {

constexpr const char* kFileName = "remote-config.json";
constexpr const char* kNoValues = "{}";
/// A configuration of a few dozen keys takes a few kilobytes; a file far larger than that is refused unread.
constexpr std::uintmax_t kMostBytes = 1 << 20;

// When there is no text, the result is an empty record and no error. Text whose top level is not a
// record, such as [1], fails.
Json ReadValues() {
    const std::optional<std::string> text = ReadSmallFile(Application::Info.dataFolder / kFileName, kMostBytes);
    Json values = Json::Parse(text.value_or(kNoValues), kFileName);
    if (!values.Is(Json::Kind::Record)) values.Fail("expected a record of keys and their values");
    return values;
}

Json& Values() {
    // Built once, so a bad file is logged once. An exception that left the lambda would leave the
    // static unset, and the next lookup would read the file again.
    static Json values = [] {
        try {
            return ReadValues();
        } catch (const FileTooLarge& refused) {
            EngineLog::Warning(fmt::format("Ignoring the remote configuration: {}", refused.what()));
            return Json::Parse(kNoValues, kFileName);
        } catch (const std::runtime_error& error) {
            EngineLog::Error(error.what());
            return Json::Parse(kNoValues, kFileName);
        }
    }();
    return values;
}

// The pointer leads into the shared record, so it must not be kept across a fetch, which replaces
// that record.
const Json* Find(std::string_view key, Json::Kind kind) {
    const Json* value = Values().Find(key);
    return value && value->Is(kind) ? value : nullptr;
}

Task CompleteFetch(Json fetched) {
    co_await NextFrame();
    // If nothing was looked up before the fetch, `Values` loads the file only here, and an
    // unchanged file then counts as cached.
    const bool hasChanged = fetched.Dump() != Values().Dump();
    Values() = std::move(fetched);

    using enum RemoteConfig::Origin;
    // Emptiness is tested first: going from one key to none raises `Default`, not `Remote`.
    RemoteConfig::FetchCompleted.Raise(Values().AsRecord().empty() ? Default : hasChanged ? Remote : Cached);
}

}  // namespace

bool RemoteConfig::GetBool(std::string_view key, bool fallback) {
    const Json* value = Find(key, Json::Kind::Flag);
    return value ? value->AsFlag() : fallback;
}

float RemoteConfig::GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key, Json::Kind::Number);
    // Converting a double beyond the range of float is undefined, so 1e39 gives the fallback.
    const bool fits = value && std::abs(value->AsNumber()) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(value->AsNumber()) : fallback;
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t fallback) {
    // The fallback passes through unchanged; 3000000000 fits 64 bits but not 32, and gives the
    // fallback too.
    const std::int64_t value = GetLong(key, fallback);
    return std::in_range<std::int32_t>(value) ? static_cast<std::int32_t>(value) : fallback;
}

std::int64_t RemoteConfig::GetLong(std::string_view key, std::int64_t fallback) {
    const Json* value = Find(key, Json::Kind::Number);
    return value && value->IsInteger() ? value->AsInteger() : fallback;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key, Json::Kind::Text);
    return value ? value->AsText() : std::string(fallback);
}

std::string RemoteConfig::GetJson(std::string_view key, std::string_view fallback) {
    const Json* value = Values().Find(key);
    return value ? value->Dump() : std::string(fallback);
}

bool RemoteConfig::HasKey(std::string_view key) { return Values().Find(key) != nullptr; }

std::vector<std::string> RemoteConfig::GetKeys() {
    std::vector<std::string> keys;
    for (const Json& member : Values().AsRecord()) keys.push_back(member.Key());
    return keys;
}

std::string RemoteConfig::Dump() { return Values().Dump(); }

// The read finishes before the coroutine starts, so its exception reaches the caller.
void RemoteConfig::Fetch() { CompleteFetch(ReadValues()); }

}  // namespace Qwyn
