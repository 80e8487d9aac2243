#include "play/ScoreItem.h"

ScoreItem::ScoreItem(float x, float y) : ItemBase(x, y, 0.0f, 0.0f) {}

void ScoreItem::Update() { state = TaskState::Dead; }

bool ScoreItem::HitTest(float, float, CollisionBase<float>*) { return false; }

void ScoreItem::Collect(PlayerBase*) { state = TaskState::Dead; }
