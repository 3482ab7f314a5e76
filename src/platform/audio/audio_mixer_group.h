#pragma once

#include <string_view>

#include "platform/runtime/asset.h"

namespace Qwyn {

/// One volume and one switch for all the sources that play into it. A change also reaches what already plays.
class AudioMixerGroup final : public Asset {
public:
    static constexpr std::string_view kFolder = "sounds";
    /// Every sound also passes through the group of this name, if there is one.
    static constexpr std::string_view kMaster = "Master";

    static void Describe(Fields<AudioMixerGroup>& fields);

    void SetAudible(bool audible) { _isAudible = audible; }

    /// The factor by which the group scales its sounds.
    float Gain() const { return _isAudible ? _volume : 0; }

private:
    float _volume = 1;
    bool _isAudible = true;
};

}  // namespace Qwyn
