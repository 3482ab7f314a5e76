/*
 * Builds a tree of dormant objects from JSON entries, for a template or for a scene. Creating
 * objects and adding components happens at once, while field values are queued with pointers to
 * their place in the JSON. Finish then reads the queue, checks the whole tree and runs the
 * edit-mode hooks, so it has to come after the last entry was added. A reader serves one file, and
 * the JSON has to outlive it, because the queue and the error places point into it. Problems are
 * reported through Fail on the nearest JSON place that is known.
 */
#include "platform/content/tree_reader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/content/asset_loader.h"
#include "platform/content/types.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

// Bounds what one TreeReader makes, with the objects inside copied templates included.
constexpr std::int32_t kMostObjects = 20'000;
constexpr std::string_view kEntryKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "count",
                                           "step",  "each",       "exposes"};

// Decides how a key is treated in two places: an entry passes other keys on as short names of its
// template, and a template may not expose a field under one of these keys, since the short name
// could then not be reached.
bool IsEntryKey(std::string_view key) { return std::ranges::find(kEntryKeys, key) != std::end(kEntryKeys); }

/// Of an entry's own keys, which no field bounds: a name is a name, and a vector a position, a rotation or a scale. A
/// count is bounded by the objects that it makes.
template <class T>
T ReadValue(const Json& json) {
    if constexpr (!std::is_same_v<T, std::int32_t>) CheckBounds(json, kLongestName);
    T value{};
    Detail::ReadPlain(value, json);
    return value;
}

// A class that is known but cannot be added to an object is refused as well, so callers may use
// addTo without a test.
const ContentType& ComponentType(std::string_view name, const Json& place) {
    const ContentType* type = Types::Find(name);
    if (!type || !type->addTo) place.Fail(fmt::format("there is no component {}", Quoted(name)));
    return *type;
}

// Empty for an entry that extends nothing. The root entry of a template comes through here twice,
// once to copy the tree and once to inherit the short names.
Ref<Template> ExtendedTemplate(const Json& entry) {
    const Json* name = entry.Find("template");
    if (!name) return nullptr;
    CheckBounds(*name, kLongestText);
    return &AssetLoader::LoadTemplateNow(*name);
}

// The path starts at `root`, so the same exposed field can be resolved in the template's own tree
// and in each copy of it. The error is placed at `place`, the JSON member that led here.
Component& ExposedComponent(const Template::ExposedField& exposed, SceneObject& root, const Json& place) {
    const Ref<SceneObject> object = root.FindPath(exposed.object);
    if (!object) place.Fail(fmt::format("there is no object {} below the template's root", Quoted(exposed.object)));
    const Ref<Component> component = ComponentType(exposed.component, place).FindOn(*object);
    if (!component) place.Fail(fmt::format("\"{}\" has no {}", object->Name(), exposed.component));
    return *component;
}

/// A lone value counts as a list of one.
std::span<const Json> OneOrMore(const Json& json) {
    return json.Is(Json::Kind::List) ? json.AsList() : std::span(&json, 1);
}

/// The short names that a template's root entry gives to fields of `root`, and those of the template that it extends.
Template::ExposedFields ReadExposedFields(const Json& entry, SceneObject& root) {
    // Inherited short names stay valid without a change, because the tree at hand began as a copy
    // of the extended template and their paths start at the same root.
    const Ref<Template> extended = ExtendedTemplate(entry);
    Template::ExposedFields fields = extended ? extended->Exposed() : Template::ExposedFields();
    const Json* exposes = entry.Find("exposes");
    if (!exposes) return fields;
    CheckBounds(*exposes, kLongestText);

    for (const Json& member : exposes->AsRecord()) {
        const std::string& text = member.AsText();
        // Without a colon, rfind gives npos and adding 1 wraps to 0, so the component starts at
        // the first character and the object path stays empty. For "arm/blade:Saw.speed" the colon
        // is at 9, so `start` is 10 and `point` 13, which gives "arm/blade", "Saw" and "speed".
        // The last colon counts, so a path may itself hold colons or points.
        const std::size_t start = text.rfind(':') + 1;
        const std::size_t point = text.find('.', start);
        if (point == std::string::npos) member.Fail("expected \"Component.field\" or \"path:Component.field\"");
        if (IsEntryKey(member.Key())) member.Fail("this key has a meaning of its own in every entry");
        const Template::ExposedField exposed{text.substr(0, start > 0 ? start - 1 : 0),
                                             text.substr(start, point - start), text.substr(point + 1)};
        // Resolving the name now reports a wrong one in the template's own file, and not first
        // where the template is used. The result of FindField is not needed. "enabled" is left out
        // of that lookup because Assign handles it apart from the described fields.
        const Description& description = Types::Of(ExposedComponent(exposed, root, member)).describe();
        if (exposed.field != "enabled") description.FindField(exposed.field, member);
        // A name that the extended template exposes too is replaced by this one.
        fields[member.Key()] = exposed;
    }
    return fields;
}

