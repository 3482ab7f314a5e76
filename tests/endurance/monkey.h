#pragma once

#include "endurance/long_run.h"
#include "platform/input/reports.h"

namespace Qwyn {

class SceneObject;

/// Does at random whatever a person can do to the program, on every device at once.
class Monkey {
public:
    explicit Monkey(Dice& dice) : _dice(dice) {}

    /// Frames of uneven length, with taps, drags, keys, pauses, resizes and changes of the clock between them.
    void Play(int frames);
    /// Lifts every finger, resumes, and restores the screen.
    void LetGo();
    /// Queues a click on one of the buttons that show, if there is any.
    void TapSomeButton();

private:
    void Act();
    void Resize();
    Vec2 SomePoint();

    Dice& _dice;
};

/// Queues a click on the centre of a UI object.
void Tap(const SceneObject& object);
/// Draws the frame as it is now.
void DrawPicture();

}  // namespace Qwyn
