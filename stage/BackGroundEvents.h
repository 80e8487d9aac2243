#pragma once

class StageEventTable;

// The events that build and move the pseudo-3D background (1000 to 1028 and
// the camera, 2000): objects of the view, the background tasks, scroll,
// camera, animation and flare, clearing, palette fades and flat background
// sprites.
void RegisterBackGroundEvents(StageEventTable& table);
