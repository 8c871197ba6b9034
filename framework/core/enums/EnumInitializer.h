/*
 * A component that holds a list of enums, plus the interface through which an enum opts in to
 * being initialised by it, at creation or on demand.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/core/enums/EnumBase.h"

namespace Corvane::Framework {

class IEnumInitializable {
public:
    virtual ~IEnumInitializable() = default;
    virtual void OnInitialize() = 0;
};

/// Initialises the listed enums that are `IEnumInitializable`.
class EnumInitializer : public Component {
public:
    static void Reflect(TypeBuilder<EnumInitializer>& type);

    void InitializeEnums();

    std::vector<Ref<EnumBase>> enumsToInitialize;
    bool initializeOnAwake = false;

private:
    void OnCreate() override;
};

}
