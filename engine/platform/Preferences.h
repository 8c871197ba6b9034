#pragma once

#include <string>
#include <string_view>

namespace Corvane::Engine {

/// Small values kept between runs, in "Preferences.json" of the data folder. A key holds one value of one type; read
/// as another type, it gives the fallback. Changes reach the disk within a second, at `Save`, and when the application
/// ends. A file that cannot be read is set aside, never overwritten.
namespace Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Starts writing the changes now, without waiting for the disk; an error is logged if that fails.
void Save();

}
}
