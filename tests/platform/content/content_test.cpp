/*
 * Checks how JSON files become templates, assets and scenes, and how mistakes in them are
 * reported. Small classes describe their fields and operations; the fixture registers them and
 * writes a few common files, which the tests then load, copy or overwrite. Text travels from a
 * written file through Resources or Scenes into objects. A direct load reports a mistake by
 * throwing ContentError, while scenes and lifecycle hooks leave theirs to be collected with
 * TakeErrors after a Step.
 */
#include <fmt/format.h>

#include <chrono>

#include "platform/content/bindable_event.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/content/types.h"
#include "platform/runtime/errors.h"
#include "support/cpu_clock.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// One Recipe is shared by the template copies that refer to it, so Scale changes servings for all
// of them at once. The first test relies on this.
class Recipe : public Asset {
public:
    static void Describe(Fields<Recipe>& fields) {
        fields.Add("makes", &Recipe::makes).Optional();
        fields.Add("servings", &Recipe::servings);
        fields.Operation("Scale", &Recipe::Scale);
    }

    void Scale(std::int32_t factor) { servings *= factor; }

    Ref<Template> makes;
    std::int32_t servings = 1;
};

class Gadget : public Component {
public:
    // The values are -1, 0, 1 and 100, neither dense nor all positive. Files give the name, and
    // the error for an unknown one is expected to list Slow, Fast, Turbo, Reverse, which is not
    // the order of declaration.
    enum class Mode : std::int32_t { Reverse = -1, Slow, Fast, Turbo = 100 };

    // The names given here are the keys in the files and the second half of calls such as
    // "Gadget.SetSpeed", so renaming one breaks the JSON texts below.
    static void Describe(Fields<Gadget>& fields) {
        fields.Add("speed", &Gadget::speed).Range(0, 100);
        fields.Add("mode", &Gadget::mode);
        fields.Add("color", &Gadget::color);
        fields.Add("lift", &Gadget::lift);
        fields.Add("others", &Gadget::others).Optional();
        fields.Add("recipe", &Gadget::recipe).Optional();
        fields.Add("changed", &Gadget::changed);
        // The check looks at the root of the template that is named: "bare" is refused because its
        // root holds no Gadget, while "pair" may name itself because its root does.
        fields.Add("spare", &Gadget::spare).Optional().NeedsOnRoot({Holding<Gadget>()});
        fields.Add("label", &Gadget::label).Longest(kLongestLabel);
        // The upper end lies above the 100000 that a number without a range of its own gets, so
        // 1e6 loads here and 2e6 does not.
        fields.Add("reach", &Gadget::reach).Range(0, 1e6);
        fields.Operation("SetSpeed", &Gadget::SetSpeed);
        fields.Operation("Announce", &Gadget::Announce);
    }

    void SetSpeed(float value) { speed = value; }
    // A binding of changed that calls this operation enters it again, which a test below uses to
    // build an endless chain.
    void Announce() { changed.Raise(speed); }
    // Adds lift on each call, so the position counts the calls: from the origin with a lift of (0,
    // 4, 0), an expected (0, 4, 0) means that one edit frame has run, not two.
    void OnEditFrame() override { Pose().SetLocalPosition(Pose().LocalPosition() + lift); }

    float speed = 1;
    Mode mode = Mode::Slow;
    Color color;
    Vec3 lift;
    std::vector<Ref<Gadget>> others;
    Ref<Recipe> recipe;
    BindableEvent<float> changed;
    Ref<Template> spare;
    std::string label;
    float reach = 0;
};

/// Turns only on an object with a `Gadget`, and every object tagged "Round" needs one.
class Wheel : public Component {
public:
    static void Describe(Fields<Wheel>& fields) {
        fields.NeedsOnObject({Holding<Gadget>()});
        // The rule starts from the tag: an object tagged "Round" without a Wheel is an error, even
        // if a child of it has one.
        fields.NeededWithTag("Round");
    }
};

/// Runs nothing without belts and an axle, and turns as many times as it is told, none included.
class Pulley : public Component {
public:
    static void Describe(Fields<Pulley>& fields) {
        fields.Add("belts", &Pulley::belts).Required().NotEmpty();
        // Neither Optional nor Required, yet a file that leaves it out or sets it to null is
        // refused: a reference may be empty only where Optional says so.
        fields.Add("axle", &Pulley::axle);
        // The initial value of 1 does not excuse a file from giving the key. Zero is within the
        // range.
        fields.Add("turns", &Pulley::turns).Required().Range(0, 10);
    }

