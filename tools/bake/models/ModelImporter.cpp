#include "tools/bake/models/ModelImporter.h"

#include "tools/bake/models/Model.h"

namespace Corvane::Bake {
namespace {

void ImportModel(Import& import) try {
    std::map<std::string, Value> included;
    const auto findModel = [&](const Recipe& name) {
        if (!included.contains(name.Text())) {
            std::optional<Value> body = import.ReadEntry("Model", name.Raw());
            if (!body) name.Fail("this model cannot be included");
            included[name.Text()] = std::move(*body);
        }
        return Recipe(included[name.Text()]);
    };
    const std::vector<uint8_t> bytes = BuildModel(Recipe(import.body), {.findModel = findModel}).Encode();
    import.Emit("Mesh", Value::Map(import.body.location), {bytes.begin(), bytes.end()});
} catch (const RecipeError& error) {
    Log::Error(error.what());
}

}

Importer ModelImporter() {
    return {"Model",
            ImportModel,
            {"tools/bake/models", "tools/bake/Recipe.cpp", "engine/geometry", "engine/render/MeshData.cpp"}};
}

}
