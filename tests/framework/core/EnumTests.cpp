/*
 * Checks enums whose items come from content, then the containers keyed by those items, the errors
 * for faulty content, and editing by tools. Most cases turn on the difference between an enum's
 * own items and those that it lists from enums derived from it. Identity is the item's guid and
 * not its address.
 */
#include "framework/core/enums/EnumItemMap.h"
#include "tests/framework/core/TestEnums.h"

namespace Corvane::Framework::Fixtures {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using DynamicEnum = FoodTest;

TEST_F(DynamicEnum, ABaseListsItsOwnItemsAndThenThoseOfItsDerivedEnums) {
    const Ref<Enum<Food>> foods = Foods::Values();
    const Ref<Food> lemon = Item("Lemon");
    EXPECT_THAT(foods->Items(), ElementsAre(Item("Bread"), Item("Jam"), lemon));
    EXPECT_EQ((*foods)[0]->sweetness, 1);
    EXPECT_EQ((*foods)[1]->sweetness, 9);
    EXPECT_TRUE(lemon.Is<Citrus>());
    EXPECT_EQ(foods->IndexOf(lemon), 2);
    // The index counts across the base's whole list, after Bread and Jam, while the order counts
    // within the enum that owns the item.
    EXPECT_EQ(lemon->Order(), 0);
    EXPECT_EQ(foods->GetEnumItem(LemonGuid), lemon);
    // The bare name is not found in the base although the item is listed; the registry below finds
    // it by the path Fruits/Lemon.
    EXPECT_FALSE(foods->Contains("Lemon"));
    EXPECT_THAT([&] { (*foods)[3]; }, ThrowsMessage<ArgumentError>("index: 3 out of range 0 - 2"));
    EXPECT_EQ(lemon->GetIdentifierName(nullptr, EnumItemIdentifierType::Field), "fruits_Lemon");
    EXPECT_EQ(lemon->ParentEnum()->GetPopupName(), "Foods/Fruits");
    EXPECT_EQ(EnumRegistry::GetEnum(FoodsGuid), foods);
    EXPECT_EQ(EnumRegistry::FindItem("Foods", "Fruits/Lemon"), lemon);
    EXPECT_FALSE(EnumRegistry::GetEnum(LemonGuid));
    EXPECT_THROW(foods->RemoveAt(0), NotSupportedError);
}

TEST_F(DynamicEnum, DerivedGuidsNeverChange) {
    // JSON refers to an item by guid and reads an unknown one as null, so a changed derivation
    // would lose items from text already written.
    EXPECT_EQ(Item("Jam")->EnumItemGuid(), "9005c0cd6b452ba85e95cb446338194d");
}

TEST_F(DynamicEnum, SetsAndMapsGoByGuid) {
    // The clone is another object with the same guid, so it stands for the same key below.
    const Ref<Food> bread = Item("Bread"), jam = Item("Jam"), sameJam = CloneAsset(jam);
    EnumItemSet<Food> set{jam, sameJam, bread};
    EXPECT_EQ(set.ToString(), "[Jam,Bread]");
    EXPECT_TRUE(set.IsSupersetOf(std::vector{sameJam}));
    EXPECT_FALSE(set.IsSubsetOf(std::vector{jam}));
    // Unlike in mathematics, the empty set is not a subset here.
    EXPECT_FALSE(EnumItemSet<Food>().IsSubsetOf(set));
    EXPECT_FALSE(set.Contains(EnumItem::CreateInstance<Food>()));

    EnumItemMap<Food, int> map;
    map.Add(jam, 1);
    map.Set(bread, 2);
    // Setting through the clone replaces the 1 under jam and keeps its place, hence 3 before 2.
    map.Set(sameJam, 3);
    EXPECT_THAT(map.Values(), ElementsAre(3, 2));
    EXPECT_THAT([&] { map.Add(sameJam, 4); }, ThrowsMessage<ArgumentError>("Duplicate key Jam"));
    EXPECT_TRUE(map.Remove(jam));
    // Reading a missing key gives the default value and does not add the key, as the next line
    // shows.
    EXPECT_EQ(map[jam], 0);
    EXPECT_THAT(map.Keys(), ElementsAre(bread));
}

TEST_F(DynamicEnum, MistakesInContentAreNamed) {
    const std::pair<const char*, const char*> table[] = {
        {"Enum Fods: {items: [A]}", "'Fods' is not a registered kind of EnumBase. Did you mean 'Foods'?"},
        {"Enum A: {base: Foods, items: [Foods X]}", "'Foods' is not a registered kind of Food"},
        {"Enum B: {base: Foods, items: {X: {guid: 12}}}", "a guid is 32 lower-case hexadecimal digits"},
        {"Enum C: {base: Foods, items: {X: {sweet: 1}}}", "Food has no field 'sweet'"},
    };
    for (const auto& [yaml, message] : table) {
        AddContent(yaml);
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(message)));
    }
}

TEST(EnumAuthoring, ToolsCanEditAnEnum) {
    const Application application({.isPlaying = false});
    const auto root = MakeAsset<Foods>(), derived = MakeAsset<Foods>();
    TypeOf<Food>();
    std::vector<Ref<Food>> items;
    for (const int sweetness : {2, 1, 3}) items.emplace_back(EnumItem::CreateInstance<Food>())->sweetness = sweetness;
    derived->SetBaseEnum(root);
    EXPECT_TRUE(root->Add(items[0]) && root->Add(items[1]) && derived->Add(items[2]));
    // The item already belongs to the derived enum, so the base refuses it.
    EXPECT_FALSE(root->Add(items[2]));
    root->SortBy("sweetness", false);
    EXPECT_THAT(root->Items(), ElementsAre(items[1], items[0], items[2]));
    // Index 2 is the derived enum's item, and a swap cannot cross from one enum to the other.
    EXPECT_THROW(root->Swap(0, 2), NotSupportedError);
    // Removal, unlike swapping, does reach through the base into the enum that owns the item.
    EXPECT_TRUE(root->Remove(items[2]));
    EXPECT_EQ(derived->Count(), 0);
    // Run-time enums and their items hold each other.
    root->Clear();
}

}
}
