/*
 * Turns the map from tags to bundle names into lists of text and adds it to the content as one
 * resource asset.
 */
#include "tools/bake/BundleTags.h"

namespace Corvane::Bake {

void AddBundleTagTable(BakedContent& content) {
    Value fields;
    Value& tags = fields.Set("tags", Value::Map());
    for (const auto& [tag, bundles] : content.bundleTags) {
        Value& names = tags.Set(tag, Value::List());
        for (const std::string& bundle : bundles) names.items.push_back(Value::Text(bundle));
    }
    content.AddResource("AssetBundleTagDatabase", "AssetBundleTagDatabase", std::move(fields));
}

}
