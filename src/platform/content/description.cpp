/*
 * Reads, checks and copies the fields that a `Description` lists, reaching each value through the
 * field's `locate` and its type-erased `ValueType`. `ReadField` handles one written value: it
 * bounds the raw Json, has the codec read it, then tests the result. `CheckRecord` looks at the
 * whole owner and belongs after its fields are read. Codecs of object references come back to
 * `ReadScope::Resolve` to turn a path into an object.
 */
#include "platform/content/description.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "platform/content/asset_loader.h"
#include "platform/runtime/scene_object.h"

namespace Qwyn {
namespace {

/// Breadth first, so that the nearest of several wins.
SceneObject* FindAtOrBelow(SceneObject& top, std::string_view name) {
    // The queue grows while it is walked, so it is indexed: `push_back` may move its storage and
    // would invalidate iterators.
    std::vector<SceneObject*> queue{&top};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->Name() == name) return queue[i];
        for (const auto& child : queue[i]->Children()) queue.push_back(child.get());
    }
    return nullptr;
}

// Each step up searches the whole subtree of that ancestor, so a match deep below the parent wins
// over one directly below the grandparent.
SceneObject* FindNearest(SceneObject& owner, SceneObject& root, std::string_view name) {
    for (SceneObject* top = &owner; top; top = top->Parent().Get()) {
        if (SceneObject* found = FindAtOrBelow(*top, name)) return found;
    }
    return FindAtOrBelow(root, name);  // The top level of a scene has no parent to climb to.
}

void CheckOrdered(const Json& json) {
    if (!json.Is(Json::Kind::List) || json.AsList().size() != 2) return;  // Its reader tells what is wrong.
    const Json& from = json.AsList()[0];
    const Json& to = json.AsList()[1];
    // Equal ends pass: [3, 3] is fine, [5, 2] fails.
    if (from.Is(Json::Kind::Number) && to.Is(Json::Kind::Number) && from.AsNumber() > to.AsNumber()) {
        json.Fail("expected [from, to] with from no greater than to");
    }
}

/// Fails at the null entry of a list, or else at the null itself.
void CheckNull(const Json& json) {
    if (json.Is(Json::Kind::List)) {
        for (const Json& item : json.AsList()) CheckNull(item);
    } else if (json.Is(Json::Kind::Null)) {
        json.Fail("expected a value other than null");
    }
}

}  // namespace

// The byte size is compared first because a text has no more characters than bytes, so only a text
// with too many bytes is counted. With a limit of 512, 300 characters of two bytes each are 600
// bytes and still pass. The range test is negated so that a NaN, which compares false with
// everything, would fail too.
void CheckBounds(const Json& json, std::size_t longest, std::pair<double, double> range, bool entersRecords) {
    if (json.Is(Json::Kind::Number) && !(json.AsNumber() >= range.first && json.AsNumber() <= range.second)) {
        json.Fail(fmt::format("expected a number from {} to {}", range.first, range.second));
    } else if (json.Is(Json::Kind::Text) && json.AsText().size() > longest && CharacterCount(json.AsText()) > longest) {
        json.Fail(fmt::format("expected a text of at most {} characters, not {}", longest, Quoted(json.AsText())));
    } else if (json.Is(Json::Kind::List)) {
        for (const Json& item : json.AsList()) CheckBounds(item, longest, range, entersRecords);
    } else if (json.Is(Json::Kind::Record) && entersRecords) {
        for (const Json& member : json.AsRecord()) {
            // Keys are held to the length of a name, whatever `longest` allows for the texts below
            // them.
            if (CharacterCount(member.Key()) > kLongestName) {
                member.Fail(fmt::format("expected a key of at most {} characters", kLongestName));
            }
            CheckBounds(member, longest, range, entersRecords);
        }
    }
}

SceneObject& ReadScope::Resolve(const Json& path) const {
    std::string_view rest = path.AsText();
    if (!root) path.Fail("an asset cannot refer to an object");
    if (rest.empty()) path.Fail("expected the path of an object, or null");

    // A path that starts with a dot keeps the owner as its start and goes on whole.
    SceneObject* object = owner;
    if (!rest.starts_with('.')) {
        const std::string_view first = rest.substr(0, rest.find('/'));
        // "Canvas/Label" leaves "Label" to follow from the nearest Canvas; "/Track/Finish" has an
        // empty first part and leaves "Track/Finish" to follow from the root. For "Canvas" alone,
        // `min` stops at 6, since removing 7 characters from 6 is undefined.
        rest.remove_prefix(std::min(first.size() + 1, rest.size()));
        object = first.empty() ? root : FindNearest(*owner, *root, first);
    }
    // An object at the top level of a scene has no parent, so the step up is made here: "../Label"
    // becomes "Label" from the root. The root itself is excluded, so that this step cannot lead
    // above it.
    if (object && rest.starts_with("../") && !object->Parent() && object != root) {
        rest.remove_prefix(3);
        object = root;
    }
    if (object) object = object->FindPath(rest).Get();
    if (!object) path.Fail(fmt::format("there is no object {}", Quoted(path.AsText())));
    return *object;
}

