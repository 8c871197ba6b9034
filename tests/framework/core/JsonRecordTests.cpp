/*
 * Pins the JSON text of values, records and enum items, and how reading treats text that is old,
 * partial or wrong. Most cases go through a check that writes a value, reads the text into a new
 * one and writes that again. The rest read into existing objects and then look at the result and
 * at the warnings or errors that were logged. Saved text depends on these exact forms, so a
 * changed expectation here means a changed format.
 */
#include "engine/core/math/AnimationCurve.h"
#include "framework/core/json/JsonWrapper.h"
#include "tests/framework/core/TestEnums.h"
#include "tests/framework/core/TestRecords.h"

namespace Corvane::Framework::Fixtures {
namespace {

using namespace JsonWrapper;
using testing::ElementsAre;
using testing::HasSubstr;

class JsonRecords : public FoodTest {
public:
    // The records are registered before each test body, since text can name only registered
    // classes.
    JsonRecords() { RegisterTestRecords(); }

    // Compares texts and not values, so T needs no equality operator, and a member lost in reading
    // shows up as a different second text.
    template <class T> static void ExpectBothWays(const T& value, const std::string& text) {
        EXPECT_EQ(ToJson(value), text);
        T read{};
        EXPECT_TRUE(FromJson(text, read)) << text;
        EXPECT_EQ(ToJson(read), text);
    }
};

TEST_F(JsonRecords, ValuesHaveTheirFixedForms) {
    // A float is widened to double and printed with fifteen significant digits, which is why the
    // tail of 0.1f shows.
    ExpectBothWays(0.1f, "0.100000001490116");
    ExpectBothWays(std::numeric_limits<float>::max(), "3.40282346638529E+38");
    ExpectBothWays('x', R"("x")");
    ExpectBothWays(Topping::Nuts, R"("Nuts")");
    // 5 is 1 | 4, so two flags are written by name with a comma between them.
    ExpectBothWays(Topping(5), R"("Nuts,Cream")");
    ExpectBothWays(std::vector<std::optional<int>>{1, {}}, "[1,null]");
    ExpectBothWays(Quaternion(), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
    // The rectangle is made from a position and a size but written as corners: xMax is 1 + 3 and
    // yMax is 2 + 4.
    ExpectBothWays(Rect{1, 2, 3, 4}, R"({"xMin":1.0,"yMin":2.0,"xMax":4.0,"yMax":6.0})");
    ExpectBothWays(Color::White, R"({"r":1.0,"g":1.0,"b":1.0,"a":1.0})");
    // The mask stores a bit and not the layer's number: 1 << 3 is 8.
    ExpectBothWays(LayerMask::Of(3), R"({"value":8})");
    ExpectBothWays(Bounds{}, R"({"center":{"x":0.0,"y":0.0,"z":0.0},"size":{"x":0.0,"y":0.0,"z":0.0}})");
    ExpectBothWays(AnimationCurve(std::vector<Keyframe>{{1, 2, 3, 4}}),
                   R"({"keys":[{"time":1.0,"value":2.0,"tangentMode":0,"inTangent":3.0,"outTangent":4.0}],)"
                   R"("preWrapMode":"Clamp","postWrapMode":"Clamp"})");
    ExpectBothWays(DateTime(2025, 3, 9, 14, 5, 0, DateTimeKind::Utc), R"("2025-03-09T14:05:00.0000000Z")");
    // 90061.5 seconds are one day (86400), one hour (3600), one minute (60) and 1.5 seconds. The
    // days and the fraction are left out when they are zero, as in the next case.
    ExpectBothWays(TimeSpan::FromSeconds(-90061.5), R"("-1.01:01:01.5000000")");
    ExpectBothWays(TimeSpan::FromMinutes(2), R"("00:02:00")");
    ExpectBothWays(Guid{{0xAB}}, R"("ab000000-0000-0000-0000-000000000000")");
    ExpectBothWays(std::map<std::string, int>{{"a\"", 1}}, R"({"a\"":1})");
    // Keys that are not strings cannot be member names, so the map becomes a list of pairs.
    ExpectBothWays(std::map<int, bool>{{1, true}}, R"([{"Key":1,"Value":true}])");
    // A string key that equals a reserved name also forces the list form, because as a member it
    // would read as a reference.
    ExpectBothWays(std::map<std::string, int>{{"_ref", 1}}, R"([{"Key":"_ref","Value":1}])");
    ExpectBothWays(std::set<int>{2, 1}, "[1,2]");
    ExpectBothWays(IcedLayer(), R"({"glaze":"","height":0,"next":null})");
}

TEST_F(JsonRecords, NestedValuesCarryTheirClassAndIdentity) {
    const auto iced = std::make_shared<IcedLayer>();
    const std::vector<std::shared_ptr<Layer>> layers{iced, std::make_shared<Crumbs>(), iced};
    // The first mention of the shared layer carries an id and the second only refers to it. Crumbs
    // is written as an array, which has no room for a class name, so its elements move into
    // _content.
    ExpectBothWays(layers, R"([{"glaze":"","height":0,"next":null,"_type":"Bakery.IcedLayer","_id":"1"},)"
                           R"({"_content":[],"_type":"Bakery.Crumbs"},{"_ref":"1"}])");
    // At the root neither the class nor the wrapper is written, even though the pointer is
    // declared as Layer.
    EXPECT_EQ(ToJson(layers[0]), R"({"glaze":"","height":0,"next":null})");
    EXPECT_EQ(ToJson(layers[1]), "[]");
}

TEST_F(JsonRecords, TheRootKeepsItsIdWhenItIsReferredTo) {
    const auto ring = std::make_shared<Layer>();
    ring->next = ring;
    const std::string text = *ToJson(ring);
    // The reference to 0 stands in the text before the id itself, and reading must still join the
    // two.
    EXPECT_EQ(text, R"({"height":0,"next":{"_ref":"0"},"_id":"0"})");
    std::shared_ptr<Layer> read;
    ASSERT_TRUE(FromJson(text, read));
    EXPECT_EQ(read->next, read);
    // Each ring holds itself through a shared pointer and would never be freed unless the cycle is
    // cut.
    ring->next = read->next = nullptr;
}

TEST_F(JsonRecords, ReadsInPlace) {
    Cake cake{.name = "old", .weights = {1, 2, 3}, .replaced = {1, 2, 3}, .slices = 4};
    const auto layer = cake.top = std::make_shared<IcedLayer>();
    // Members that the text leaves out keep their values, pieces is read into slices, and the
    // unknown member is ignored without a warning.
    ASSERT_TRUE(FromJson(R"({"weights":[7,8],"replaced":[7],"pieces":5.0,"top":{"glaze":"x"},"other":1})", cake));
    EXPECT_EQ(cake.name, "old");
    // Elements are overwritten by position, so the third stays, whereas the list below is emptied
    // before it is read.
    EXPECT_THAT(cake.weights, ElementsAre(7, 8, 3));
    EXPECT_THAT(cake.replaced, ElementsAre(7));
    EXPECT_EQ(cake.slices, 5);
    // The existing layer is filled and not replaced, so its glaze is found although the text names
    // no class.
    EXPECT_EQ(cake.top, layer);
    EXPECT_EQ(static_cast<IcedLayer&>(*layer).glaze, "x");
    EXPECT_THAT(TakeWarnings(), ElementsAre());
}

TEST_F(JsonRecords, ReadsTheOlderShapes) {
    Cake cake;
    // Here SourceId with Data defines an object and ReferenceId points back to it: replaced takes
    // the [4] of weights, and layers holds the very object in top.
    ASSERT_TRUE(FromJson(R"({"weights":{"SourceId":"2","Data":[4]},"replaced":{"ReferenceId":"2"},)"
                         R"("top":{"SourceId":"1","Data":{"Type":"Bakery.IcedLayer","Data":{"height":3}}},)"
                         R"("layers":[{"ReferenceId":"1"}]})",
                         cake));
    EXPECT_TRUE(std::dynamic_pointer_cast<IcedLayer>(cake.top));
    EXPECT_EQ(cake.top->height, 3);
    EXPECT_THAT(cake.layers, ElementsAre(cake.top));
    EXPECT_THAT(cake.replaced, ElementsAre(4));
}

TEST_F(JsonRecords, AMemberThatDoesNotFitIsSkippedWithAWarning) {
    const std::pair<std::string, const char*> table[] = {
        {R"({"slices":"x"})", "PrimitiveConverter expected number but got String in \"x\""},
        {R"({"slices":256})", "256 is out of range"},
        {R"({"slices":NaN})", "NaN is out of range"},
        {R"({"weights":[1e39]})", "1E+39 is out of range"},
        {R"({"topping":"Soap"})", "Cannot find enum name Soap on type"},
        {R"({"stock":{"a":[]}})", "expected number but got Array"},
        {R"({"resting":"25:00:00"})", "is not a TimeSpan"},
        {R"({"top":{"_ref":"7"}})", "No object with the id \"7\""},
        {R"({"top":{"_ref":7}})", "_ref expected String"},
        {R"({"weights":{"_content":[],"_id":"1"},"top":{"_ref":"1"}})", "is not a Corvane"},
    };
    for (const auto& [text, warning] : table) {
        Cake cake;
        // A member that does not fit costs only itself: reading still succeeds, and the cake
        // prints like a new one.
        EXPECT_TRUE(FromJson(text, cake));
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(warning)));
        EXPECT_EQ(ToJson(cake), ToJson(Cake())) << text;
    }
}

