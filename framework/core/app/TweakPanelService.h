#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Corvane::Framework {

enum class DoAfterAction { Refresh, Rebuild, Close };
enum class ActivateTweakPanelOption { IfDebugBuild, Always, Never };
enum class TweakFlag { Default, ReadOnly };

// Marks that put a class, a field or a method on the developers' tweak panel:
//
//     type.Mark(TweakableClassAttribute{"Baking"});
//     type.Field("heat", &Oven::heat).Mark(TweakableFieldAttribute{});
//     type.Method("Reset", &Oven::Reset).Mark(TweakActionAttribute{.Caption = "Cool down"});

struct TweakableClassAttribute {
    static constexpr const char* DEFAULT_CATEGORY_NAME = "General";

    std::string categoryName = DEFAULT_CATEGORY_NAME;
    std::string Title;
    /// The field whose value is the title.
    std::string TitleProperty;
};

struct TweakableFieldAttribute {
    TweakFlag flags = TweakFlag::Default;

    bool IsReadOnly() const { return flags == TweakFlag::ReadOnly; }
};

struct TweakActionAttribute {
    std::string Caption;
    Framework::DoAfterAction DoAfterAction = DoAfterAction::Refresh;
    /// A key code; 0 for none.
    int Hotkey = 0;
};

/// A button added to an object's rows at run time.
struct TweakAction {
    Ref<Object> Target;
    Engine::Action<> Action;
    std::string Name;
    Framework::DoAfterAction DoAfterAction = DoAfterAction::Refresh;
};

/// Objects are held weakly, and changes show when the panel is next built or refreshed.
class ITweakPanelService {
public:
    virtual ~ITweakPanelService() = default;

    virtual void RegisterTweakableObject(Ref<Object> instance) = 0;
    virtual void UnregisterTweakableObject(Ref<Object> instance) = 0;
    virtual void AddTweakAction(Ref<Object> target, Action<> action, std::string name, DoAfterAction doAfterAction) = 0;
    virtual void ClearAddedTweakActions(Ref<Object> target) = 0;
    virtual bool IsOpen() const = 0;
};

/// Whether this run has a panel at all: with `IfDebugBuild`, the default, only in debug mode. Builds without the
/// developer tools never have one.
namespace TweakPanelUse {

bool UseTweakPanel();
/// `Always` or `Never`; only until the panel has woken, which calls `Lock`.
void SetUseTweakPanel(bool value);
void Lock();
bool IsLocked();

}

/// Stands in for the panel outside debug mode, and removes itself in it.
class StubTweakPanel final : public Component, public ITweakPanelService {
public:
    void RegisterTweakableObject(Ref<Object>) override {}
    void UnregisterTweakableObject(Ref<Object>) override {}
    void AddTweakAction(Ref<Object>, Action<>, std::string, DoAfterAction) override {}
    void ClearAddedTweakActions(Ref<Object>) override {}
    bool IsOpen() const override { return false; }

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}
