#pragma once

#include <string_view>

namespace Qwyn {

class Links {
public:
    /// Hands the address to the user's browser or store, without a shell. An empty address opens nothing.
    /// A scripted run only logs "Open link: " and the address.
    static void Open(std::string_view url);
};

}  // namespace Qwyn
