#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/reflection/Value.h"

#include <map>

namespace Corvane::Engine {

/// Some of a language's texts. The asset's name is the language's code, and each content folder may have its own.
class Terms final : public Asset {
public:
    static void Reflect(TypeBuilder<Terms>& type);

    struct Entry {
        std::string text;
        SourceLocation location;
    };

    /// Every `Terms` of a language.
    static std::vector<Ref<Terms>> Of(std::string_view language);

    /// By key; nested maps in content are joined with dots.
    std::map<std::string, Entry, std::less<>> entries;

private:
    void OnValidate(Validation& validation) override;
};

}