/// Reads one file in two rounds: all objects and components first, then the fields, which may refer to any of them.
class TreeReader {
public:
    // An object that starts as a copy keeps the name from its template unless the entry gives
    // another; `defaultName` serves just for an entry without a template.
    std::unique_ptr<SceneObject> Create(const Json& entry, const std::string& defaultName) {
        const Ref<Template> extended = ExtendedTemplate(entry);
        auto object = extended ? extended->Copy() : std::make_unique<SceneObject>(defaultName);
        // A copy is charged for its whole tree: a template of 5 objects in a row of 10 costs 50.
        object->ForEachInTree([this, &entry](SceneObject&) { Spend(entry); });
        Change(*object, entry, extended);
        return object;
    }

    void AddChildren(SceneObject& parent, const Json& entries, const Json* defaults) {
        // Taken before the loop adds anything, so an entry can change a child that came with the
        // template's copy but not one that an earlier entry of this list added. Two new entries of
        // the same name therefore make two objects.
        const std::size_t inherited = parent.ChildCount();
        for (const Json& written : entries.AsList()) {
            const Json* entry = &written;
            if (defaults) entry = &Derive(written, [defaults](Json& json) { json.FillFrom(*defaults); });
            if (const Ref<SceneObject> child = InheritedChild(parent, inherited, *entry)) {
                // No template is passed on, so short names are not accepted here. They belong to
                // the entry that made the copy, and an inherited child is reached through its own
                // keys.
                Change(*child, *entry, {});
            } else {
                AddRow(parent, *entry);
            }
        }
    }

    /// `open` are the fields that the users of a template set. A scene file is also checked for what its components
    /// need in it.
    void Finish(SceneObject& root, const Json& file, const Template::ExposedFields& open = {}, bool isScene = false) {
        std::vector<std::pair<const Description*, const Assignment*>> ordered;  // Once all fields are read.
        for (const Assignment& assignment : _assignments) {
            const auto& [component, field, value] = assignment;
            const ReadScope scope{&root, &component->Object()};
            const Description& description = Types::Of(*component).describe();
            // Values are read in the order in which they were queued. The component is passed as
            // the address of the complete object, since a description works without knowing the
            // static type.
            description.ReadField(dynamic_cast<void*>(component), field, *value, scope);
            if (!description.inOrder.empty()) ordered.emplace_back(&description, &assignment);
        }
        for (const auto& [description, assignment] : ordered) {
            description->CheckOrder(dynamic_cast<void*>(assignment->component), assignment->field, *assignment->value);
        }
        // Components that came with a template's copy are not in this list: their required fields
        // were checked when the template itself was read, and an entry that changes them may name
        // just a few.
        for (const auto& [component, place] : _added) {
            Types::Of(*component).describe().CheckWritten(*place, [this, component](std::string_view field) {
                return _written.contains({component, field});
            });
            CheckCompanions(*component, *place);
        }
        CheckReferences(root, file, open);
        if (isScene) CheckSceneNeeds(root, file);
        // Tags wait until here because Change sets a tag before it adds the components that the
        // tag may ask for.
        for (const auto& [object, tag] : _tagged) CheckTag(*object, *tag);
        // Comes last, so that the hooks run on a tree whose fields are set and checked.
        RunEditFrame(root, file);
    }

private:
    struct Entry {
        const Json* json;
        Ref<Template> extended;  ///< Of the entry that made the object as a copy.
    };

