#pragma once

namespace Corvane::Project {

/// Puts every class of game message on the wire's list, each with its name there and who may send it: the one table
/// of game messages, which docs/online.md shows.
void RegisterGameMessages();

}
