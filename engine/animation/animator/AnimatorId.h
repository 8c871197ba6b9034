#pragma once

#include "engine/core/Hash.h"
#include "engine/core/Object.h"

#include <string>

namespace Corvane::Engine {

/// The name of an animator's parameter or state. Made from text wherever one is asked for; as a field, content gives
/// the name.
class AnimatorId {
public:
    static void Reflect(TypeBuilder<AnimatorId>& type);

    /// The same in every run. It is positive, so 0 and -1 are free to mean none.
    static constexpr int HashOf(std::string_view name) { return int(StableHash(name) % 0x7FFFFFFF) + 1; }

    AnimatorId() = default;
    AnimatorId(std::string name) : name(std::move(name)), hash(this->name.empty() ? 0 : HashOf(this->name)) {}
    AnimatorId(const char* name) : AnimatorId(std::string(name)) {}
    AnimatorId(std::string_view name) : AnimatorId(std::string(name)) {}

    const std::string& Name() const { return name; }
    /// 0 when it names nothing.
    int Hash() const { return hash; }
    explicit operator bool() const { return hash != 0; }
    bool operator==(const AnimatorId& other) const { return hash == other.hash; }

private:
    std::string name;
    int hash = 0;
};

}
