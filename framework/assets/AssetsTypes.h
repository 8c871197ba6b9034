#pragma once

namespace Corvane::Framework {

void RegisterAssetsTypes();

}
