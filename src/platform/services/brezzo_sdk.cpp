/*
 * Implements the publisher's analytics on this machine: events go to a journal, and three counts
 * live in the preferences, where they outlast the run. Session parameters are collected first and
 * written once by `Initialize`, which also starts the journal that counting depends on.
 */
#include "platform/services/brezzo_sdk.h"

#include "platform/runtime/math.h"
#include "platform/services/journal.h"
#include "platform/storage/save_store.h"

namespace Qwyn {
namespace {

// The counts are stored under these keys, so renaming one leaves the value that was saved under
// the old key behind.
constexpr std::string_view kLaunchCountKey = "brezzo.app_launch_count";
constexpr std::string_view kGameCountKey = "brezzo.game_count";
constexpr std::string_view kSuccessfulGameCountKey = "brezzo.successful_game_count";

class LocalBrezzo final : public BrezzoSdk {
public:
    /// They come before the start, so they are written with it.
    void AddSessionParameters(const SessionParameters& parameters) override {
        // Appends without looking for the key, so a key given twice is written twice. What is
        // added after `Initialize` does not reach its line.
        for (const auto& [key, value] : parameters) _sessionParameters.emplace_back(EnumName(key), OrNull(value));
    }

    void Initialize(const Config& /*config*/) override {
        _journal.Start();
        _journal.Record("Initialize", {{"sessionParameters", _sessionParameters}});
    }

    void TrackEvent(EventName name, const std::optional<SdkFields>& data) override {
        _journal.Record("TrackEvent", {{"name", NameOf(name)}, {"data", data}});
    }

    void TrackCustomEvent(const OptionalText& name, const std::optional<SdkFields>& customVariables) override {
        _journal.Record("TrackCustomEvent", {{"name", OrNull(name)}, {"variables", customVariables}});
    }

    void IncrementAppLaunchCount() override { Increment("IncrementAppLaunchCount", kLaunchCountKey); }
    // True only between the first counted launch and the second: it is still false at a count of
    // 0, so the launch must be counted before this is asked.
    bool IsFirstAppLaunch() const override { return Preferences::GetInt(kLaunchCountKey) == 1; }
    std::int32_t GameCount() const override { return Preferences::GetInt(kGameCountKey); }
    void IncrementGameCount() override { Increment("IncrementGameCount", kGameCountKey); }
    void IncrementSuccessfulGameCount() override { Increment("IncrementSuccessfulGameCount", kSuccessfulGameCountKey); }
    void UpdateLevel(const std::string& level) override { _journal.Record("UpdateLevel", {{"level", level}}); }
    /// No call of the interface raises the best score.
    float GameHighestScore() const override { return 0; }

private:
    void Increment(std::string_view call, std::string_view key) const {
        // Until the journal has started, neither the stored count nor the journal changes.
        if (!_journal.IsStarted()) return;
        // The saturating sum keeps a count that has reached the largest 32-bit value from
        // overflowing.
        const std::int32_t count = SaturatingAdd(Preferences::GetInt(key), 1);
        Preferences::SetInt(key, count);
        // Writes the count after the step: a stored 4 becomes 5, and the line says 5.
        _journal.Record(call, {{"count", count}});
    }

    Journal _journal{"publisher"};
    SdkFields _sessionParameters;
};

}  // namespace

std::unique_ptr<BrezzoSdk> MakeLocalBrezzo() { return std::make_unique<LocalBrezzo>(); }

}  // namespace Qwyn