    std::vector<Ref<SceneObject>> belts;
    Ref<Template> axle;
    std::int32_t turns = 1;
};

/// Makes a copy of a template, when it is created or when it starts.
class Breeder : public Component {
public:
    static void Describe(Fields<Breeder>& fields) {
        fields.Add("onCreate", &Breeder::onCreate).Optional();
        fields.Add("onStart", &Breeder::onStart).Optional();
    }

private:
    void OnCreate() override {
        // The reference may be empty, hence the test. If a template names itself here, each copy
        // asks for another while it is being created.
        if (onCreate) onCreate->Instantiate();
    }
    void OnStart() override {
        if (onStart) onStart->Instantiate();
    }

    Ref<Template> onCreate;
    Ref<Template> onStart;
};

/// Two stops that it never passes, as a record and as fields of its own; a scene holds one at most.
class Slider : public Component {
public:
    // A record inside a field is held to its own rules, and a key that is left out counts with its
    // default: {"high": -1} fails against a low of 0.
    struct Stops {
        static void Describe(Fields<Stops>& fields) {
            fields.Add("low", &Stops::low);
            fields.Add("high", &Stops::high);
            fields.InOrder("low", "high");
        }

        float low = 0;
        float high = 0;
    };

    // Sliders are counted over all objects of a scene, whether the scene file writes them or a
    // template brings them.
    static constexpr bool kOnePerScene = true;

    static void Describe(Fields<Slider>& fields) {
        fields.Add("low", &Slider::low);
        fields.Add("high", &Slider::high);
        // Compares the two parts of one vector, where InOrder compares two separate fields. Equal
        // ends pass in both: [0.5, 0.5] loads and [0.5, 0.25] does not.
        fields.Add("span", &Slider::span).Ordered();
        fields.Add("stops", &Slider::stops);
        fields.InOrder("low", "high");
    }

    float low = 0;
    float high = 1;
    Vec2 span;
    Stops stops;
};

// The constructor runs anew for each test, so a file that one test has overwritten, such as
// cake.json, has its usual text again when the next one begins.
class Content : public StartedEngineTest {
protected:
    Content() {
        Types::Register<Breeder>();
        Types::Register<Gadget>();
        Types::Register<Pulley>();
        Types::Register<Recipe>();
        Types::Register<Slider>();
        Types::Register<Wheel>();
        Types::AddTag("Gold");
        WriteAsset("settings/cake.json", R"({"type": "Recipe", "servings": 2})");
        // A valid template whose root holds no component: good enough for Pulley.axle, but not for
        // Gadget.spare.
        WriteAsset("templates/bare.json", "{}");
        // "pace" sets the speed of the child Inner, not of the root. A binding without an argument
        // passes on the raised value, as for SetSpeed; the others pass the argument written here.
        // Paths start from the object that holds the component: "/" is the root, ".." the parent
        // and "." the object itself. The root names its own template as spare, which is only a
        // reference and so nests nothing.
        WriteAsset("templates/pair.json", R"({
            "exposes": {"pace": "Inner:Gadget.speed"},
            "components": {"Gadget": {"mode": "Turbo", "color": "#F008", "others": ["Inner"], "recipe": "cake", "spare": "pair",
                "changed": [{"target": "Inner", "call": "Gadget.SetSpeed"},
                            {"target": "./Inner", "call": "SceneObject.SetActive", "argument": false},
                            {"asset": "cake", "call": "Recipe.Scale", "argument": 3}]}},
            "children": [{"name": "Inner", "components": {"Gadget": {"others": ["/", "..", "."]}}}]})");
    }
};