    // `field` views either a key in the JSON or a string among a template's exposed fields, and
    // `value` points into the JSON or into `_derived`. All of them have to stay in place until
    // Finish is done.
    struct Assignment {
        Component* component;
        std::string_view field;
        const Json* value;
    };

    /// What an entry made, with the place in it that made it.
    template <class T>
    struct Written {
        T* what;
        const Json* place;
    };

    /// Every reference in the tree, also those that copies of templates bring, must point to something by now. Only a
    /// reference that points to nothing is looked into further.
    void CheckReferences(SceneObject& root, const Json& file, const Template::ExposedFields& open) const {
        root.ForEachInTree([&](SceneObject& object) {
            for (const auto& owned : object.Components()) {
                const Description& description = Types::Of(*owned).describe();
                if (description.references.empty()) continue;
                void* const owner = dynamic_cast<void*>(owned.get());
                for (const std::size_t index : description.references) {
                    const Field& field = description.fields[index];
                    if (!field.valueType->lacksTarget(field.locate(owner))) continue;
                    if (!IsLeftOpen(root, open, *owned, field.name)) FailUnset(object, *owned, field.name, file);
                }
            }
        });
    }

    /// Whether the users of the template set the field, under a name that it exposes.
    static bool IsLeftOpen(SceneObject& root, const Template::ExposedFields& open, const Component& component,
                           std::string_view field) {
        // The exposed path and class are resolved again and the component found is compared by
        // address, so a component of the same class on another object does not pass. For a scene
        // `open` is empty, and no reference may stay unset.
        return std::ranges::any_of(open, [&](const auto& named) {
            const Template::ExposedField& exposed = named.second;
            if (exposed.field != field) return false;
            const Ref<SceneObject> object = root.FindPath(exposed.object);
            const ContentType* type = Types::Find(exposed.component);
            return object && type && type->FindOn(*object).Get() == &component;
        });
    }

    [[noreturn]] void FailUnset(SceneObject& object, const Component& component, std::string_view field,
                                const Json& file) const {
        // Picks the closest place to blame: the component's own JSON if this file added it, else
        // the entry that wrote the object or a parent of it, else the whole file.
        const auto added = std::ranges::find(_added, &component, &Written<Component>::what);
        if (added != _added.end()) added->place->Fail(fmt::format("expected the field \"{}\"", field));
        const auto [writer, entry] = EntryOf(object);
        (entry ? *entry->json : file)
            .Fail(CopiedFieldProblem(component, field, writer, entry ? entry->extended : nullptr));
    }

    /// Each need of the scene is looked for once, however many components have it.
    void CheckSceneNeeds(SceneObject& root, const Json& file) const {
        struct FirstHolder {
            const Need* need;
            SceneObject* object;
            const Component* component;
        };
        // The key is the test function itself, so components of different classes that share a
        // test share one search. try_emplace keeps the first holder, which the error then names.
        std::map<bool (*)(const SceneObject&), FirstHolder> needs;
        std::map<const Description*, const Component*> onlyOnes;
        root.ForEachInTree([&](SceneObject& object) {
            for (const auto& component : object.Components()) {
                const Description& description = Types::Of(*component).describe();
                for (const Need& need : description.sceneNeeds) {
                    needs.try_emplace(need.isMet, FirstHolder{&need, &object, component.get()});
                }
                if (description.isOnePerScene) CheckOnlyOne(description, *component, onlyOnes, file);
            }
        });
        root.ForEachInTree([&](SceneObject& object) {
            for (const auto& owned : object.Components()) {
                const Component* component = owned.get();
                // The search starts at the object itself and climbs, so a component can be served
                // by its own object as well as by any parent.
                for (const Need& need : Types::Of(*component).describe().aboveNeeds) {
                    Ref<SceneObject> above = object;
                    while (above && !need.isMet(*above)) above = above->Parent();
                    if (above) continue;
                    const auto [writer, entry] = EntryOf(object);
                    (entry ? *entry->json : file)
                        .Fail(fmt::format("{}: expected an object that {}, or one above it that does",
                                          ShortTypeName(typeid(*component)), need.what));
                }
            }
        });
        // The search covers the whole tree, so it does not matter whether the object that meets a
        // need comes before or after the one that has it.
        for (const auto& [isMet, first] : needs) {
            bool isFound = false;
            root.ForEachInTree([&](const SceneObject& object) { isFound = isFound || isMet(object); });
            if (isFound) continue;
            const auto [writer, entry] = EntryOf(*first.object);
            (entry ? *entry->json : file)
                .Fail(fmt::format("{}: expected a scene in which some object {}",
                                  ShortTypeName(typeid(*first.component)), first.need->what));
        }
    }

