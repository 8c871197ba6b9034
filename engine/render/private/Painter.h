#pragma once

#include "engine/render/Light.h"
#include "engine/render/private/DrawList.h"
#include "engine/render/private/Variants.h"

namespace Corvane::Engine {

/// Draws into the bound framebuffer, for one view under one light.
class Painter {
public:
    explicit Painter(const View& view);

    /// The direction of a light over the view's left shoulder.
    static Vector3 DefaultLightDirection(const View& view);
    void SetLight(const Lighting& lighting, Vector3 direction);

    /// Keeps the order, joining neighbours into instanced draws where it can.
    void Draw(std::span<const DrawItem> items, float alpha = 1);
    /// Sets the program and the state for a draw that follows. `features` adds to what the material calls for.
    void Apply(const Material& material, const PropertyBlock& overrides, uint32_t features);
    /// Notes a draw that was made.
    void Count(size_t indices);
    /// The material, program and textures that the last `Apply` set, for the account of what drawing prepares.
    std::string DescribeApplied() const;

    const View view;
    /// The uniforms that hold for the whole picture.
    PropertyBlock values;
    /// What every draw gets: shadows, fog or depth only.
    uint32_t sharedFeatures = 0;
    int pass = 0;
    GLuint shadowMap = 0;

private:
    size_t unflushed = 0;
    struct Applied {
        const Material* material = nullptr;
        const Shader* shader = nullptr;
        ShaderVariant variant;
        const Texture* texture = nullptr;
    } applied;
};

}