TEST_F(Content, EachCopyRefersToItsOwnObjectsAndSharesAssets) {
    const Template& pair = Resources::Require<Template>("pair");
    Gadget& first = pair.Instantiate().Require<Gadget>();
    Gadget& second = pair.Instantiate().Require<Gadget>();
    Gadget& inner = first.Object().Child(0).Require<Gadget>();
    EXPECT_EQ(first.mode, Gadget::Mode::Turbo);
    // Each digit of "#F008" counts out of 15: F gives 1, 0 gives 0, and the last, 8, gives an
    // alpha of 8/15.
    EXPECT_EQ(first.color, (Color{1, 0, 0, 8 / 15.0f}));
    // Inner sits directly below the root, so "/" and ".." both lead to first.
    EXPECT_THAT(inner.others, ElementsAre(Ref(first), Ref(first), Ref(inner)));

    // Sets off the three bindings of pair.json: Inner takes the speed 7 and is switched off, and
    // cake is scaled by 3.
    first.changed.Raise(7);
    EXPECT_EQ(inner.speed, 7);
    EXPECT_FALSE(inner.Object().ActiveSelf());
    // The bindings of first reached the child of first, so the other Inner keeps its initial speed
    // of 1. The recipe is common to both copies, so its 2 servings times 3 show as 6 through
    // second as well.
    EXPECT_EQ(second.others.at(0)->speed, 1);
    EXPECT_EQ(second.recipe->servings, 6);
}

TEST_F(Content, AnEntryChangesRepeatsAndPlacesCopiesOfATemplate) {
    // "each" supplies values to the entries that do not set their own: both get the tag, but only
    // the second gets the pace of 5, as the first asks for 10. A count of [3, 2] makes a grid of 6
    // copies, with one step per axis added once for each index along it.
    const SceneObject& root = Spawn(R"({"each": {"tag": "Gold", "pace": 5}, "children": [
        {"template": "pair", "pace": 10, "position": [0, 0, 1], "count": [3, 2],
         "step": [{"pace": 1}, {"position": [2, 0, 0]}]},
        {"template": "pair", "children": [{"name": "Inner", "components": {"Gadget": {"lift": [0, 4, 0]}}}]}]})");

    ASSERT_EQ(root.ChildCount(), 7);
    // The last of the six copies has index 2 on the first axis and 1 on the second, whichever runs
    // faster. Its pace is 10 + 2 * 1 = 12, and its x is 0 + 1 * 2 = 2 while z stays 1.
    EXPECT_EQ(root.Child(5).Tag(), "Gold");
    EXPECT_EQ(root.Child(5).Pose().Position(), Vec3(2, 0, 1));
    EXPECT_EQ(root.Child(5).Child(0).Require<Gadget>().speed, 12);
    // A child entry with a name that the template already has changes that child in place; added
    // as a new object, it would make this 2.
    ASSERT_EQ(root.Child(6).ChildCount(), 1);
    EXPECT_EQ(root.Child(6).Child(0).Require<Gadget>().speed, 5);
    EXPECT_EQ(root.Child(6).Child(0).Pose().Position(), Vec3(0, 4, 0));
}

TEST_F(Content, FilesMayReferToEachOtherInACircle) {
    // Replaces the fixture's cake before anything in this test loads it, which closes the circle:
    // pair refers to cake, and cake's inline template holds a pair.
    WriteAsset("settings/cake.json", R"({"type": "Recipe", "makes": {"children": [{"template": "pair"}]}})");
    const Gadget& gadget = Resources::Require<Template>("pair").Instantiate().Require<Gadget>();
    // Going once round the circle must end at the very same Recipe, not at a second one read from
    // the same file.
    EXPECT_EQ(gadget.recipe->makes->Instantiate().Child(0).Require<Gadget>().recipe, gadget.recipe);
}

