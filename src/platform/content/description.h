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
#include <vector>

#include "platform/content/json.h"
#include "platform/runtime/ref.h"

namespace Qwyn {

class SceneObject;

/// Something that code asks of an object: of the root of a template that it copies, or of the object of a component.
struct Need {
    /// Follows "that" in an error, as in "holds a Text" or "holds a Text in its first child".
    std::string what;
    bool (*isMet)(const SceneObject& object);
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
    /// Null, zero, or a list of nothing or with a null entry: what a required field must not hold.
    bool (*isEmpty)(const void* value);
};

/// One designer-set field.
struct Field {
    /// Refuses a number in content that lies outside these bounds.
    void Range(double min, double max) { range = {min, max}; }
    /// Refuses content that leaves this field out, or sets it to null, zero, an empty list or one with a null entry.
    Field& Required() {
        isRequired = true;
        return *this;
    }
    /// Refuses a template in content whose root does not meet these, so that its copies need no check.
    Field& Needs(std::initializer_list<Need> added) {
        needs.insert(needs.end(), added);
        return *this;
    }

    std::string_view name;
    const ValueType* valueType = nullptr;
    std::function<void*(void* owner)> locate;
    std::optional<std::pair<double, double>> range;
    std::vector<Need> needs;
    bool isRequired = false;
};

/// One member function that content can bind to an event.
struct BindableOperation {
    std::string_view name;
    const ValueType* argumentType = nullptr;  ///< Null when it takes none.
    std::shared_ptr<void> (*makeArgument)() = nullptr;
    std::function<void(void* owner, const void* argument)> call;
};

/// All that a class told `Describe`. Each `owner` points to an object of exactly that class.
struct Description {
    void ReadField(void* owner, std::string_view fieldName, const Json& value, const ReadScope& scope) const;
    /// Fails at `place`, the entry of the owner, for a required field that it left empty.
    void CheckRequired(const void* owner, const Json& place) const;
    void Copy(const void* from, void* to, const CopyMap& copies) const;
    const BindableOperation* FindOperation(std::string_view operation) const;

    std::string name;
    std::vector<Field> fields;
    std::vector<BindableOperation> operations;
    std::vector<Need> companions;  ///< What the object of a component must also hold.
    std::string neededWithTag;     ///< Every object in content that bears this tag must hold one of this class.
};

}  // namespace Qwyn
