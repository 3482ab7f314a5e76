#pragma once

#include <string_view>

namespace Qwyn {

/// The one rule for trouble that repeats, such as a file that keeps failing or an error at every frame: the trouble of
/// a subject is told the first time, and not again until the subject has worked since. A subject is any text that
/// names what is in trouble, such as the path of a file.
class Troubles {
public:
    /// True when the subject was clear until now: the caller tells of the trouble then, and only then.
    static bool Begin(std::string_view subject);
    /// The subject works again. True when it was in trouble, for a caller that says so.
    static bool End(std::string_view subject);
    static bool Has(std::string_view subject);

    /// Writes the warning when the trouble is new.
    static void Warn(std::string_view subject, std::string_view message);
};

}  // namespace Qwyn
