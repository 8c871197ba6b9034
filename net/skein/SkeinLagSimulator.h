#pragma once

#include "net/MultiplayerService.h"

namespace Corvane::Project {

/// Artificial lag, jitter and loss on the connection to the room service, for the developer tools.
class ILagSimulator {
public:
    virtual ~ILagSimulator() = default;
    virtual bool IsEnabled() const = 0;
    /// Milliseconds.
    virtual int Lag() const = 0;
    virtual int Jitter() const = 0;
    /// Percent.
    virtual int PacketDrop() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    /// Each sets the incoming and the outgoing value alike.
    virtual void SetLag(int milliseconds) = 0;
    virtual void SetJitter(int milliseconds) = 0;
    virtual void SetPacketDrop(int percent) = 0;
};

/// Works on the room service client of the network system beside it.
class SkeinLagSimulator final : public MultiplayerService<ILagSimulator> {
public:
    bool IsEnabled() const override { return enabled; }
    int Lag() const override { return lag; }
    int Jitter() const override { return jitter; }
    int PacketDrop() const override { return drop; }
    void Enable() override { enabled = true, Apply(); }
    void Disable() override { enabled = false, Apply(); }
    void SetLag(int milliseconds) override { lag = milliseconds, Apply(); }
    void SetJitter(int milliseconds) override { jitter = milliseconds, Apply(); }
    void SetPacketDrop(int percent) override { drop = percent, Apply(); }

private:
    void Apply();

    bool enabled = false;
    int lag = 0, jitter = 0, drop = 0;
};

}
