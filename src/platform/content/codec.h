#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/description.h"
#include "platform/runtime/asset.h"
#include "platform/runtime/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/enum_names.h"
#include "platform/runtime/math.h"

namespace Qwyn {

/// How a field of type `T` is read from content and copied with a template. Specialise it for a new kind of value.
template <class T>
struct Codec;

template <class Owner>
class Fields;

template <class T>
concept Described = requires(Fields<T>& fields) { T::Describe(fields); };

/// The bounds of the numbers of a `T` whose field gives none: a whole number counts, a colour's channels are fractions,
/// and every other number is a position, an offset or a size.
template <class T>
inline constexpr std::pair<double, double> kDefaultRange{-kFarthest, kFarthest};
template <>
inline constexpr std::pair<double, double> kDefaultRange<std::int32_t>{0, kMostCount};
template <>
inline constexpr std::pair<double, double> kDefaultRange<Color>{0, 1};
template <class T>
inline constexpr std::pair<double, double> kDefaultRange<std::vector<T>> = kDefaultRange<T>;
template <class T>
inline constexpr std::pair<double, double> kDefaultRange<std::optional<T>> = kDefaultRange<T>;

/// Whether a description reads the records that content writes for a `T`: those of a record class, or of an asset.
template <class T>
inline constexpr bool kHasDescribedRecords = Described<T>;
template <class T>
inline constexpr bool kHasDescribedRecords<Ref<T>> = std::is_base_of_v<Asset, T>;
template <class T>
inline constexpr bool kHasDescribedRecords<std::vector<T>> = kHasDescribedRecords<T>;
template <class T>
inline constexpr bool kHasDescribedRecords<std::optional<T>> = kHasDescribedRecords<T>;

/// A reference, or a list of them: what content must make point to something unless its field is `Optional`.
template <class T>
inline constexpr bool kIsReference = false;
template <class T>
inline constexpr bool kIsReference<Ref<T>> = true;
template <class T>
inline constexpr bool kIsReference<std::vector<Ref<T>>> = true;

/// Of a reference, or a list of them: whether it, or one of the entries, points to nothing.
template <class T>
bool LacksTarget(const T& value) {
    if constexpr (requires { typename T::value_type; }) {
        return std::ranges::any_of(value, [](const auto& item) { return !item; });
    } else {
        return !value;
    }
}

template <class T>
inline const ValueType kValueType{
    typeid(T),
    [](void* value, const Json& json, const ReadScope& scope) { Codec<T>::Read(*static_cast<T*>(value), json, scope); },
    [](const void* from, void* to, const CopyMap& copies) {
        Codec<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), copies);
    },
    [] {
        if constexpr (kIsReference<T>) {
            return [](const void* value) { return LacksTarget(*static_cast<const T*>(value)); };
        } else {
            return static_cast<bool (*)(const void*)>(nullptr);
        }
    }(),
    [] {
        if constexpr (requires(const T& value) { value.empty(); }) {
            return [](const void* value) { return static_cast<const T*>(value)->empty(); };
        } else {
            return static_cast<bool (*)(const void*)>(nullptr);
        }
    }(),
    kDefaultRange<T>,
    kHasDescribedRecords<T>};

/// Base of the codec of a value that holds no reference to an object.
template <class T>
struct CopiedAsItIs {
    static void Copy(const T& from, T& to, const CopyMap&) { to = from; }
};

namespace Detail {

void ReadPlain(bool& value, const Json& json);
void ReadPlain(std::int32_t& value, const Json& json);
void ReadPlain(float& value, const Json& json);
void ReadPlain(std::string& value, const Json& json);
/// A vector is a list of numbers, or one number for all its axes.
void ReadPlain(Vec2& value, const Json& json);
void ReadPlain(Vec3& value, const Json& json);
void ReadPlain(Vec4& value, const Json& json);
/// A colour is HTML colour text, or a list of four numbers.
void ReadPlain(Color& value, const Json& json);

std::int64_t ReadEnum(const Json& json, std::span<const EnumMember> members);
/// `json` is the name of a file, or a record that holds the asset itself.
Asset& ReadAsset(const Json& json, std::string_view folder, const std::type_info& expected);
/// Fails at `json` once the batch is read if the asset is a template whose root misses one of the needs.
void CheckNeeds(const Asset& asset, const Json& json, std::span<const Need> needs);
[[noreturn]] void FailWrongTarget(const Json& json, const std::type_info& expected);
/// For an asset that `json` names and that is not of the class expected.
[[noreturn]] void FailWrongAsset(const Asset& asset, const Json& json, const std::type_info& expected);

}  // namespace Detail

template <class T>
    requires requires(T& value, const Json& json) { Detail::ReadPlain(value, json); }
struct Codec<T> : CopiedAsItIs<T> {
    static void Read(T& value, const Json& json, const ReadScope&) { Detail::ReadPlain(value, json); }
};

/// An enumeration is the name of a member.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> : CopiedAsItIs<T> {
    static void Read(T& value, const Json& json, const ReadScope&) {
        value = static_cast<T>(Detail::ReadEnum(json, kEnumMembers<T>));
    }
};

/// A reference is null, an asset, or the path of an object, which also stands for its transform and its components.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const Json& json, const ReadScope& scope) {
        value = nullptr;
        if (json.Is(Json::Kind::Null)) return;
        if constexpr (std::is_base_of_v<Asset, T>) {
            Asset& asset = Detail::ReadAsset(json, T::kFolder, typeid(T));
            value = dynamic_cast<T*>(&asset);
            if (!value) Detail::FailWrongAsset(asset, json, typeid(T));
            if (!scope.needs.empty()) Detail::CheckNeeds(*value, json, scope.needs);
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            value = scope.Resolve(json);
        } else if constexpr (std::is_same_v<T, Transform>) {
            value = scope.Resolve(json).Pose();
        } else {
            value = scope.Resolve(json).Get<T>();
        }
        if (!value) Detail::FailWrongTarget(json, typeid(T));
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyMap& copies) {
        to = std::is_base_of_v<Asset, T> ? from : copies.Repoint(from);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Json& json, const ReadScope& scope) {
        const std::span<const Json> items = json.AsList();
        list = std::vector<T>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) Codec<T>::Read(list[i], items[i], scope);
    }

    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& copies) {
        to = std::vector<T>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], copies);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Json& json, const ReadScope& scope) {
        if (json.Is(Json::Kind::Null)) return value.reset();
        Codec<T>::Read(value ? *value : value.emplace(T()), json, scope);
    }

    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CopyMap& copies) {
        if (!from) return to.reset();
        Codec<T>::Copy(*from, to.emplace(T()), copies);
    }
};

/// A map from texts is a record with keys of the designer's choice.
template <class T, class Less>
struct Codec<std::map<std::string, T, Less>> {
    using Map = std::map<std::string, T, Less>;

    static void Read(Map& map, const Json& json, const ReadScope& scope) {
        map.clear();
        for (const Json& member : json.AsRecord()) Codec<T>::Read(map[member.Key()], member, scope);
    }

    static void Copy(const Map& from, Map& to, const CopyMap& copies) {
        to.clear();
        for (const auto& [key, value] : from) Codec<T>::Copy(value, to[key], copies);
    }
};

}  // namespace Qwyn