    /// Fails at the second object of the scene that holds a component of a class that it may hold once.
    void CheckOnlyOne(const Description& description, const Component& component,
                      std::map<const Description*, const Component*>& firsts, const Json& file) const {
        // Inserts the component if its class was not seen yet; otherwise `first` is the earlier
        // holder, which the message names along with its place.
        const auto [first, isFirst] = firsts.try_emplace(&description, &component);
        if (isFirst) return;
        // Where the component is written, or else the entry that made its object.
        const auto placeOf = [&](const Component& holder) -> const Json& {
            const auto added = std::ranges::find(_added, &holder, &Written<Component>::what);
            if (added != _added.end()) return *added->place;
            const Entry* entry = EntryOf(holder.Object()).second;
            return entry ? *entry->json : file;
        };
        const Json& place = placeOf(component);
        const std::string told = fmt::format("expected one in the scene at most, but \"{}\" at {} holds one too",
                                             first->second->Object().Name(), placeOf(*first->second).Where());
        // When the place is the component's own JSON, its key already is the class name. Otherwise
        // the place is an entry or the file, and the message has to say which class is meant.
        place.Fail(place.Key() == description.name ? told : fmt::format("{}: {}", description.name, told));
    }

    /// How the entry that made a copy of a template can set a reference that the copy leaves empty.
    static std::string CopiedFieldProblem(const Component& component, std::string_view field, SceneObject* writer,
                                          const Ref<Template>& extended) {
        const std::string type = ShortTypeName(typeid(component));
        // Exposed paths start at the root of the copy, which is `writer` when that entry extends a
        // template. An entry that changed an inherited child carries no template, so it gets the
        // general message below.
        if (extended && writer) {
            for (const auto& [key, exposed] : extended->Exposed()) {
                if (exposed.component == type && exposed.field == field &&
                    writer->FindPath(exposed.object).Get() == &component.Object()) {
                    return fmt::format("expected \"{}\", which sets {}.{}", key, type, field);
                }
            }
        }
        return fmt::format("expected {}.{} of \"{}\" to be set", type, field, component.Object().Name());
    }

    /// The entry that wrote the object, or else the nearest of its parents that one wrote.
    std::pair<SceneObject*, const Entry*> EntryOf(SceneObject& object) const {
        // Objects deep inside a template's copy have no entry of their own, so the walk ends at
        // the entry that placed the copy. Both results are null when no entry is found up to the
        // top, as for the root of a scene.
        for (SceneObject* each = &object; each; each = each->Parent().Get()) {
            if (const auto found = _entries.find(each); found != _entries.end()) return {each, &found->second};
        }
        return {nullptr, nullptr};
    }

    // Runs after all entries were added, so a component may be written before the companion that
    // it needs.
    static void CheckCompanions(const Component& component, const Json& place) {
        for (const Need& need : Types::Of(component).describe().companions) {
            if (!need.isMet(component.Object())) place.Fail(fmt::format("expected an object that also {}", need.what));
        }
    }

    static void CheckTag(const SceneObject& object, const Json& tag) {
        if (!Types::IsKnownTag(object.Tag())) {
            tag.Fail(fmt::format("expected one of the tags {}", fmt::join(Types::KnownTags(), ", ")));
        }
        // Null for a tag that asks for no component.
        const ContentType* needed = Types::NeededWithTag(object.Tag());
        if (!needed || needed->FindOn(object)) return;
        tag.Fail(fmt::format("expected a {} on an object tagged \"{}\"", ShortTypeName(needed->type), object.Tag()));
    }

