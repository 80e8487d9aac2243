#pragma once

#include <cstdint>

class EnemyBase;
class ShotBase;

// What the homing shots and the homing lasers share in finding an enemy and
// turning toward it. Every search is made on the shot's own layer, so a shot
// of layer 8 finds nothing and one of layer 7 only the enemies that plain
// fire can hit.

// The direction from the shot to the enemy's point, in degrees.
float HeadingToEnemy(const ShotBase& shot, EnemyBase& enemy);
// The flight direction turned toward `target` by at most `step` degrees and
// a push of `thrust` that way onto a velocity damped by 0.85 sideways and
// 0.75 up and down: the shots swing wide and settle faster across than
// along the screen.
void SteerToward(ShotBase& shot, float target, float step, float thrust);
// The nearest enemy the shot's layer can hit, or null.
EnemyBase* NearestTarget(ShotBase& shot);
// A laser's target in a steering frame: its enemy while that is still in the
// enemy layer (dying or not); else the nearest one is locked in its place,
// or none (-1), and null is returned: the laser does not turn in the frame
// it looks for a new one.
EnemyBase* FollowTarget(ShotBase& shot, std::int32_t& targetId);

// A laser's last eight points and directions, the newest at index 0.
inline constexpr int kTrailPoints = 8;
// Every entry moves one place back, the oldest is dropped and the point
// becomes entry 0.
void PushTrail(float (&xs)[kTrailPoints], float (&ys)[kTrailPoints], float (&angles)[kTrailPoints], float x,
               float y, float angle);