TEST_F(JsonRecords, TextCanMakeOnlyRecordsThatFit) {
    const std::pair<std::string, const char*> table[] = {
        {"Nothing", "Unable to locate specified type \"Nothing\""},
        {"Bakery.SecretLayer", "Unable to locate specified type"},
        {"Bakery.Cake", "cannot hold an instance of Bakery.Cake"},
    };
    for (const auto& [name, warning] : table) {
        std::shared_ptr<Layer> layer;
        // The three names fail differently: one is unknown, one is a class that is not registered
        // as a record, and one is a record but not a Layer. Each time a plain Layer is made
        // instead.
        ASSERT_TRUE(FromJson(R"({"height":2,"_type":")" + name + "\"}", layer));
        const Layer& made = *layer;
        EXPECT_EQ(typeid(made), typeid(Layer));
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(warning)));
    }
    std::shared_ptr<void> result;
    EXPECT_FALSE(FromJson("{}", TypeOf<SecretLayer>(), result));
    EXPECT_THAT(TakeErrors(), ElementsAre("Bakery.SecretLayer is not a record"));
    EXPECT_TRUE(FromJson(R"({"slices":3})", TypeOf<Cake>(), result));
    EXPECT_EQ(static_cast<Cake*>(result.get())->slices, 3);
}

