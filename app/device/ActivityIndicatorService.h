#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

/// Shows the activity indicator from the first retain to the last release. `tag` names the holder in the log.
class ActivityIndicatorService : public Component {
public:
    void Retain(std::string_view tag);
    /// One too many is ignored.
    void Release(std::string_view tag);

private:
    void OnCreate() override;
    void OnDestroy() override;

    int activityIndicatorRetainCount = 0;
};

/// Holds at most one retain of the indicator, however often it is asked.
class ActivityIndicatorHelper {
public:
    explicit ActivityIndicatorHelper(std::string tag) : tag(std::move(tag)) {}

    void Retain();
    void Release();

private:
    std::string tag;
    bool hasRetained = false;
};

}
