#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/event.h"

namespace Qwyn {

/// Values that can be changed without a release: the members of "remote-config.json" in the data folder, which is
/// read on first use. A malformed file is one error in the log and holds no values.
///
/// A missing key, or a value of another type, reads as the fallback.
class RemoteConfig {
public:
    enum class Origin : std::int32_t {
        Default,  ///< There are no values.
        Cached,   ///< The values are those known before.
        Remote,   ///< The values have changed.
    };

    static bool GetBool(std::string_view key, bool fallback);
    static float GetFloat(std::string_view key, float fallback);
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback);
    static std::int64_t GetLong(std::string_view key, std::int64_t fallback);
    static std::string GetString(std::string_view key, std::string_view fallback);
    /// A value of any type, as JSON text.
    static std::string GetJson(std::string_view key, std::string_view fallback);
    static bool HasKey(std::string_view key);
    static std::vector<std::string> GetKeys();
    /// All values, as JSON text.
    static std::string Dump();

    /// Reads the file again; its values count from `FetchCompleted` on, in the next frame. When the file cannot be read
    /// this throws, and the values stay as they are. The attributes would let a server choose values; a file cannot.
    template <class UserAttributes, class AppAttributes>
    static void FetchConfigs(const UserAttributes&, const AppAttributes&) {
        Fetch();
    }

    static inline Event<Origin> FetchCompleted;

private:
    static void Fetch();
};

}  // namespace Qwyn
