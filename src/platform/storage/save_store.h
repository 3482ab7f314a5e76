#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/date_time.h"

namespace Qwyn {

/// The player's progress: values by key, in "save.db" in the data folder, which is made on first use.
///
/// A write survives a kill of the process as soon as it returns. Nothing here fails: when the file cannot be used, the
/// log gets one warning and the values live in memory; a write that the disk refused is made with a later one, and a
/// save that a full disk kept from opening gets them all once there is room. Only one copy of the game at a time writes
/// a folder's save. A missing value, or one of another type, reads as the fallback; one of another type also warns
/// once, naming the key and the file, before anything writes over it.
class SaveStore {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    /// An integer that counts something: a negative one reads as the fallback, and warns as one of another type does.
    static std::int32_t GetCount(std::string_view key, std::int32_t fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
    static std::string GetText(std::string_view key, std::string_view fallback = {});
    /// The stored moment: in local time when the fallback is, else in UTC.
    static DateTime GetDateTime(std::string_view key, const DateTime& fallback);

    static void SetInt(std::string_view key, std::int32_t value);
    /// Sets them in one write, so that no end of the process keeps some of them and loses the others.
    static void SetInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values);
    static void SetBool(std::string_view key, bool value);
    static void SetText(std::string_view key, std::string_view value);
    static void SetDateTime(std::string_view key, const DateTime& value);

    /// False while changes do not reach the file: another copy of the game or another program holds it, the disk
    /// refused the last write, the file was found replaced and is not made again yet, or it cannot be used. Opens the
    /// save on first use, as a read does.
    static bool IsSaving();
};

/// Small values that are not progress. They have keys of their own, and are kept as those of `SaveStore` are.
class Preferences {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static void SetInt(std::string_view key, std::int32_t value);
};

}  // namespace Qwyn
