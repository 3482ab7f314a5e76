#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/json.h"
#include "platform/runtime/ref.h"

namespace Qwyn {

class SceneObject;

/// What content may write where its field gives no bound of its own, from what the value is.
///
/// A name: of an object, a tag or a key, in characters, as long as a file's name may be.
inline constexpr std::size_t kLongestName = 255;
/// Any other text: a name, or the path of an asset or an object, which is a few names.
inline constexpr std::size_t kLongestText = 512;
/// A label that the screen shows: a screen full of small text, 50 characters a line by 20 lines.
inline constexpr std::size_t kLongestLabel = 1'000;
/// A position, offset or size, in units, and any number of a field that tells no other kind: ten times the longest
/// track, as far as a camera sees, and where a float still tells apart points 1/128 unit apart.
inline constexpr double kFarthest = 100'000;
/// A whole number, which counts: five times the objects that one load may make.
inline constexpr double kMostCount = 1'000'000;
/// A time, in seconds: an hour.
inline constexpr double kLongestTime = 3'600;

/// Fails at the first text in `json` of more than `longest` characters, or number outside `range`, in its lists and,
/// unless `entersRecords` is false, in its records: their keys are names.
void CheckBounds(const Json& json, std::size_t longest, std::pair<double, double> range = {-kFarthest, kFarthest},
                 bool entersRecords = true);

/// Something that code asks of an object: of the root of a template that it copies, or of the object of a component.
struct Need {
    /// Follows "that" in an error, as in "holds a Text" or "holds a Text in its first child".
    std::string what;
    bool (*isMet)(const SceneObject& object);
};

/// The flags and triggers that a component's code sets by name on an animator.
struct AnimatorNames {
    std::vector<std::string_view> flags;
    std::vector<std::string_view> triggers;
};

/// Where a value is being read.
struct ReadScope {
    /// Finds the object that a reference names, or fails at the reference:
    /// - "/Track/Finish" starts at the root of the file: the template's own object, or a scene's top level;
    /// - "." is the owner, and "./Blade" and "../Label" start there;
    /// - "Canvas" and "Canvas/Label" start at the nearest object of that name: the owner or one below it, else the
    ///   same from its parent, and so on.
    SceneObject& Resolve(const Json& path) const;

    SceneObject* root = nullptr;   ///< Null in an asset, which cannot refer to objects.
    SceneObject* owner = nullptr;  ///< The object whose component is being read.
    std::span<const Need> needs;   ///< Of the field being read, for each template that it names.
};

/// Leads from each original to its copy while a template is instantiated.
class CopyMap {
public:
    void Add(const EngineObject& original, EngineObject& copy) { _copies.emplace(&original, &copy); }

    /// What was not copied, an asset for example, stays as it is.
    template <class T>
    Ref<T> Repoint(const Ref<T>& reference) const {
        const auto copy = _copies.find(reference.Get());
        return copy == _copies.end() ? reference : Ref<T>(static_cast<T*>(copy->second));
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> _copies;
};

/// How values of one type are read and copied, with the type erased.
struct ValueType {
    const std::type_info& type;
    void (*read)(void* value, const Json& json, const ReadScope& scope);
    void (*copy)(const void* from, void* to, const CopyMap& copies);
    /// Of a reference, or a list of them: whether it, or one of the entries, points to nothing. Null for other values.
    bool (*lacksTarget)(const void* value);
    /// Of a list or a text: whether it holds nothing. Null for other values.
    bool (*isEmpty)(const void* value);
    /// Of the numbers that content writes for such a value where its field gives none.
    std::pair<double, double> range;
    /// Whether a description reads the records that content writes for such a value, and bounds what they hold.
    bool hasDescribedRecords;
};

/// One designer-set field.
///
/// Every text and number that content writes in it is bounded: by the field's own `Range` and `Longest`, or else by
/// those of what it is. A reference, and each entry of a list of them, must point to something once its file is read,
/// since code uses it without asking, unless the field is `Optional`. Other values may be left out unless the field is
/// `Required`.
struct Field {
    /// Refuses content that leaves this field out or sets it to null.
    Field& Required() {
        isRequired = true;
        return *this;
    }
    /// Lets a reference, or entries of a list of them, point to nothing: for code that asks first.
    Field& Optional() {
        isOptional = true;
        return *this;
    }
    /// Refuses an empty list or text where content writes it.
    Field& NotEmpty() {
        isNotEmpty = true;
        return *this;
    }
    /// Refuses a number in content that lies outside these bounds, in place of those of the value's kind.
    Field& Range(double min, double max) {
        range = {min, max};
        return *this;
    }
    /// Refuses a text in content of more characters, in place of `kLongestText`.
    Field& Longest(std::size_t characters) {
        longest = characters;
        return *this;
    }
    /// Refuses a pair [from, to] that content writes with `from` above `to`.
    Field& Ordered() {
        isOrdered = true;
        return *this;
    }
    /// Refuses a template in content whose root does not meet these, so that its copies need no check.
    Field& NeedsOnRoot(std::initializer_list<Need> added) {
        needs.insert(needs.end(), added);
        return *this;
    }

