#pragma once

#include <string>

#include "endurance/long_run.h"

namespace Qwyn {

struct Mutant {
    std::string text;
    std::string change;  ///< What was done, for the report of a failure.
};

/// Valid JSON with up to three values changed. `ownName` is how the file would refer to itself.
Mutant MutateValues(const std::string& json, const std::string& ownName, Dice& dice);
/// Valid JSON in which a component or an asset has fields at the ends of what its class accepts, or null. That includes
/// fields that the file leaves out. The classes must be registered. Empty when the file has no such field.
Mutant MutateFields(const std::string& json, Dice& dice);
/// Any text with bytes overwritten, cut or repeated, or with some of its numbers made absurd.
Mutant MutateBytes(std::string text, Dice& dice);

}  // namespace Qwyn
