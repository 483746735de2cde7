#pragma once

class Rigidbody;
class Transform;

/// What keeps a two-wheeler on its wheels: two wheels in line cannot stand
/// by themselves, so its roll is set rather than simulated, and at a stand
/// it rests as on a side stand.
namespace TwoWheelBalance
{
/// Sets the roll of `body` (on `t`) to `rollDegrees` about its centre of mass,
/// keeping pitch and yaw, and takes the roll rate out of its spin.
void HoldRoll(Transform& t, Rigidbody& body, float rollDegrees);
/// Below `standSpeed` m/s over the ground with `idle` set (no pedal, no brake) the body stops
/// moving over the ground and stops turning; it keeps its vertical motion.
/// True when it stands so: its wheels are not turning.
bool Stand(Rigidbody& body, float standSpeed, bool idle);
}
