#pragma once

namespace Corvane::Project {

class DynamicLiquidVolume;
class MixingRecipeBase;
class MixingResult;

/// Brings a live record's amounts, ratios and colour up to date with its tin. True when a line of the clipboard
/// changed.
bool MeasureTin(MixingResult& result, const MixingRecipeBase& recipe, const DynamicLiquidVolume& volume);

/// Writes down the solids and liquids in the tin, once, when its layer is finished.
void RecordTinContents(MixingResult& result, const DynamicLiquidVolume& volume);

}