    static Ref<SceneObject> InheritedChild(const SceneObject& parent, std::size_t inherited, const Json& entry) {
        const Json* name = entry.Find("name");
        // An entry with a "template" or a "count" makes new objects, even if an inherited child
        // has the same name. These keys also count when they came from the parent's "each", which
        // is filled in before this test. Among inherited children of one name the first is taken.
        if (!name || entry.Find("template") || entry.Find("count")) return {};
        for (const auto& child : parent.Children().first(inherited)) {
            if (child->Name() == name->AsText()) return *child;
        }
        return {};
    }

    static void RunEditFrame(SceneObject& root, const Json& file) {
        // Collected before the first hook runs, so a hook that adds objects does not disturb the
        // walk, and what it adds gets no frame here.
        std::vector<Component*> components;
        root.ForEachInTree([&components](SceneObject& object) {
            for (const auto& component : object.Components()) components.push_back(component.get());
        });
        for (Component* component : components) {
            try {
                // Asked just before each call, so a hook that disables a later component also
                // keeps that one from running.
                if (component->Enabled()) component->OnEditFrame();
            } catch (const std::exception& error) {
                // An exception from a hook is turned into a failure of the file, with the name of
                // the object in front.
                file.Fail(fmt::format("\"{}\": {}", component->Object().Name(), error.what()));
            }
        }
    }

    /// A changed copy of an entry, kept until the fields are read.
    template <class Edit>
    const Json& Derive(const Json& entry, Edit edit) {
        // The copy is stored before it is edited, and the reference returned is to the stored one,
        // so queued assignments may point into it.
        Json& derived = _derived.emplace_back(entry);
        edit(derived);
        return derived;
    }

    void Spend(const Json& entry) {
        // Counts first and compares then: object 20,000 passes and the next one fails. A huge
        // "count" is therefore stopped here, while its row is being made.
        if (++_objectCount > kMostObjects) entry.Fail(fmt::format("a file holds {} objects at most", kMostObjects));
        AssetLoader::CountObject(entry);
    }

    /// Adds the entry once, or once for every cell of its row or grid from `dimension` on.
    void AddRow(SceneObject& parent, const Json& entry, std::size_t dimension = 0) {
        // Each level of the recursion handles one dimension. With a "count" of [3, 2], level 0
        // runs three times, level 1 twice in each, and level 2 creates the six objects. The
        // derived entries still hold "count" and "step", so `dimension` alone tells where the
        // recursion ends. An empty list of counts gives one object.
        const Json* counts = entry.Find("count");
        const Json* steps = entry.Find("step");
        if (steps && (!counts || OneOrMore(*steps).size() != OneOrMore(*counts).size())) {
            steps->Fail("expected one \"count\" for each step");
        }
        if (!counts || dimension == OneOrMore(*counts).size()) {
            SceneObject::Adopt(Create(entry, "Object"), parent);
            return;
        }

        constexpr std::size_t kMostDimensions = 3;
        const auto count = ReadValue<std::int32_t>(OneOrMore(*counts)[dimension]);
        // A count of 0 is an error and not an empty row. A fourth count is noticed when the
        // recursion reaches it, before a cell is created.
        if (count < 1 || dimension >= kMostDimensions) counts->Fail("expected up to three counts of at least 1");
        for (std::int32_t i = 0; i < count; ++i) {
            // Advances add up over the levels: the cell with indices 2 and 1 has the first step
            // applied with 2 and then the second with 1. Index 0 gets a copy too. Without "step",
            // all cells share the entry as it is written.
            const auto advance = [&](Json& json) { json.Advance(OneOrMore(*steps)[dimension], i); };
            AddRow(parent, steps ? Derive(entry, advance) : entry, dimension + 1);
        }
    }