TEST_F(Content, AMistakeIsOneErrorWithFileLineAndExpectation) {
    // Doubled braces stand for single ones in fmt, so "speed": 101 becomes "components":
    // {"Gadget": {"speed": 101}}.
    const auto gadget = [](std::string_view fields) {
        return fmt::format(R"("components": {{"Gadget": {{{}}}}})", fields);
    };
    // Each text is the body of a JSON object, and each expectation a part of the message.
    // Neighbouring cases often probe one rule from several sides, such as a Pulley field that is
    // left out, empty or null. The case with "spare": "bare" has to name two files: the one that
    // refers, and bare.json, whose root lacks the Gadget.
    const std::pair<std::string, const char*> cases[] = {
        {R"("name": )", "syntax error"},
        {R"("tag": "a", "tag": "b")", "given twice"},
        {R"("positon": [0, 0, 0])", "expected one of name"},
        {R"("position": [0, 0])", "3 numbers"},
        {R"("components": {"Widget": {}})", "no component \"Widget\""},
        {R"("template": "broken")", "contains itself"},
        {R"("template": "../../etc/passwd")", "no template"},
        {R"("children": [{"count": 2000000000}])", "objects at most"},
        {R"("children": [{"count": 2, "step": {"scale": 1}}])", "no such value"},
        {R"("children": [{"template": "pair", "pace": 1, "count": 2, "step": {"pace": "NaN"}}])",
         "pace: expected a number"},
        {R"("children": [{"template": "pair", "pace": 1, "count": 2, "step": {"pace": [1]}}])",
         "pace: expected a number"},
        {"\"children\": " + std::string(100, '['), "too deeply"},
        {gadget(R"("sped": 1)"), "it has [speed"},
        {gadget(R"("speed": 101)"), "from 0 to 100"},
        {gadget(R"("mode": "Warp")"), "one of Slow, Fast, Turbo, Reverse"},
        {gadget(R"("color": "#12345")"), "a colour"},
        {gadget(R"("others": ["Nobody"])"), "no object \"Nobody\""},
        {gadget(R"("recipe": "templates/pair")"), "expected a Recipe"},
        {gadget(R"("changed": [{"target": ".", "call": "Gadget.Fly"}])"), "no operation"},
        {gadget(R"("changed": [{"target": ".", "call": "Gadget.SetEnabled"}])"), "\"argument\""},
        {gadget(R"("spare": {"name": "Bare"})"), "spare: expected a template whose root holds a Gadget, and this"},
        {gadget(R"("spare": "bare")"), "templates/bare.json:1: expected a root that holds a Gadget, as"},
        {R"("components": {"Wheel": {}})", "Wheel: expected an object that also holds a Gadget"},
        {R"("tag": "Round", "children": [{"components": {"Wheel": {}, "Gadget": {}}}])",
         "tag: expected a Wheel on an object tagged \"Round\""},
        {R"("components": {"Pulley": {"axle": "bare"}})", "Pulley: expected the field \"belts\""},
        {R"("components": {"Pulley": {"belts": [], "axle": "bare"}})", "belts: expected at least one"},
        {R"("components": {"Pulley": {"belts": ["."], "axle": null}})", "axle: expected a value other than null"},
        {R"("components": {"Pulley": {"belts": [".", null], "axle": "bare"}})", "expected a value other than null"},
        {R"("components": {"Pulley": {"belts": ["."], "turns": 0}})", "Pulley: expected the field \"axle\""},
        {R"("components": {"Pulley": {"belts": ["."], "axle": "bare"}})", "Pulley: expected the field \"turns\""},
        {R"("components": {"Pulley": {"belts": ["."], "axle": "bare", "turns": null}})", "turns: expected a value"},
        {R"("tag": "Squre")", "tag: expected one of the tags EndZone, Gold, Money, NoDrag, Round, Untagged"},
    };
    for (const auto& [text, expected] : cases) {
        WriteAsset("templates/broken.json", "{\n" + text + "}");
        EXPECT_THAT(
            [] { Resources::Load<Template>("broken"); },
            testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("templates/broken.json:2:"), HasSubstr(expected))));
    }
}

