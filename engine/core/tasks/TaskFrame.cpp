#include "engine/core/tasks/TaskFrame.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"

namespace Corvane::Engine {

/// Every unfinished task coroutine.
class TaskFrames : public Object {
public:
    TaskFrames() { FrameLoop::Add(Phase::Continuations, {this, &TaskFrames::Sweep}, -1); }

    ~TaskFrames() override {
        // Freeing one frame can settle a promise that another awaits; none of them may run any more.
        for (const auto& frame : frames) frame->isSuspended = false;
        for (const auto& frame : frames) {
            if (frame->handle) std::exchange(frame->handle, nullptr).destroy();
        }
    }

    std::vector<std::shared_ptr<TaskFrame>> frames;

private:
    /// Cancels the tasks of dead owners without waiting for what they await, which may never come.
    void Sweep() {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i]->owner.Expired()) frames[i]->Resume();
        }
        std::erase_if(frames, [](const auto& frame) { return !frame->handle; });
    }
};

TaskFrame& TaskFrame::Start(std::coroutine_handle<> handle, WeakToken owner, std::shared_ptr<TaskStateBase> state) {
    TaskFrame& frame = *Singleton<TaskFrames>().frames.emplace_back(std::make_shared<TaskFrame>());
    frame.handle = handle;
    frame.owner = std::move(owner);
    frame.state = std::move(state);
    return frame;
}

std::function<void()> TaskFrame::Suspend() {
    isSuspended = true;
    return [weak = weak_from_this()] {
        if (const auto frame = weak.lock()) frame->Resume();
    };
}

void TaskFrame::End(std::exception_ptr error) {
    const auto ended = std::move(state);
    std::exchange(handle, nullptr).destroy();
    ended->Complete(std::move(error));
}

void TaskFrame::Resume() {
    if (!std::exchange(isSuspended, false)) return;
    if (owner.Expired()) return End(std::make_exception_ptr(CancelledError()));
    handle.resume();
}

}
