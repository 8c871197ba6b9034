#pragma once

#include "engine/scene/Component.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

/// Offers a prompt or a gesture under an id, from its creation to its destruction.
class FeedbackRegistrar : public Component {
public:
    virtual Ref<EnumItem> Id() const = 0;
    /// Also works while its object is inactive.
    void ForceRegister();
    /// With `fromDestroy` it never registers again.
    void ForceDeregister(bool fromDestroy);

protected:
    virtual void InternalRegister() = 0;
    virtual void InternalDeregister() = 0;
    void OnCreate() override { ForceRegister(); }
    void OnDestroy() override { ForceDeregister(true); }

private:
    bool isRegistered = false;
    bool isDestroyed = false;
};

class FeedbackTable {
public:
    /// Under an id that is taken it logs an error, and wins.
    void Register(Ref<FeedbackRegistrar> reference);
    void Deregister(const Ref<FeedbackRegistrar>& reference);
    Ref<FeedbackRegistrar> Find(const Ref<EnumItem>& id) const;

private:
    /// By the id's GUID.
    std::map<std::string, Ref<FeedbackRegistrar>> references;
};

/// The application's prompts, or its gestures.
template <class TReference> class GameFeedbackRegistry {
public:
    static void Register(Ref<TReference> reference) { table->Register(reference); }
    static void Deregister(Ref<TReference> reference) { table->Deregister(reference); }
    static Ref<TReference> TryGetById(const Ref<EnumItem>& id) { return table->Find(id).template As<TReference>(); }

private:
    static inline AppStatic<FeedbackTable> table;
};

}
