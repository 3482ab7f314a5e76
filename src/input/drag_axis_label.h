#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

/// A test aid: shows the axes of the `QwynInputSystem` on its object in that object's text.
class QwynTestDragAxis : public Component {
public:
    static void Describe(Fields<QwynTestDragAxis>& fields);

private:
    void OnLateUpdate() override;
};

}  // namespace Qwyn
