/*
 * Compiles the rectangle shapes once for the sizes the header declares extern; the two lists must
 * stay matched, or linking can fail.
 */
#include "play/CollisionRects.h"

template class CollisionRects<float, 1>;
template class CollisionRects<float, 3>;
template class CollisionRects<float, 4>;
template class CollisionRects<float, 5>;
template class CollisionRects<float, 7>;
template class CollisionRects<float, 8>;
template class CollisionRects<float, 16>;
template class CollisionRects<float, 32>;
template class CollisionRects<float, 129>;
