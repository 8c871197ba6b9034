/*
 * Finds the asset that replaces another in a given language and keeps the last one it loaded, so
 * asking again for the same one loads nothing.
 */
#include "engine/assets/LanguageVariants.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void LanguageVariants::Reflect(TypeBuilder<LanguageVariants>& type) {
    type.Field("guids", &LanguageVariants::guids);
}

Object* LanguageVariants::For(const Asset& owner, std::string_view language) {
    if (guids.empty()) return nullptr;
    auto found = guids.find(language);
    // Falls back to the part before the hyphen, "pt" for "pt-BR"; a code without one is just
    // looked up again.
    if (found == guids.end()) found = guids.find(language.substr(0, language.find('-')));
    if (found == guids.end() || found->second == owner.AssetGuid()) return nullptr;
    // A lost one is reported once, not every frame.
    if (found->second != shownGuid) shown = Assets::LoadFor(owner, shownGuid = found->second);
    return shown.Get();
}

std::vector<std::string> LanguageVariants::Languages() const {
    std::vector<std::string> codes;
    for (const auto& [code, guid] : guids) codes.push_back(code);
    return codes;
}

}
