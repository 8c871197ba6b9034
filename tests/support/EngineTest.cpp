/*
 * Gives each test an application with a fixed step and seed, a captured log and a scratch folder.
 * YAML written in a test is parsed, imported together with what was added before, packed into a
 * bundle file and opened, after which its assets load by name. Time passes only as frames are run,
 * so waits are counted in frames.
 */
#include "tests/support/EngineTest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Error.h"
#include "framework/assets/loaders/AssetBundlePaths.h"
#include "tools/bake/Baker.h"
#include "tools/bake/source/SourceFiles.h"

#ifdef CREMIO_ENGINE_TYPES_ONLY
#include "framework/assets/AssetsTypes.h"
#elif defined(CREMIO_NETWORK_TYPES_ONLY)
#include "app/AppTypes.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "net/NetworkTypes.h"
#else
#include "devtools/DevTools.h"
#endif

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* InlineFile = "test/Inline.yaml";

// A plain text search that may also hit inside a string, which merely brings in the game's sources
// without need.
bool RefersToSources(const std::string& yaml) {
    return yaml.find("use:") != yaml.npos || yaml.find('$') != yaml.npos;
}

// The engine's own tests know its classes and the framework's below them, which the baker reads; the network's own,
// those of the application and the network too; the others know the game's and its tools' as well.
void RegisterTypes() {
#ifdef CREMIO_ENGINE_TYPES_ONLY
    Framework::RegisterEngineAndFrameworkTypes();
#elif defined(CREMIO_NETWORK_TYPES_ONLY)
    Framework::RegisterEngineAndFrameworkTypes();
    Framework::RegisterFrameworkUiTypes();
    Project::RegisterAppTypes();
    Project::RegisterNetworkTypes();
#else
    Project::RegisterModulesWithDevTools();
#endif
}

const Bake::Sources& GameSources() {
    // Read once, on first use. AddEntries works on a copy, so what one test adds never reaches
    // another.
    static const Bake::Sources sources(SourceFolder() / "content");
    return sources;
}

}

LogCapture::LogCapture()
    : listener([this](LogLevel level, std::string_view line) { lines[size_t(level)].emplace_back(line); },
               LogListener::Console::Silence) {}

LogCapture::~LogCapture() {
    // Taking the errors earlier is how a test accepts them. Warnings left over do not fail it.
    for (const std::string& error : Take(LogLevel::Error)) ADD_FAILURE() << "Logged error: " << error;
}

std::vector<std::string> LogCapture::Take(LogLevel level) {
    // Leaves an empty list behind, so a second call returns only newer lines.
    return std::exchange(lines[size_t(level)], {});
}

ScratchFolder::ScratchFolder() {
    std::string name = fs::temp_directory_path() / "cremio-test-XXXXXX";
    // mkdtemp replaces the six X's in place, hence the writable string.
    if (!mkdtemp(name.data())) throw Error("Could not make a folder in {}", fs::temp_directory_path().string());
    path = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

fs::path SourceFolder() {
    // The text file lies one level above the program's folder: for /b/bin/tests it is
    // /b/source-folder.txt. Throws if it cannot be read.
    return Bake::ReadWholeFile(fs::read_symlink("/proc/self/exe").parent_path() / "../source-folder.txt").value();
}

EngineTest::EngineTest(float frameTime) : frameTime(frameTime) {
    Restart();
}

EngineTest::~EngineTest() = default;

void EngineTest::Restart(const fs::path& dataFolder) {
    application.reset();
    // Starts the numbering of bundles and spawned templates over.
    addedFiles.clear();
    application.emplace(ApplicationOptions{.dataFolder = dataFolder, .fixedFrameTime = frameTime, .seed = 1});
    RegisterTypes();
}

void EngineTest::Frames(int count) {
    for (int i = 0; i < count; ++i) application->RunFrame();
}

void EngineTest::Seconds(float seconds) {
    Frames(RoundToInt(seconds / frameTime));
}

bool EngineTest::RunUntil(FunctionRef<bool()> done, float limit) {
    // Asks before each frame and once after the last: a limit of 10 at 1/60 second runs at most
    // 600 frames, and none if already done.
    for (int left = RoundToInt(limit / frameTime); !done(); --left) {
        if (left <= 0) return false;
        Frames();
    }
    return true;
}

void EngineTest::AddContent(const std::string& yaml) {
    AddEntries(Bake::ParseYaml(yaml, InlineFile), RefersToSources(yaml));
}

Ref<SceneObject> EngineTest::Spawn(const std::string& yaml, Ref<SceneObject> parent) {
    // Numbered before the file is added, so the first is Spawned0, in bundle test1.
    const std::string name = fmt::format("Spawned{}", addedFiles.size());
    Value file;
    file.Set("Template " + name, Bake::ParseYaml(yaml, InlineFile));
    AddEntries(std::move(file), RefersToSources(yaml));
    return Instantiate(Assets::Load<SceneObject>(name), parent);
}

void EngineTest::AddEntries(Value file, bool needsGameContent) {
    Bake::Sources sources = needsGameContent ? GameSources() : Bake::Sources();
    // Earlier additions come along so that new entries can refer to them, but only the new file's
    // entries are imported.
    for (const Value& earlier : addedFiles) sources.Add(InlineFile, earlier);
    const auto entries = sources.Add(InlineFile, addedFiles.emplace_back(std::move(file)));
    auto assets = Bake::ImportEntries(sources, entries, Bake::MakePipeline(), Bake::ImportCache({}, {}, {}));

    const std::string bundle = fmt::format("test{}", addedFiles.size());
    std::vector<const StoredAsset*> stored;
    std::vector<AssetEntry> rows;
    for (StoredAsset& asset : assets) {
        // Set before the entry is copied into the rows, which would otherwise lack it. The
        // pointers need the assets to stay in place until they are packed.
        asset.entry.bundle = bundle;
        stored.push_back(&asset);
        rows.push_back(asset.entry);
    }
    // Content of the test's own gets the bundle beside its others; otherwise it goes to the
    // scratch folder, keeping the game's baked folder untouched.
    const bool hasOwnContent = Application::DataFolder().parent_path() == scratch.Path();
    const fs::path path =
        hasOwnContent ? Framework::AssetBundlePaths::GetAssetBundlePath(bundle) : scratch.Path() / bundle;
    Bake::WriteIfChanged(path, BundleFile::Pack(bundle, stored));
    AssetBundle::Open(path);
    Bake::ValidateAssets(rows);
}

}
