#include "play/ShieldFrame.h"

// The gauge's slide and bar come with the status display.
void ShieldFrame::Update() {}

void ShieldFrame::Draw() {}