TEST_F(JsonRecords, WholeFailuresAreReported) {
    Cake cake;
    // Empty text fails without logging anything, broken text throws, and the last two cases fail
    // with a logged error. Callers must therefore expect both a false result and an exception.
    EXPECT_FALSE(FromJson("", cake));
    EXPECT_THROW(FromJson("{", cake), JsonParseError);
    EXPECT_FALSE(FromJson("[1]", cake));
    EXPECT_FALSE(ToJson(EnumItem::CreateInstance<Food>()));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("RecordConverter expected Object but got Array in [1]", "No parent enum found"));
}

TEST_F(JsonRecords, EnumItemsTravelByGuid) {
    // Leaves the object open, so that a caller can add _type or just the closing brace.
    const auto form = [](std::string_view parent, std::string_view item) {
        return fmt::format(R"({{"ParentEnum":"{}","ItemGuid":"{}","EnumItemName":"Lemon")", parent, item);
    };
    const std::string lemon = form(FoodsGuid, LemonGuid),
                      typed = lemon + R"(,"_type":"Corvane.Framework.Fixtures.Citrus"})";
    ExpectBothWays(std::vector{Item("Lemon").As<Citrus>()}, "[" + lemon + "}]");
    ExpectBothWays(std::vector{Item("Lemon")}, "[" + typed + "]");
    // The set writes the class even when it is exactly the declared one, unlike the list of Citrus
    // above.
    ExpectBothWays(EnumItemSet<Citrus>{Item("Lemon").As<Citrus>()}, "[" + typed + "]");

    Ref<Citrus> item = Item("Lemon").As<Citrus>();
    // An unknown parent or an item of the wrong kind fails and leaves the target as it was. An
    // unknown item in a known parent succeeds, but sets the target to null and logs an error.
    EXPECT_FALSE(FromJson(form("x", LemonGuid) + "}", item));
    EXPECT_FALSE(FromJson(form(FoodsGuid, Item("Jam")->EnumItemGuid()) + "}", item));
    EXPECT_TRUE(item);
    EXPECT_TRUE(FromJson(form(FoodsGuid, "y") + "}", item));
    EXPECT_FALSE(item);
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot find parent enum with guid x", HasSubstr("Jam is not a"),
                                          "Cannot find enum item 'Lemon' with guid 'y', its value is assigned null"));
}

}
}