    /// Refuses content that `check` fails at, once the value is read.
    Field& Check(void (*added)(const Json& value)) {
        check = added;
        return *this;
    }

    /// A reference that content must make point to something.
    bool MustPoint() const { return valueType->lacksTarget && !isOptional; }

    std::string_view name;
    const ValueType* valueType = nullptr;
    std::function<void*(void* owner)> locate;
    std::pair<double, double> range;
    std::vector<Need> needs;
    std::size_t longest = kLongestText;
    void (*check)(const Json& value) = nullptr;
    /// Asked once every file that is read along with the value is read: what is wrong with the value, as its owner
    /// stands then, or nothing. The error stands where content wrote the value.
    std::function<std::string(const void* owner)> problemOnceRead;
    bool isRequired = false;
    bool isOptional = false;
    bool isNotEmpty = false;
    bool isOrdered = false;
};

/// One member function that content can bind to an event.
struct BindableOperation {
    std::string_view name;
    const ValueType* argumentType = nullptr;  ///< Null when it takes none.
    std::shared_ptr<void> (*makeArgument)() = nullptr;
    std::function<void(void* owner, const void* argument)> call;
    /// As `Field::problemOnceRead`, of an argument that content writes.
    std::function<std::string(const void* owner, const void* argument)> problemOnceRead;
};

/// All that a class told `Describe`. Each `owner` points to an object of exactly that class.
struct Description {
    /// The field of that name, or else a failure at `place` that lists those there are.
    const Field& FindField(std::string_view fieldName, const Json& place) const;
    void ReadField(void* owner, std::string_view fieldName, const Json& value, const ReadScope& scope) const;
    /// Fails at `place`, the entry that wrote the owner, for a `Required` field that `isWritten` denies.
    void CheckWritten(const Json& place, const std::function<bool(std::string_view field)>& isWritten) const;
    /// Fails at `place` for a reference that points to nothing.
    void CheckReferences(const void* owner, const Json& place) const;
    /// Fails at `place`, where content wrote `field`, when that leaves a pair of `inOrder` backwards.
    void CheckOrder(const void* owner, std::string_view field, const Json& place) const;
    /// All three checks, for a record or an asset that `json` holds whole.
    void CheckRecord(const void* owner, const Json& json) const;
    void Copy(const void* from, void* to, const CopyMap& copies) const;
    const BindableOperation* FindOperation(std::string_view operation) const;

    std::string name;
    std::vector<Field> fields;
    std::vector<std::size_t> references;  ///< The indices of the fields that must point to something.
    std::vector<BindableOperation> operations;
    std::vector<Need> companions;  ///< What the object of a component must also hold.
    std::vector<Need> sceneNeeds;  ///< What some object of a scene file that holds the component must hold.
    /// What the component's object, or one above it, must hold in a scene file.
    std::vector<Need> aboveNeeds;
    std::string neededWithTag;  ///< Every object in content that bears this tag must hold one of this class.
    /// Number fields, the first of each pair never above the second.
    std::vector<std::pair<std::string_view, std::string_view>> inOrder;
    bool isOnePerScene = false;   ///< A scene file holds one of this class at most.
    AnimatorNames animatorNames;  ///< What the component's code sets on the animator of its object.
};

}  // namespace Qwyn
