#pragma once

#include "engine/core/DateTime.h"
#include "framework/core/app/SingletonAsset.h"

namespace Corvane::Framework {

/// What this build was made from. The baker fills it.
class BuildProperties : public SingletonAsset<BuildProperties> {
public:
    static void Reflect(TypeBuilder<BuildProperties>& type);

    /// Shows the record on the tweak panel once there is one.
    static void OnGameStart();

    DateTime BuildDate() const { return DateTime(buildDate); }
    void SetBuildDate(DateTime dateTime) { buildDate = dateTime.Ticks(); }
    /// Such as "1.4.2.317".
    std::string VersionAsString() const;
    bool UseSpecificTypeIfFound() const override { return true; }

    std::string projectName;
    std::string branchName;
    std::string buildTarget;
    std::string buildType;
    int64_t buildDate = 0;
    std::string commitID;
    int majorNumber = 0;
    int milestoneNumber = 0;
    int featureNumber = 0;
    int buildNumber = 0;
};

}
