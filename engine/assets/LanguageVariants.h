#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <vector>

namespace Corvane::Engine {

/// The assets that stand for one in other languages, such as a packet with its label in other words: by language code,
/// their GUIDs. Only the one asked for is loaded, the first time, and it lasts while the asset that holds them does.
struct LanguageVariants {
    static void Reflect(TypeBuilder<LanguageVariants>& type);

    std::map<std::string, std::string, std::less<>> guids;

    /// The one for the language ("pt-BR", else "pt"); null where `owner` stands for it itself, or the other is lost.
    Object* For(const Asset& owner, std::string_view language);
    /// The codes of the languages with one of their own.
    std::vector<std::string> Languages() const;

private:
    std::string shownGuid;
    Ref<Object> shown;
};

}
