#pragma once

#include "engine/render/Texture.h"

namespace Corvane::Project {

/// The chart that colourings are mixed in, painted from what the primaries and their mixes should look like.
class RybColorChart : public Texture {
public:
    static void Reflect(TypeBuilder<RybColorChart>& type);
    void OnAfterLoad() override;

private:
    void ReadPayload(std::string) override {}
    Color Mix(Vector3 redYellowBlue) const;

    Color red, yellow, blue, orange, green, purple, brown;
};

}
