// Must not compile: the enumeration's list of members would be a member function that no lookup outside finds, and a
// member such as Far, of no value that a scan looks at, would have no name.
#include "core/enum_util.h"

struct Door {
    QWYN_ENUM(Side, std::int64_t, Far = -(std::int64_t{1} << 40), Near);
};