    void Change(SceneObject& object, const Json& entry, Ref<Template> extended) {
        // When two entries change the same inherited child, the later one becomes the place for
        // its errors.
        _entries.insert_or_assign(&object, Entry{&entry, extended});
        Transform& pose = object.Pose();
        if (const Json* name = entry.Find("name")) object.SetName(ReadValue<std::string>(*name));
        if (const Json* tag = entry.Find("tag")) {
            object.SetTag(ReadValue<std::string>(*tag));
            _tagged.push_back({&object, tag});
        }
        if (const Json* active = entry.Find("active")) object.SetActive(active->AsFlag());
        if (const Json* position = entry.Find("position")) pose.SetLocalPosition(ReadValue<Vec3>(*position));
        if (const Json* rotation = entry.Find("rotation")) pose.SetLocalRotation(Euler(ReadValue<Vec3>(*rotation)));
        if (const Json* scale = entry.Find("scale")) pose.SetLocalScale(ReadValue<Vec3>(*scale));
        if (const Json* components = entry.Find("components")) {
            for (const Json& component : components->AsRecord()) ChangeComponent(object, component);
        }
        // Whatever is not an entry key has to be a short name of the extended template, so a
        // misspelled key such as "positon" fails here and is not silently ignored. This runs after
        // "components", so for a field that is set both ways the short name is queued last.
        for (const Json& member : entry.AsRecord()) {
            if (!IsEntryKey(member.Key())) SetExposed(object, member, extended);
        }
        if (const Json* children = entry.Find("children")) AddChildren(object, *children, entry.Find("each"));
    }

    void ChangeComponent(SceneObject& object, const Json& json) {
        const ContentType& type = ComponentType(json.Key(), json);
        // An entry changes a component that the object already has and adds one if there is none,
        // so it cannot give the object a second of that class.
        const Ref<Component> existing = type.FindOn(object);
        Component& component = existing ? *existing : type.addTo(object);
        if (!existing) _added.push_back({&component, &json});
        for (const Json& member : json.AsRecord()) Assign(component, member.Key(), member);
    }

    void SetExposed(SceneObject& object, const Json& member, Ref<Template> extended) {
        // Gathered for the message: it lists the entry keys and, if there is a template, its short
        // names.
        std::vector<std::string_view> known(std::begin(kEntryKeys), std::end(kEntryKeys));
        if (extended) {
            for (const auto& [name, exposed] : extended->Exposed()) {
                if (name == member.Key()) {
                    return Assign(ExposedComponent(exposed, object, member), exposed.field, member);
                }
                known.push_back(name);
            }
        }
        member.Fail(fmt::format("unknown key; expected one of {}", fmt::join(known, ", ")));
    }

    void Assign(Component& component, std::string_view field, const Json& value) {
        // Takes effect at once, since it refers to no other object, and is not noted in
        // `_written`.
        if (field == "enabled") return component.SetEnabled(value.AsFlag());
        _assignments.push_back({&component, field, &value});
        _written.emplace(&component, field);
    }

    std::vector<Assignment> _assignments;
    std::vector<Written<Component>> _added;
    // Holds the pairs that this file wrote, compared by the text of the field's name. Finish asks
    // it whether an added component got its required fields.
    std::set<std::pair<const Component*, std::string_view>> _written;
    // Holds objects that an entry made or changed; the other objects of a template's copy are
    // missing here, and EntryOf relies on that.
    std::unordered_map<const SceneObject*, Entry> _entries;
    std::vector<Written<SceneObject>> _tagged;
    // A deque, because adding at its end leaves references to earlier elements valid. A vector
    // would move them when it grows, and the queued pointers would dangle.
    std::deque<Json> _derived;
    std::int32_t _objectCount = 0;
};

}  // namespace

std::unique_ptr<SceneObject> ReadTemplateTree(const Json& entry, const std::string& defaultName,
                                              Template::ExposedFields& exposed) {
    // Repetition is handled in AddRow, which the root does not pass through, so a "count" here
    // would otherwise go unnoticed.
    if (const Json* count = entry.Find("count")) count->Fail("the root of a template cannot be repeated");
    TreeReader reader;
    auto root = reader.Create(entry, defaultName);
    // Has to stand between the two steps: it looks for components that Create has added, and
    // Finish needs the names to know which references may stay empty.
    exposed = ReadExposedFields(entry, *root);
    reader.Finish(*root, entry, exposed);
    return root;
}

void ReadSceneTree(const Json& entries, SceneObject& root) {
    TreeReader reader;
    // The root gets no entry and is not counted, so problems found on the root itself are reported
    // at the whole list.
    reader.AddChildren(root, entries, nullptr);
    reader.Finish(root, entries, {}, true);
}

}  // namespace Qwyn
