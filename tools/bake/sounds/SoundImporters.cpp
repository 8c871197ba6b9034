/*
 * Bakes each sound recipe into a clip, which holds the samples, and a key, which holds how to play
 * them. Both importers take `key` out of the entry, render the rest and pass the result to Emit
 * with defaults that suit a loop or a single play. A RecipeError is logged and ends the work on
 * that entry. FillDefaultLibrary works on the baked assets instead, and gathers the keys that have
 * no enum yet.
 */
#include "tools/bake/sounds/SoundImporters.h"

#include "tools/bake/sounds/SoundRecipes.h"

namespace Corvane::Bake {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

/// Emits the clip and its key: `defaults`, overridden by what the entry gave as its `key`.
void Emit(Import& import, Value clipFields, std::string payload, const Value& key, const Settings& defaults) {
    const SourceLocation location = import.body.location;
    // Checked before anything is emitted, so that a malformed key leaves no clip behind.
    if (!key.IsNull() && !key.IsMap()) Recipe(key).Fail("expected a map of the key's fields");
    AssetEntry& clip = import.Emit("AudioClip", std::move(clipFields), std::move(payload)).entry;
    // The clip needs a GUID of its own for the key's `clips` to name; it follows from the path.
    clip.guid = DeriveGuid(clip.path);
    Value fields = Value::Map(location);
    fields.Set("clips", Value::Text(clip.guid, location));
    for (const auto& [name, text] : defaults) fields.Set(name, Value::Text(text, location));
    // Set after the defaults so that the entry wins: a `fadeOut` of 1 replaces the looping 0.15.
    for (const Value& field : key.items) fields.Set(field.key, field);
    // A given GUID is the key's, since that is what other things refer to.
    import.Emit("AudioPlayableKey", std::move(fields));
}

void ImportSound(Import& import) try {
    // Taken out first, because BuildSound rejects keys that it does not know.
    const Value key = import.body.Take("key");
    std::string payload;
    // Low byte first: 0x1234 is stored as 0x34, 0x12.
    for (int16_t sample : BuildSound(Recipe(import.body)).ToPcm()) payload += {char(sample), char(sample >> 8)};
    const Settings once{{"pitchRange", "0.05"}};
    const Settings looping{{"loop", "true"}, {"randomStartPoint", "true"}, {"fadeIn", "0.08"}, {"fadeOut", "0.15"}};
    // The entry's `loop` is a length in seconds, while the key's `loop` is a flag.
    Emit(import, Value::Map(import.body.location), std::move(payload), key, import.body.Find("loop") ? looping : once);
} catch (const RecipeError& error) {
    Log::Error(error.what());
}

void ImportMusic(Import& import) try {
    const Value key = import.body.Take("key");
    const Recipe music(import.body);
    const std::vector<uint8_t> file = BuildMusic(music).ToOggVorbis();
    Value clipFields = Value::Map(import.body.location);
    clipFields.Set("compressed", Value::Text("true"));
    Settings defaults{{"mixGroup", "Music"}, {"fadeOut", "0.6"}};
    // BuildMusic reads the same flag to choose between trimming the end and folding it into the
    // start, so the key loops just when the recording was made to.
    if (!music.Flag("once")) defaults.insert(defaults.end(), {{"loop", "true"}, {"fadeIn", "0.4"}});
    Emit(import, std::move(clipFields), {file.begin(), file.end()}, key, defaults);
} catch (const RecipeError& error) {
    Log::Error(error.what());
}

void FillDefaultLibrary(BakedContent& content) {
    const auto library = std::ranges::find_if(content.assets, [](const StoredAsset& asset) {
        return asset.entry.type == "AudioLibrary" && asset.fields["isDefaultLibrary"].text == "true";
    });
    if (library == content.assets.end()) return;
    // The library's own items stay in front, and the found keys are added behind them.
    Value items = Value::List(library->fields["items"].items);
    for (StoredAsset& key : content.assets) {
        if (key.entry.type != "AudioPlayableKey" || key.fields.Find("parentEnum")) continue;
        key.fields.Set("parentEnum", Value::Text(library->entry.guid, key.fields.location));
        items.items.push_back(Value::Text(key.entry.guid, key.fields.location));
        // The library loads all its keys, and must not open every feature's bundle for that. The clips stay where they
        // are.
        key.entry.bundle = library->entry.bundle;
    }
    library->fields.Set("items", std::move(items));
}

}

void AddSoundImporters(Pipeline& pipeline) {
    const std::vector<std::string> code{"tools/bake/sounds", "tools/bake/Recipe.cpp"};
    pipeline.importers.push_back({"Sound", ImportSound, code});
    pipeline.importers.push_back({"Music", ImportMusic, code});
    pipeline.tables.push_back(FillDefaultLibrary);
}

}
