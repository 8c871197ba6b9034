/*
 * Sets up enum content for tests to load: the C++ types are registered first, then text content
 * defines their items, which Item looks up by name.
 */
#pragma once

#include "framework/core/enums/EnumItemSet.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework::Fixtures {

class Food : public EnumItem {
public:
    static void Reflect(TypeBuilder<Food>& type) { type.Base<EnumItem>().Field("sweetness", &Food::sweetness); }
    int sweetness = 0;
};

class Citrus : public Food {};
class Foods : public Enum<Food> {};

/// Foods holds Bread and Jam, and Fruits extends it with Lemon.
class FoodTest : public EngineTest {
public:
    static constexpr const char* FoodsGuid = "000000000000000000000000000000aa";
    static constexpr const char* LemonGuid = "000000000000000000000000000000cc";

    FoodTest() {
        Types::Add<Food, Citrus, Foods>();
        // Doubled braces are fmt escapes for single ones. Bread takes the default sweetness of 1
        // and Jam overrides it with 9. Fruits may name its base before that is defined.
        AddContent(fmt::format(R"(
Enum Fruits:
  base: Foods
  items:
    Citrus Lemon: {{guid: "{}"}}
Enum Foods:
  guid: "{}"
  defaults: {{sweetness: 1}}
  items: {{Bread: {{}}, Jam: {{sweetness: 9}}}}
)",
                               LemonGuid, FoodsGuid));
    }

    static Ref<Food> Item(const char* name) { return Assets::Load<Food>(name); }
};

}
