#pragma once

#include <string_view>

namespace Qwyn {

/// The standard streams of the process. Each line goes out at once, and a stream that is closed is no failure.
class Console {
public:
    /// From now on the engine's log goes to standard error, without its colour tags. Later calls change nothing.
    static void ShowLog();
    /// To standard output.
    static void Print(std::string_view line);
};

}  // namespace Qwyn
