#pragma once
// The culture typed integers are read in: the device's (pt-BR on the pupils'
// phones) or the invariant one. Both write signs as "+" and "-" and an integer
// takes no group separators, so the two read integers alike.

namespace Essentials::Debugging::Console {

enum class NumberCulture { Invariant, PtBR };

}  // namespace Essentials::Debugging::Console
