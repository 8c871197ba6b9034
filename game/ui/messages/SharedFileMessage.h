#pragma once

namespace Corvane::Project {

/// After a share that saved a file rather than handing it to a share sheet, tells the player in which folder it lies
/// and by which name. Does nothing otherwise.
void TellWhereTheShareWent();

}