TEST_F(Content, EveryTextAndNumberIsBoundedByWhatItIsUnlessItsFieldSaysOtherwise) {
    const std::string name(5000, 'W');
    // An overlong text is quoted by its first 40 characters and its full length.
    const std::string quoted = fmt::format("\"{}…\" (5000 characters)", std::string(40, 'W'));
    const std::string path(600, 'p');
    // Exactly as long as the limit and so valid by itself; one case adds a single W to pass it.
    const std::string label(kLongestLabel, 'L');
    // Without a limit of its own, a value gets one by its kind: 255 characters for a name, 512 for
    // a reference, -100000 to 100000 for a float such as lift, 0 to 1000000 for an integer such as
    // servings. In the case with a count of 2 both numbers are within range, but the second copy
    // would stand at 60000 + 60000 = 120000, so the stepped value has to be checked too.
    const std::pair<std::string, std::string> cases[] = {
        {fmt::format(R"("name": "{}")", name), "name: expected a text of at most 255 characters, not " + quoted},
        {fmt::format(R"("tag": "{}")", name), "tag: expected a text of at most 255 characters"},
        {fmt::format(R"("template": "{}")", path), "template: expected a text of at most 512 characters"},
        {fmt::format(R"("components": {{"{}": {{}}}})", name), "no component " + quoted},
        {fmt::format(R"("components": {{"Gadget": {{"{}": 1}}}})", name), "Gadget has no field " + quoted},
        {fmt::format(R"("components": {{"Gadget": {{"others": ["{}"]}}}})", path), "at most 512 characters"},
        {fmt::format(R"("components": {{"Gadget": {{"changed": [{{"target": "{}", "call": "Gadget.SetSpeed"}}]}}}})",
                     path),
         "target: expected a text of at most 512 characters"},
        {fmt::format(R"("components": {{"Gadget": {{"label": "{}W"}}}})", label), "at most 1000 characters"},
        {R"("position": [0, 1e9, 0])", "position: expected a number from -100000 to 100000"},
        {R"("children": [{"count": 2, "position": 60000, "step": {"position": 60000}}])", "from -100000 to 100000"},
        {R"("components": {"Gadget": {"lift": [0, -1e6, 0]}})", "lift: expected a number from -100000 to 100000"},
        {R"("components": {"Gadget": {"reach": 2e6}})", "reach: expected a number from 0 to 1000000"},
        {R"("components": {"Gadget": {"color": [2, 0, 0, 1]}})", "color: expected a number from 0 to 1"},
        {R"("components": {"Gadget": {"recipe": {"servings": -1}}})", "servings: expected a number from 0 to 1000000"},
        {R"("components": {"Gadget": {"changed": [{"target": ".", "call": "Gadget.SetSpeed", "argument": 1e9}]}})",
         "argument: expected a number from -100000 to 100000"},
    };
    for (const auto& [text, expected] : cases) {
        WriteAsset("templates/broken.json", "{\n" + text + "}");
        try {
            Resources::Load<Template>("broken");
            // Reached only if the load throws nothing. The text is cut because some cases hold
            // 5000 characters.
            ADD_FAILURE() << "taken: " << text.substr(0, 200);
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("templates/broken.json:2: "), HasSubstr(expected)));
            // The message must stay short even where the faulty name is 5000 characters long.
            EXPECT_LT(std::string_view(error.what()).size(), 300);
        }
    }

    // What a field allows beyond the default of its kind.
    WriteAsset("templates/wide.json",
               fmt::format(R"({{"components": {{"Gadget": {{"label": "{}", "reach": 1e6}}}}}})", label));
    const Gadget& wide = Resources::Require<Template>("wide").Instantiate().Require<Gadget>();
    // Limits include their ends: a label of exactly kLongestLabel characters and a reach of
    // exactly 1e6 both load.
    EXPECT_EQ(wide.label.size(), kLongestLabel);
    EXPECT_EQ(wide.reach, 1e6f);
}

TEST_F(Content, AFileIsMeasuredBeforeItsReaderSeesIt) {
    int imported = 0;
    // The last argument is the largest size in bytes for files of this kind. Counting the calls
    // shows whether a file that is too long ever gets as far as the importer.
    Resources::AddImporter(
        ".txt",
        [&imported](const std::filesystem::path&) -> Asset& {
            ++imported;
            return Asset::Create<Recipe>();
        },
        100);
    WriteAsset("settings/short.txt", std::string(100, 'x'));
    WriteAsset("settings/long.txt", std::string(101, 'x'));
    // The JSON around the name adds 10 characters before it and 2 after it, which is why the
    // message below speaks of 1000012 bytes against a limit of 1000000.
    WriteAsset("templates/huge.json", fmt::format(R"({{"name": "{}"}})", std::string(kLargestFile, 'W')));
    EXPECT_TRUE(Resources::Load<Recipe>("short"));
    EXPECT_THAT([] { Resources::Load<Recipe>("long"); },
                testing::ThrowsMessage<ContentError>(
                    testing::StrEq("settings/long.txt:1: expected a file of at most 100 bytes, and it holds 101")));
    EXPECT_THAT([] { Resources::Load<Template>("huge"); },
                testing::ThrowsMessage<ContentError>(testing::StrEq(
                    "templates/huge.json:1: expected a file of at most 1000000 bytes, and it holds 1000012")));
    // Only short.txt, with its 100 bytes, was imported; long.txt was turned away by its size
    // alone.
    EXPECT_EQ(imported, 1);
}