// The result points into `fields`, so it holds only while that list is unchanged.
const Field& Description::FindField(std::string_view fieldName, const Json& place) const {
    const auto field = std::ranges::find(fields, fieldName, &Field::name);
    if (field != fields.end()) return *field;
    std::vector<std::string_view> known;
    for (const Field& each : fields) known.push_back(each.name);
    place.Fail(fmt::format("{} has no field {}; it has [{}]", name, Quoted(fieldName), fmt::join(known, ", ")));
}

void Description::ReadField(void* owner, std::string_view fieldName, const Json& value, const ReadScope& scope) const {
    const Field& field = FindField(fieldName, value);
    // Where a description reads the records, they are skipped here, since their own fields bring
    // their own bounds.
    CheckBounds(value, field.longest, field.range, !field.valueType->hasDescribedRecords);
    if (field.isOrdered) CheckOrdered(value);
    // The needs are replaced even when this field has none; otherwise those of an enclosing field
    // would apply to templates named inside its records.
    ReadScope inner = scope;
    inner.needs = field.needs;
    if (field.isRequired && value.Is(Json::Kind::Null)) value.Fail("expected a value other than null");
    void* const located = field.locate(owner);
    field.valueType->read(located, value, inner);
    // The codec has already failed for a reference that is written but finds nothing, so what is
    // left to find is a null, alone or in a list.
    if (field.MustPoint() && field.valueType->lacksTarget(located)) CheckNull(value);
    if (field.isNotEmpty && field.valueType->isEmpty && field.valueType->isEmpty(located)) {
        value.Fail("expected at least one");
    }
    if (field.check) field.check(value);
    if (field.problemOnceRead) {
        // The check runs later and holds the owner and the field's function by address, so neither
        // may move or go before the batch is read.
        AssetLoader::CheckWhenRead([&problem = field.problemOnceRead, owner, place = value.Place()] {
            if (const std::string told = problem(owner); !told.empty()) place.Fail(told);
        });
    }
}

void Description::CheckWritten(const Json& place, const std::function<bool(std::string_view field)>& isWritten) const {
    for (const Field& field : fields) {
        if (field.isRequired && !isWritten(field.name)) {
            place.Fail(fmt::format("expected the field \"{}\"", field.name));
        }
    }
}

// This also catches a reference that content left out, which `ReadField` never sees. Each index
// must belong to a field whose type has `lacksTarget`, as it is called without a test.
void Description::CheckReferences(const void* owner, const Json& place) const {
    for (const std::size_t index : references) {
        const Field& field = fields[index];
        if (field.valueType->lacksTarget(field.locate(const_cast<void*>(owner)))) {
            place.Fail(fmt::format("expected the field \"{}\"", field.name));
        }
    }
}

void Description::CheckOrder(const void* owner, std::string_view field, const Json& place) const {
    // The name is looked up without a test and the value is read as a float, so `inOrder` may name
    // only existing float fields.
    const auto valueOf = [this, owner](std::string_view name) {
        return *static_cast<const float*>(
            std::ranges::find(fields, name, &Field::name)->locate(const_cast<void*>(owner)));
    };
    for (const auto& [low, high] : inOrder) {
        if (field != low && field != high) continue;
        const float lowValue = valueOf(low), highValue = valueOf(high);
        if (lowValue <= highValue) continue;
        // With low at 5 and high at 3, an error at low says at most 3, and one at high says at
        // least 5.
        place.Fail(field == low ? fmt::format("expected at most {}, which is {}", high, highValue)
                                : fmt::format("expected at least {}, which is {}", low, lowValue));
    }
}

void Description::CheckRecord(const void* owner, const Json& json) const {
    CheckWritten(json, [&json](std::string_view field) { return json.Find(field) != nullptr; });
    CheckReferences(owner, json);
    if (inOrder.empty()) return;
    // Only written members are tried, so the error stands at the first one that belongs to a
    // backward pair.
    for (const Json& member : json.AsRecord()) CheckOrder(owner, member.Key(), member);
}

// `copies` must already hold the copied objects: a reference to one that is not in it yet keeps
// pointing to the original.
void Description::Copy(const void* from, void* to, const CopyMap& copies) const {
    for (const Field& field : fields) {
        field.valueType->copy(field.locate(const_cast<void*>(from)), field.locate(to), copies);
    }
}

// Unlike `FindField`, an unknown name gives null, and the caller has to test for it. The pointer
// leads into `operations`.
const BindableOperation* Description::FindOperation(std::string_view operation) const {
    const auto found = std::ranges::find(operations, operation, &BindableOperation::name);
    return found == operations.end() ? nullptr : &*found;
}

}  // namespace Qwyn
