#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/core/physics/ConfigurableJointSettings.h"
#include "generated/JointConfigs.h"

namespace Corvane::Project {

class CustomJointBehaviour;

/// A named preset for joints that are made while the game runs.
class JointConfig : public EnumItem, public JointConfigsAccessors<JointConfig> {
public:
    static void Reflect(TypeBuilder<JointConfig>& type);

    /// Adds a joint and its watcher to the object of `from`. Without `to` it holds on to the world.
    Ref<CustomJointBehaviour> CreateJoint(const Ref<Rigidbody>& from, const Ref<Rigidbody>& to);

    /// In degrees; 0 for none.
    float BreakAngle() const { return breakAngle; }
    const Project::ConfigurableJointSettings& ConfigurableJointSettings() const { return configurableJointSettings; }

private:
    float breakAngle = 0;
    Project::ConfigurableJointSettings configurableJointSettings;
};

class JointConfigs : public Enum<JointConfig> {};

/// Watches a joint, breaks it when it bends too far, and says when it is gone. The joint never outlives it.
class CustomJointBehaviour : public Component {
public:
    static void Reflect(TypeBuilder<CustomJointBehaviour>& type);

    void Initialize(Ref<ConfigurableJoint> watched, Ref<JointConfig> config);
    const Ref<ConfigurableJoint>& Joint() const { return joint; }
    void DispatchOnJointBreak() { OnJointBreak.Dispatch(); }

    /// Raised once.
    SafeEvent<> OnJointBreak;

private:
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;
    Quaternion RelativeRotation() const;
    void Break();

    Ref<JointConfig> jointConfig;
    Ref<ConfigurableJoint> joint;
    Ref<Rigidbody> rigidbody;
    Quaternion initialJointRotation, initialLocalRotation;
    Vector3 initialLocalPosition;
    /// Several physics steps may pass before the frame's end takes it away.
    bool isBroken = false;
};

/// A named preset for sticky decorations.
class StickinessConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<StickinessConfig>& type);

    /// The body's drags while it is stuck to anything, and once it no longer is.
    float StickyDrag() const { return stickyDrag; }
    float StickyAngularDrag() const { return stickyAngularDrag; }
    float UnconnectedDrag() const { return unconnectedDrag; }
    float UnconnectedAngularDrag() const { return unconnectedAngularDrag; }
    /// Of each joint that a sticky contact makes.
    const Project::ConfigurableJointSettings& ConfigurableJointSettings() const { return configurableJointSettings; }

private:
    float stickyDrag = 0, stickyAngularDrag = 0.05f, unconnectedDrag = 0, unconnectedAngularDrag = 0.05f;
    Project::ConfigurableJointSettings configurableJointSettings;
};

class StickinessConfigs : public Enum<StickinessConfig> {};

}
