#pragma once

#include <cstdint>

class EnemyBase;
class PlayHash;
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

// A laser's last eight points and directions, the newest at index 0.
inline constexpr int kTrailPoints = 8;
using Trail = float[kTrailPoints];

// How a homing laser seeks, from frame 13 to its last steering frame: the
// turn limit frame x turnPerFrame + turnBase, the push, and the distance
// below which it lets its target go to pick the nearest one again (0:
// never).
struct SeekRule {
    std::int32_t lastFrame;
    float turnPerFrame, turnBase, thrust, dropWithin;
};

// A homing laser's state as its class keeps it.
struct LaserSeeking {
    std::int32_t& targetId;
    float& targetAngle;
    Trail& xs;
    Trail& ys;
    Trail& angles;
};

// Every trail entry at the launch point and heading.
void StartTrail(const LaserSeeking& s, float x, float y, float angle);
// One update of a homing laser: on frame 0 the nearest enemy is locked; in
// the steering window it turns toward its target or looks for another; the
// trail moves one place back and takes the point and heading before the
// move; it moves and dies outside the lasers' field.
void SeekingLaserUpdate(ShotBase& laser, const LaserSeeking& s, const SeekRule& rule);
// The play-state hash of that state.
void HashSeeking(PlayHash& hash, std::int32_t targetId, float targetAngle, const Trail& xs, const Trail& ys,
                 const Trail& angles);
