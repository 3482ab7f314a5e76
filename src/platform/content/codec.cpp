/*
 * Reads single Json values into numbers, texts, vectors, colours, enumeration values and assets
 * for the `Codec` templates, and words the error when a value does not fit. A reader either fills
 * its value or fails at the Json that is at fault, and `Fail` does not come back. For a reference,
 * `ReadAsset` finds the asset, the codec casts it, and then either `FailWrongAsset` or
 * `CheckNeeds` follows.
 */
#include "platform/content/codec.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <utility>

#include "platform/content/asset_loader.h"
#include "platform/content/template.h"
#include "platform/runtime/type_name.h"

namespace Qwyn::Detail {
namespace {

// For a `Vec3`, 2 gives (2, 2, 2), [1, 2, 3] is taken axis by axis, and [1, 2] fails. The length
// is checked before the loop, which indexes the list without a check.
template <class Vector>
void ReadVector(Vector& vector, const Json& json) {
    const bool isUniform = json.Is(Json::Kind::Number);
    if (!isUniform && (!json.Is(Json::Kind::List) || std::ssize(json.AsList()) != Vector::length())) {
        json.Fail(fmt::format("expected a list of {} numbers", Vector::length()));
    }
    // Going through `ReadPlain` applies the limit of a single number to each axis, and an error
    // stands at the entry itself.
    for (int axis = 0; axis < Vector::length(); ++axis) ReadPlain(vector[axis], isUniform ? json : json.AsList()[axis]);
}

/// How an error names the asset or object that `json` refers to.
std::string Target(const Json& json) { return json.Is(Json::Kind::Text) ? Quoted(json.AsText()) : "this record"; }

}  // namespace

void ReadPlain(bool& value, const Json& json) { value = json.AsFlag(); }

void ReadPlain(std::int32_t& value, const Json& json) {
    // Checked before the cast, which would wrap: 2147483648 would become -2147483648.
    if (!std::in_range<std::int32_t>(json.AsInteger())) json.Fail("expected a whole number that fits 32 bits");
    value = static_cast<std::int32_t>(json.AsInteger());
}

void ReadPlain(float& value, const Json& json) {
    // Far below the limit of the type, so that products and squares of what content gives stay finite.
    constexpr double kLargest = 1e9;
    // Exactly 1e9 passes. Its square is 1e18, while a float reaches about 3.4e38.
    if (std::abs(json.AsNumber()) > kLargest) json.Fail("expected a number of at most a billion");
    value = static_cast<float>(json.AsNumber());
}

void ReadPlain(std::string& value, const Json& json) { value = json.AsText(); }

void ReadPlain(Vec2& value, const Json& json) { ReadVector(value, json); }

void ReadPlain(Vec3& value, const Json& json) { ReadVector(value, json); }

void ReadPlain(Vec4& value, const Json& json) { ReadVector(value, json); }

void ReadPlain(Color& value, const Json& json) {
    // Only a list goes to `ReadVector`, so one number for all channels, which a `Vec4` accepts, is
    // refused for a colour.
    if (json.Is(Json::Kind::List)) {
        Vec4 channels;
        ReadVector(channels, json);
        value = {channels.r, channels.g, channels.b, channels.a};
        return;
    }
    const std::optional<Color> color = json.Is(Json::Kind::Text) ? Color::FromHtml(json.AsText()) : std::nullopt;
    if (!color) json.Fail("expected a colour such as \"#FF9F1C\"");
    value = *color;
}

// The match is exact, including case. Names are gathered during the search so that a failure can
// list every member.
std::int64_t ReadEnum(const Json& json, std::span<const EnumMember> members) {
    std::vector<std::string_view> names;
    for (const EnumMember& member : members) {
        if (json.Is(Json::Kind::Text) && json.AsText() == member.name) return member.value;
        names.push_back(member.name);
    }
    json.Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
}

// The class of a named asset is not checked here: `expected` only words the error then, and the
// caller must cast the result.
Asset& ReadAsset(const Json& json, std::string_view folder, const std::type_info& expected) {
    if (json.Is(Json::Kind::Record)) return AssetLoader::LoadInline(json, expected);
    const Ref<Asset> asset = AssetLoader::Load(json.AsText(), folder);
    if (!asset) {
        const std::string file = fmt::format("{}/{}", folder, json.AsText());
        json.FailForMissing(
            fmt::format("there is no {} {}: {} is missing", ShortTypeName(expected), Quoted(json.AsText()), file),
            file);
    }
    return *asset;
}

// An asset that is no template passes at once. The deferred check holds `needs` as a view and the
// asset as a bare pointer, so both must outlive the reading of the batch; the place and the name
// for errors are taken now.
void CheckNeeds(const Asset& asset, const Json& json, std::span<const Need> needs) {
    const auto* objects = dynamic_cast<const Template*>(&asset);
    if (!objects) return;
    // A template of the batch may be read after the field that names it.
    AssetLoader::CheckWhenRead([objects, needs, place = json.Place(), target = Target(json)] {
        const SceneObject* root = objects->Original();
        if (!root) return;
        for (const Need& need : needs) {
            if (need.isMet(*root)) continue;
            // The fault is the template's own when it has a file: a level without its Level, not the level list.
            if (const Json* file = objects->FilePlace()) {
                file->Fail(
                    fmt::format("expected a root that {}, as {}: {} needs", need.what, place.Where(), place.Key()));
            }
            place.Fail(fmt::format("expected a template whose root {}, and {} does not", need.what, target));
        }
    });
}

void FailWrongAsset(const Asset& asset, const Json& json, const std::type_info& expected) {
    // The class of an asset that has a file of its own is that file's mistake.
    if (json.Is(Json::Kind::Text)) {
        // An asset written inline, or one without a known type entry, falls through to the error
        // at the reference.
        if (const std::optional<Json> type = AssetLoader::TypePlace(asset)) {
            type->Fail(
                fmt::format("expected a {}, as {}: {} needs", ShortTypeName(expected), json.Where(), json.Key()));
        }
    }
    FailWrongTarget(json, expected);
}

void FailWrongTarget(const Json& json, const std::type_info& expected) {
    json.Fail(fmt::format("expected a {}, and {} is or has none", ShortTypeName(expected), Target(json)));
}

}  // namespace Qwyn::Detail