TEST_F(Content, WhatCodeCannotUseIsRefusedWhereItIsWritten) {
    // "top" stands for Slider.high, so a wrong value from a user of rail is reported under "top",
    // while the bound comes from the low of 0 written here.
    WriteAsset("templates/rail.json",
               R"({"exposes": {"top": "Slider.high"}, "components": {"Slider": {"low": 0, "high": 1}}})");
    // An expectation begins with the line number and is matched whole, after the file name. A null
    // one marks a text that must load: its low is 1 and its high keeps the default of 1, and equal
    // ends count as ordered.
    const std::pair<const char*, const char*> cases[] = {
        {R"("components": {"Slider": {"low": 2, "high": 1}})", "2: low: expected at most high, which is 1"},
        {R"("template": "rail", "top": -1)", "2: top: expected at least low, which is 0"},
        {R"("components": {"Slider": {"span": [0.5, 0.25]}})",
         "2: span: expected [from, to] with from no greater than to"},
        {R"("components": {"Slider": {"stops": {"high": -1}}})", "2: high: expected at least low, which is 0"},
        {R"("components": {"Slider": {"low": 1, "span": [0.5, 0.5], "stops": {"low": 1, "high": 1}}})", nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [text, error] = cases[i];
        const std::string name = fmt::format("slider{}", i);
        WriteAsset(fmt::format("templates/{}.json", name), fmt::format("{{\n{}}}", text));
        const auto load = [&name] { Resources::Load<Template>(name); };
        if (!error) {
            EXPECT_NO_THROW(load()) << text;
        } else {
            EXPECT_THAT(load, testing::ThrowsMessage<ContentError>(
                                  testing::StrEq(fmt::format("templates/{}.json:{}", name, error))));
        }
    }

    // A second that a copy of a template brings counts as well, and so does one on an object of another name.
    WriteAsset("scenes/Twice.json", R"({"objects": [{"name": "Left", "template": "rail"},
        {"name": "Right", "components": {"Slider": {}}}]})");
    WriteAsset("scenes/Once.json", R"({"objects": [{"name": "Left", "template": "rail"}, {"template": "pair"}]})");
    // Twice is refused for its second Slider. Once uses the name "Left" and a rail again and must
    // still load, so neither the failed scene nor its Sliders may count against it.
    Scenes::LoadAdditively("Twice");
    Scenes::LoadAdditively("Once");
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::EndsWith(
                                  "scenes/Twice.json:2: Slider: expected one in the scene at most, but \"Left\" at "
                                  "scenes/Twice.json:1 holds one too")));
    EXPECT_TRUE(Scenes::FindObject("Left"));
}

TEST_F(Content, ATemplateLeavesToItsUsersOnlyTheReferencesThatItNames) {
    // "Wheel" is the name of a child object here, not the component. Its Pulley lacks the axle,
    // which drive may leave open because "hub" passes it on to whoever uses drive.
    WriteAsset("templates/drive.json", R"({"exposes": {"hub": "Wheel:Pulley.axle"}, "children": [
        {"name": "Wheel", "components": {"Pulley": {"belts": ["."], "turns": 0}}}]})");
    int users = 0;
    const auto user = [&users](std::string_view keys) {
        const std::string name = fmt::format("user{}", ++users);
        WriteAsset("templates/" + name + ".json",
                   fmt::format("{{\"children\": [\n{{\"template\": \"drive\"{}}}]}}", keys));
        return Resources::Load<Template>(name);
    };
    const Ref<Template> whole = user(R"(, "hub": "bare")");
    ASSERT_TRUE(whole);
    // The first child is the copy of drive and the second its Wheel. The 0 comes from the file, in
    // place of the default of 1.
    EXPECT_EQ(whole->Instantiate().Child(0).Child(0).Require<Pulley>().turns, 0);

    // Leaving the key out and setting it to null both fail, with different messages: the first
    // says which field stays unset, the second objects to the value.
    const std::pair<std::string, const char*> cases[] = {
        {"", "user2.json:2: children: expected \"hub\", which sets Pulley.axle"},
        {R"(, "hub": null)", "user3.json:2: hub: expected a value other than null"},
    };
    for (const auto& [keys, expected] : cases) {
        EXPECT_THAT([&] { user(keys); }, testing::ThrowsMessage<ContentError>(HasSubstr(expected))) << keys;
    }
    // This entry renames the copy but neither sets "hub" nor exposes it further, so no user of
    // sealed could supply the axle. The error therefore comes when sealed itself is loaded.
    WriteAsset("templates/sealed.json", R"({"children": [
        {"template": "drive", "name": "Inner"}]})");
    EXPECT_THAT([] { Resources::Load<Template>("sealed"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("templates/sealed.json:2: children: expected \"hub\"")));
}

