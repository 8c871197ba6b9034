/*
 * Declares the one call that registers the judging types.
 */
#pragma once

namespace Corvane::Project {

void RegisterJudgingTypes();

}
