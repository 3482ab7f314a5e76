#pragma once

#include <cstdint>
#include <string>

namespace Qwyn {

/// Reports the third, seventh and fifteenth day after the install. Both times are UTC, in the culture-independent form.
class QwynRetentionDetector {
public:
    static inline std::string install_time;
    static inline std::string last_login_time;  ///< Of the last check that did not find the clock turned back.

    static void SubsystemRegistration();

    // A time that is still empty is stamped first.
    static const std::string& GetInstallTime();
    static const std::string& GetLastLoginTime();

    // These stamp the current time and save.
    static void ClearInstallTime();
    static void ClearLastLoginTime();

    /// Reports on the first check of a calendar day, if the full days since the install make a milestone. A stored time
    /// that cannot be read, or a failed dispatch, reaches the caller, and the check is not saved.
    static void TryLogRetention();

private:
    static void LoadLocal();
    static void SaveLocal();
};

/// Reports the fifth and the fifteenth rewarded video that is collected.
class QwynRewardVideo {
public:
    static inline std::int32_t reward_videos_collected = 0;

    static void SubsystemRegistration();

    /// Counts one video and saves. A failed dispatch reaches the caller and skips the save.
    static void TryLogRewardVideoCollect();

private:
    static void LoadLocal();
    static void SaveLocal();
};

}  // namespace Qwyn
