#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

/// More types for `Preferences`. An array is one text; setting an empty one stores nothing and gives false. A getter
/// pads what is stored with `defaultValue` up to `defaultSize`, and throws on a text that does not convert.
namespace Corvane::Framework::PlayerPrefsUtility {

using Key = std::string_view;

void SetBool(Key key, bool value);
bool GetBool(Key key, bool defaultValue = false);

bool SetVector3(Key key, Vector3 vector);
Vector3 GetVector3(Key key);

bool SetFloatArray(Key key, const std::vector<float>& floatArray);
bool SetIntArray(Key key, const std::vector<int>& intArray);
bool SetBoolArray(Key key, const std::vector<bool>& boolArray);
bool SetStringArray(Key key, const std::vector<std::string>& stringArray, char separator = '\n');

std::vector<float> GetFloatArray(Key key, float defaultValue = 0, size_t defaultSize = 0);
std::vector<int> GetIntArray(Key key, int defaultValue = 0, size_t defaultSize = 0);
std::vector<bool> GetBoolArray(Key key, bool defaultValue = false, size_t defaultSize = 0);
std::vector<std::string> GetStringArray(Key key, char separator = '\n', const std::string& defaultValue = {},
                                        size_t defaultSize = 0);

}