TEST_F(Content, ARecordOfManyKeysIsReadAndWrittenInLinearTime) {
    // Looking for each key among all those before it took 6 to 12 s for this many, in reading and again in writing.
    // Now both take a small part of a second; the bound leaves room for a busy machine and the sanitizers.
    constexpr int kKeys = 80'000;
    // The text stays open after a comma so that it can be finished in two ways: with a new key, or
    // with one that repeats.
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) text += fmt::format(R"("k{}": {}, )", i, i);
    // Taken once the text is built, so the bound covers only reading and writing it.
    const auto start = CpuClock::now();
    EXPECT_THAT(Json::Parse(text + R"("last": 0})", "many.json").Dump(),
                testing::EndsWith(R"("k79999":79999,"last":0})"));
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(5));
    // Repeats the last of the 80,000 numbered keys, so the speed cannot come from giving up the
    // search for duplicates.
    EXPECT_THAT([&] { Json::Parse(text + R"("k79999": 0})", "many.json"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("given twice")));
}

TEST_F(Content, BindingsThatCallEachOtherFailInsteadOfOverflowing) {
    // Announce raises changed, and changed calls Announce on the same object, without end. The
    // chain has to be cut by an error that the caller can catch, before the stack runs out.
    auto& gadget = Spawn(R"({"components": {"Gadget": {"changed": [{"target": ".", "call": "Gadget.Announce"}]}}})");
    EXPECT_THROW(gadget.Require<Gadget>().Announce(), ContentError);
}

TEST_F(Content, ATemplateWhoseCopiesCopyItFailsInsteadOfOverflowingOrHanging) {
    for (const std::string hook : {"onCreate", "onStart"}) {
        // The hook's name serves as file, field and value at once: onCreate.json holds a Breeder
        // whose onCreate names onCreate. As a mere reference this loads, unlike a template entry
        // that contains itself.
        WriteAsset("templates/" + hook + ".json",
                   fmt::format(R"({{"components": {{"Breeder": {{"{0}": "{0}"}}}}}})", hook));
        Resources::Require<Template>(hook).Instantiate();
        Step(2);
        // A whole chain of copies counts as one error, not one per copy, and the second hook must
        // again find just its own.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ContentError"))) << hook;
    }
}

TEST_F(Content, ABrokenSceneLeavesNothingBehind) {
    // The first object is valid and the fault sits in the second, so whatever was made for "Fine"
    // has to be undone.
    WriteAsset("scenes/Broken.json", R"({"objects": [{"name": "Fine", "template": "pair"}, {"scale": "big"}]})");
    std::vector<std::string> failed;
    Scenes::LoadFailed.Subscribe([&failed](const std::string& name) { failed.push_back(name); });
    Scenes::LoadAdditively("Broken");
    Scenes::LoadAdditively("Missing");
    Step();

    // Errors and names arrive in the order in which the scenes were asked for, and a scene without
    // a file is reported like a faulty one.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/Broken.json:1: scale"), HasSubstr("\"Missing\"")));
    EXPECT_THAT(failed, ElementsAre("Broken", "Missing"));
    EXPECT_FALSE(Scenes::FindObject("Fine"));
    // The template of "Fine" refers to cake, so assets that the failed scene brought in must be
    // gone too, not just its objects.
    EXPECT_THAT(Resources::Api().FindObjectsOfTypeAll(AssetType::Of<Recipe>()), testing::IsEmpty());
}

TEST_F(Content, AMissingResourceIsEmptyAndOneOfAnotherClassAnError) {
    // For a name without a file, Load gives an empty result and Require throws. A file that exists
    // but holds another class is an error even for Load.
    EXPECT_FALSE(Resources::Load<Recipe>("pie"));
    EXPECT_THROW(Resources::Require<Recipe>("pie"), ContentError);
    EXPECT_THROW(Resources::Load<Template>("settings/cake"), InvalidCast);
}

}  // namespace
}  // namespace Qwyn
