#pragma once

#include "framework/assets/AssetReferenceScene.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {

/// An asset that refers to others in each of the two ways.
struct TestJar : Asset {
    static void Reflect(TypeBuilder<TestJar>& type) {
        type.Base<Asset>().Field("inner", &TestJar::inner).Field("later", &TestJar::later);
    }

    Ref<TestJar> inner;
    AssetReference<TestJar> later;
};

/// A test on a small content of its own, whose files it may damage:
///
///     jam            Jam (needs Sugar; names Lid for later), the scene Cellar; tagged "preserves"
///     sugar          Sugar
///     pantry/lids    Lid
///     hen, egg       Hen and Egg, which need each other
///
/// and whatever files it is given besides.
class BundleTest : public EngineTest {
public:
    /// A path in the content folder, and the text of the file.
    using ContentFile = std::pair<const char*, const char*>;

    explicit BundleTest(std::span<const ContentFile> more = {});

    template <class T> static AssetReference<T> Named(std::string_view name) {
        return AssetReference<T>(Assets::Find(Value::Of(name), TypeOf<T>())->guid);
    }
    static AssetReference<TestJar> Jar(std::string_view name) { return Named<TestJar>(name); }
    static AssetReferenceScene Cellar();

    /// Takes a bundle's file away, or puts it back.
    void SetBundleMissing(std::string_view bundle, bool isMissing);
};

}
